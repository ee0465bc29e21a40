#!/usr/bin/env bash
# Drives the built flagwright.exe under Wine on an X server of its own, from
# outside, as a user would: xdotool clicks and keys, totals read back through
# the clipboard, the window closed as a window manager closes it.
#   e2e_test.sh WINE-RUN PREFIX-DIR FLAGWRIGHT.EXE SCREENSHOT.png
set -euo pipefail
wine_run=$1 prefix=$2 program=$3 screenshot=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$source_dir/scripts/lib/xvfb.sh"
start_xvfb "$work" || fail "no X server"
pids+=("$XVFB_PID")

# The same host tools as the Linux end-to-end test: where the window
# description puts each control, and a window manager's close request.
host_cxx=${HOST_CXX:-c++}
"$host_cxx" -std=c++20 -I"$source_dir" -o "$work/controlgeometry" \
    "$source_dir/tests/e2e/controlgeometry.cpp"
"$host_cxx" -std=c++20 -o "$work/closewindow" "$source_dir/tests/e2e/closewindow.cpp" -lxcb
declare -A left top width height
while read -r name x y w h; do
    left[$name]=$x top[$name]=$y width[$name]=$w height[$name]=$h
done < <("$work/controlgeometry")

start_program() {
    "$wine_run" --prefix "$prefix" -- "$program" 2>"$work/program.log" &
    program_pid=$!
    pids+=("$program_pid")
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Flagwright$' | head -n1) ||
        fail "the window did not appear: $(cat "$work/program.log")"
    xdotool windowfocus --sync "$window"
}
start_program

read -r win_w win_h < <(xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')
[[ "$win_w x $win_h" == "${width[Form1]} x ${height[Form1]}" ]] ||
    fail "the client area is $win_w x $win_h, expected ${width[Form1]} x ${height[Form1]}"
echo "ok: client area $win_w x $win_h"

click() {
    local name=$1 x y
    if [[ $name == Check* ]]; then
        x=$((left[$name] + 7))
    else
        x=$((left[$name] + width[$name] / 2))
    fi
    y=$((top[$name] + height[$name] / 2))
    xdotool mousemove --window "$window" --sync "$x" "$y" click 1
    sleep 0.1
}

copied() {
    printf '' | xclip -selection clipboard -i
    click "$1"
    xdotool key --window "$window" ctrl+a ctrl+c
    local text=
    for _ in $(seq 50); do
        text=$(xclip -o -selection clipboard 2>/dev/null || true)
        [[ -n $text ]] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

expect() {
    local what=$1 got=$2 want=$3
    [[ $got == "$want" ]] || fail "$what: got '$got', expected '$want'"
    echo "ok: $what = $got"
}

click Check2
click Check3
click Command1
expect "Text1 after ticking Check2 and Check3" "$(copied Text1)" 6

# From Text1 the keyboard order goes to Command1, then to Check15 at the
# bottom of the BHVR group and up through it to Command2.
xdotool key --window "$window" --delay 50 Tab Tab space Tab Tab Tab Tab Tab space Tab space
expect "Text2 after ticking Check15 and Check20 by keyboard" "$(copied Text2)" 33
expect "Text1 untouched by Calculate BHVR" "$(copied Text1)" 6

click Check10
click Command1
expect "Text1 after also ticking Check10" "$(copied Text1)" 518

xdotool key --window "$window" Tab
sleep 0.3
import -window "$window" "$screenshot"
echo "screenshot: $screenshot"

kill -0 "$program_pid" || fail "the program is no longer running"
"$work/closewindow" "$window"
status=0
timeout 20 tail --pid="$program_pid" -f /dev/null || fail "closing the window did not end the program"
wait "$program_pid" || status=$?
((status == 0)) || fail "the program exited with $status after its window was closed"
echo "ok: closing the window ended the program (exit 0)"
start_program
expect "Text1 after starting again" "$(copied Text1)" 0
echo "Windows end-to-end test passed"
