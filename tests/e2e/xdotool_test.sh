#!/usr/bin/env bash
# Drives the built program in a real X server with real input events:
#   xdotool_test.sh PROGRAM CONTROL-GEOMETRY CLOSE-WINDOW SCREENSHOT.png
set -euo pipefail
program=$1 geometry_tool=$2 close_window=$3 screenshot=$4

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb "$work" || fail "no X server"
pids+=("$XVFB_PID")

declare -A left top width height
while read -r name x y w h; do
    left[$name]=$x top[$name]=$y width[$name]=$w height[$name]=$h
done < <("$geometry_tool")

start_program() {
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work "$program" 2>"$work/program.log" &
    program_pid=$!
    pids+=("$program_pid")
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Flagwright$' | head -n1) ||
        fail "the window did not appear: $(cat "$work/program.log")"
    # No window manager runs here, so give the window the focus as one would.
    xdotool windowfocus --sync "$window"
}
start_program

read -r _ _ win_w win_h < <(xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print "x x", w, h}')
[[ "$win_w x $win_h" == "${width[Form1]} x ${height[Form1]}" ]] ||
    fail "window is $win_w x $win_h, expected ${width[Form1]} x ${height[Form1]}"

# A fixed window: the size hints pin it to one size, and the Motif hints, which
# window managers read for the buttons they draw, offer no maximise but keep
# minimise and close.
normal_hints=$(xprop -id "$window" WM_NORMAL_HINTS)
for bound in minimum maximum; do
    grep -q "program specified $bound size: $win_w by $win_h" <<<"$normal_hints" ||
        fail "WM_NORMAL_HINTS has no $bound size of $win_w by $win_h: $normal_hints"
done
read -r _ functions decorations _ < <(xprop -id "$window" _MOTIF_WM_HINTS |
    sed 's/.*= //; s/,//g')
mwm_func_minimize=0x8 mwm_func_maximize=0x10 mwm_func_close=0x20 mwm_decor_maximize=0x40
((functions & mwm_func_maximize)) && fail "the Motif functions ($functions) offer maximise"
((decorations & mwm_decor_maximize)) && fail "the Motif decorations ($decorations) show maximise"
((functions & mwm_func_minimize && functions & mwm_func_close)) ||
    fail "the Motif functions ($functions) lost minimise or close"
echo "ok: fixed at $win_w x $win_h, no maximise (Motif functions $functions, decorations $decorations)"

# On a flag box the click goes to its indicator; elsewhere to the middle.
click() {
    local name=$1 x y
    if [[ $name == Check* ]]; then
        x=$((left[$name] + 7))
    else
        x=$((left[$name] + width[$name] / 2))
    fi
    y=$((top[$name] + height[$name] / 2))
    xdotool mousemove --window "$window" --sync "$x" "$y" click 1
}

# Reads a result box the way a user would take the number away: select, copy.
# The clipboard is emptied first, so that a copy that has not landed yet is
# not mistaken for the previous one.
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
xdotool key --window "$window" Tab Tab space Tab Tab Tab Tab Tab space Tab space
expect "Text2 after ticking Check15 and Check20 by keyboard" "$(copied Text2)" 33
expect "Text1 untouched by Calculate BHVR" "$(copied Text1)" 6

click Check10
click Command1
expect "Text1 after also ticking Check10" "$(copied Text1)" 518

# Leave the focus on a button so that no text cursor blinks in the picture.
xdotool key --window "$window" Tab
sleep 0.3
import -window "$window" "$screenshot"
echo "screenshot: $screenshot"

kill -0 "$program_pid" || fail "the program is no longer running"

# Closing the window ends the program; the next start has kept nothing.
"$close_window" "$window"
status=0
timeout 10 tail --pid="$program_pid" -f /dev/null || fail "closing the window did not end the program"
wait "$program_pid" || status=$?
((status == 0)) || fail "the program exited with $status after its window was closed"
echo "ok: closing the window ended the program (exit 0)"
start_program
expect "Text1 after starting again" "$(copied Text1)" 0
click Command1
expect "Text1 after pressing Calculate ATTR at once" "$(copied Text1)" 0
