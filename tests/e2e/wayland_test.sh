#!/usr/bin/env bash
# Runs the built program natively on Wayland, in a headless compositor with a
# session bus and an accessibility bus of its own, and drives it as a screen
# reader would:
#   wayland_test.sh PROGRAM CONTROL-GEOMETRY SCREENSHOT.png
set -euo pipefail
program=$1 geometry_tool=$2 screenshot=$3
here=$(cd "$(dirname "$0")" && pwd)

source "$here/lib.sh"
harness_start

unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The accessibility bus keeps its setting with dconf; keep that out of the
# user's home.
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data

# --debug lets weston-screenshooter take the picture.
socket=flagwright-test
weston --backend=headless-backend.so --use-pixman --socket="$socket" --debug \
    --width=480 --height=480 --idle-time=0 --log="$work/weston.log" 2>/dev/null &
pids+=("$!")
(wait_for 10 "weston's start" test -e "$XDG_RUNTIME_DIR/$socket") ||
    fail "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=$socket

start_accessible_session

QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program" 2>"$work/program.log" &
program_pid=$!
pids+=("$program_pid")

"$geometry_tool" captions >"$work/captions"
/usr/bin/python3 "$here/atspi_drive.py" "$work/captions" ||
    fail "driving through the accessibility bus failed; the program said: $(grep -v '^\[' "$work/program.log" | tail -n 20)"

# The client's own protocol log: the toplevel's identity, and one size for
# both bounds so that the compositor offers no resizing.
read -r win_w win_h < <("$geometry_tool" | awk '$1 == "Form1" {print $4, $5}')
log_has() {
    # libwayland 1.21 writes the object as xdg_toplevel@15, 1.23 as #15.
    grep -q -- "-> xdg_toplevel[@#][0-9]*\.$1" "$work/program.log" || fail "the client never sent $1"
    echo "ok: the client sent xdg_toplevel.$1"
}
log_has 'set_app_id("org.flagwright.flagwright")'
log_has 'set_title("Flagwright")'
log_has "set_min_size($win_w, $win_h)"
log_has "set_max_size($win_w, $win_h)"

(cd "$work" && weston-screenshooter) || fail "weston-screenshooter failed"
shots=("$work"/wayland-screenshot-*.png)
[[ -f ${shots[0]} ]] || fail "weston-screenshooter wrote no picture"
mv "${shots[0]}" "$screenshot"
echo "screenshot: $screenshot"

kill -0 "$program_pid" || fail "the program is no longer running"
echo "wayland test passed"
