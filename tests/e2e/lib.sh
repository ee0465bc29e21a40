# Sourced by the shell tests (end-to-end, Wayland, Orca, install, installer,
# the Debian 13 pass, reproducibility); it defines functions and nothing
# else. A test begins with harness_start, which makes its scratch folder
# ($work, removed at the end, kept when KEEP_WORK is set, to look into) and,
# on exit, stops what the test started: the processes in $pids, the process
# groups in $process_groups and the daemons whose PID files are in
# $pid_files; nothing is stopped that the test did not start.
# The rest drive a window from outside as a user would.

# harness_start [ON-EXIT-COMMAND]: the command, if any, runs on exit before
# the harness's own clean-up (a test that mounts unmounts so).
harness_start() {
    # A command that stops the test says so, rather than ending it silently.
    trap 'echo "FAIL: $(basename "$0"), line $LINENO: $BASH_COMMAND (status $?)" >&2' ERR
    work=$(mktemp -d)
    pids=()
    process_groups=()
    pid_files=()
    declare -gA left top width height
    # shellcheck disable=SC2064 # the command is the caller's, fixed now
    trap "${1:+$1; }harness_end" EXIT
    trap 'exit 130' INT TERM HUP
}

harness_end() {
    local file pid group
    for file in "${pid_files[@]}"; do
        [[ -s $file ]] && pids+=("$(cat "$file")")
    done
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for group in "${process_groups[@]}"; do kill -- "-$group" 2>/dev/null || true; done
    # What has not ended after two seconds is made to, process groups too, so
    # that nothing of the test outlives it.
    for pid in "${pids[@]}"; do
        timeout 2 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
    done
    for group in "${process_groups[@]}"; do
        timeout 2 bash -c "while pgrep -g $group >/dev/null; do sleep 0.05; done" || true
        kill -KILL -- "-$group" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    [[ -n ${KEEP_WORK:-} ]] || rm -rf "$work"
}
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }
# A test that cannot run here says why and ends with 77, which the test
# runner counts as skipped (and CI as failed).
skip() { echo "SKIP: $*"; exit 77; }

# Runs COMMAND until it succeeds and prints what it printed then; fails,
# saying that WHAT did not happen, when SECONDS have gone by first:
# wait_for SECONDS WHAT COMMAND [ARGUMENT...]
wait_for() {
    local seconds=$1 what=$2 output deadline
    shift 2
    deadline=$((SECONDS + seconds))
    until output=$("$@" 2>/dev/null); do
        ((SECONDS < deadline)) || fail "$what did not happen within $seconds s"
        sleep 0.05
    done
    printf '%s' "$output"
}

# Stops, with the rest, process PID and all it has started, where PID leads a
# process group of its own (a daemon that has left the test's group, as
# dbus-daemon --fork does, with the services it activates).
own_group() {
    local pid=$1 group
    group=$(ps -o pgid= -p "$pid" | tr -d ' ')
    [[ $group == "$pid" && $group != "$(ps -o pgid= -p $$ | tr -d ' ')" ]] ||
        fail "process $pid does not lead a process group of its own"
    process_groups+=("$pid")
}

# A session bus of the test's own with the desktop's accessibility switched
# on, as a screen reader switches it on when it starts: that brings up the
# accessibility bus and its registry. The bus leads a process group of its
# own, with all it starts on demand, and all of it goes at the end.
start_accessible_session() {
    dbus-daemon --session --fork --print-address=3 --print-pid=4 \
        3>"$work/bus.address" 4>"$work/bus.pid"
    own_group "$(cat "$work/bus.pid")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null || fail "the accessibility bus did not start"
}

# An Xvfb of the test's own, stopped with the rest.
start_own_x() {
    source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
    start_xvfb "$work" || fail "no X server"
    pids+=("$XVFB_PID")
}

# What became of the test's own X server, for a failure that may be its.
x_server_state() {
    [[ -n ${XVFB_PID:-} ]] || return 0
    local socket=/tmp/.X11-unix/X${DISPLAY#:}
    printf '\nX server %s (process %s): ' "$DISPLAY" "$XVFB_PID"
    if kill -0 "$XVFB_PID" 2>/dev/null; then printf 'running'; else printf 'ended'; fi
    [[ -S $socket ]] || printf ', %s is gone' "$socket"
    printf '; its log: %s' "$(tail -n 5 "$work/xvfb.log")"
}

# Reads where the window description puts each control, from the geometry
# tool's "name left top width height" lines, into left, top, width, height.
load_geometry() {
    local name x y w h
    while read -r name x y w h; do
        left[$name]=$x top[$name]=$y width[$name]=$w height[$name]=$h
    done < <("$@")
}

# Waits up to SECONDS for the program's window (titled "Flagwright", or as the
# pattern TITLE says: await_window SECONDS [TITLE]) and gives it the focus, as a
# window manager would; none runs on the test's Xvfb. An X error ends
# xdotool when a window that it looks at goes away meanwhile, as the passing
# windows of a program that is starting do: it looks again until the time is
# up.
await_window() {
    local deadline=$((SECONDS + $1)) title=${2:-'^Flagwright$'}
    window=
    while [[ -z $window ]] && ((SECONDS < deadline)); do
        window=$(xdotool search --onlyvisible --name "$title" 2>>"$work/xdotool.log" | head -n1) ||
            sleep 0.2
    done
    [[ -n $window ]] ||
        fail "the window did not appear: $(cat "$work/program.log")$(x_server_state)$(tail -n 5 "$work/xdotool.log")"
    xdotool windowfocus --sync "$window"
}

# Starts the program, its errors going to $work/program.log, and waits up to
# SECONDS for its window: launch SECONDS COMMAND [ARGUMENT...]
launch() {
    local seconds=$1
    shift
    "$@" 2>"$work/program.log" &
    program_pid=$!
    pids+=("$program_pid")
    await_window "$seconds"
}

# The client area of $window must be the window description's; sets win_w
# and win_h.
expect_client_size() {
    read -r win_w win_h < <(xdotool getwindowgeometry --shell "$window" |
        awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')
    [[ "$win_w x $win_h" == "${width[Form1]} x ${height[Form1]}" ]] ||
        fail "the client area is $win_w x $win_h, expected ${width[Form1]} x ${height[Form1]}"
    ok "client area $win_w x $win_h"
}

# Removes a Wine prefix that a test made for itself (each is over a GiB),
# once every program of it has ended: remove_prefix DIR
remove_prefix() {
    WINEPREFIX=$1/wine wineserver -k 2>/dev/null || true
    WINEPREFIX=$1/wine wineserver -w 2>/dev/null || true
    rm -rf "$1"
}

# Builds one of this folder's small host programs into $work, for the tests
# whose own build makes Windows programs: host_tool NAME [LINK-FLAG...]
host_tool() {
    local name=$1 here
    shift
    here=$(dirname "${BASH_SOURCE[0]}")
    "${HOST_CXX:-c++}" -std=c++20 -I"$here/../.." -o "$work/$name" "$here/$name.cpp" "$@"
}

# On a flag box the click goes to its indicator; elsewhere to the middle.
click() {
    local name=$1 x y
    if [[ $name == Check* ]]; then
        x=$((left[$name] + 7))
    else
        x=$((left[$name] + width[$name] / 2))
    fi
    y=$((top[$name] + height[$name] / 2))
    # The X server hands the program its input in the order sent, so what
    # comes next is taken after this click without waiting for it.
    xdotool mousemove --window "$window" --sync "$x" "$y" click 1
}

# Reads a result box the way a user would take the number away: select, copy.
# The clipboard is emptied first, so that a copy that has not landed yet is
# not mistaken for the previous one.
copied() {
    printf '' | xclip -selection clipboard -i
    click "$1"
    xdotool key --window "$window" ctrl+a ctrl+c
    wait_for 5 "the copy of $1 reaching the clipboard" clipboard_text
}
# The clipboard's text; fails while it has none.
clipboard_text() {
    local text
    text=$(xclip -o -selection clipboard) && [[ -n $text ]] && printf '%s' "$text"
}

expect() {
    local what=$1 got=$2 want=$3
    [[ $got == "$want" ]] || fail "$what: got '$got', expected '$want'"
    ok "$what = $got"
}

# Both groups used as a user would, by mouse and by keyboard, with each total
# read back: 6 and 33, then 518.
use_both_groups() {
    click Check2
    click Check3
    click Command1
    expect "Text1 after ticking Check2 and Check3" "$(copied Text1)" 6

    # From Text1 the keyboard order goes to Command1, then to Check15 at the
    # bottom of the BHVR group and up through it to Command2.
    xdotool key --window "$window" --delay 0 Tab Tab space Tab Tab Tab Tab Tab space Tab space
    expect "Text2 after ticking Check15 and Check20 by keyboard" "$(copied Text2)" 33
    expect "Text1 untouched by Calculate BHVR" "$(copied Text1)" 6

    click Check10
    click Command1
    expect "Text1 after also ticking Check10" "$(copied Text1)" 518
}

# The picture of the window in use, then the end of the program and its next
# start, which has kept nothing; START-PROGRAM starts it and waits for its
# window: screenshot_close_and_restart SCREENSHOT.png CLOSE-WINDOW START-PROGRAM
screenshot_close_and_restart() {
    local screenshot=$1 close_window=$2 start_program=$3
    # Leave the focus on a button so that no text cursor blinks in the picture,
    # and take it once the window has drawn that: when two pictures in a row
    # are the same.
    xdotool key --window "$window" Tab
    (wait_for 10 "the window settling after Tab" same_picture_twice "$screenshot") ||
        fail "the window kept changing: no screenshot"
    echo "screenshot: $screenshot"

    close_and_expect_exit_0 "$close_window"
    "$start_program"
    expect "Text1 after starting again" "$(copied Text1)" 0
}

# Takes $window's picture twice into FILE; true when both are the same.
same_picture_twice() {
    import -window "$window" "$work/before.png" && import -window "$window" "$1" &&
        [[ $(convert "$work/before.png" rgba:- | sha256sum) == $(convert "$1" rgba:- | sha256sum) ]]
}

# Closes $window as a window manager would and checks that the program
# ($program_pid) ends with exit code 0.
close_and_expect_exit_0() {
    local close_window=$1 status=0
    kill -0 "$program_pid" || fail "the program is no longer running"
    "$close_window" "$window"
    timeout 20 tail --pid="$program_pid" -f /dev/null || fail "closing the window did not end the program"
    wait "$program_pid" || status=$?
    ((status == 0)) || fail "the program exited with $status after its window was closed"
    ok "closing the window ended the program (exit 0)"
}
