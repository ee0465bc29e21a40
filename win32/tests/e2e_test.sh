#!/usr/bin/env bash
# Drives the built flagwright.exe under Wine on an X server of its own, from
# outside, as a user would: xdotool clicks and keys, totals read back through
# the clipboard, the window closed as a window manager closes it.
#   e2e_test.sh WINE-RUN PREFIX-DIR FLAGWRIGHT.EXE SCREENSHOT.png
set -euo pipefail
wine_run=$1 prefix=$2 program=$3 screenshot=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

source "$source_dir/tests/e2e/lib.sh"
start_own_x

# The same host tools as the Linux end-to-end test: where the window
# description puts each control, and a window manager's close request.
host_cxx=${HOST_CXX:-c++}
"$host_cxx" -std=c++20 -I"$source_dir" -o "$work/controlgeometry" \
    "$source_dir/tests/e2e/controlgeometry.cpp"
"$host_cxx" -std=c++20 -o "$work/closewindow" "$source_dir/tests/e2e/closewindow.cpp" -lxcb
load_geometry "$work/controlgeometry"

start_program() {
    "$wine_run" --prefix "$prefix" -- "$program" 2>"$work/program.log" &
    program_pid=$!
    pids+=("$program_pid")
    await_window 60
}
start_program

read -r win_w win_h < <(client_size)
[[ "$win_w x $win_h" == "${width[Form1]} x ${height[Form1]}" ]] ||
    fail "the client area is $win_w x $win_h, expected ${width[Form1]} x ${height[Form1]}"
ok "client area $win_w x $win_h"

use_both_groups

xdotool key --window "$window" Tab
sleep 0.3
import -window "$window" "$screenshot"
echo "screenshot: $screenshot"

close_and_expect_exit_0 "$work/closewindow"
start_program
expect "Text1 after starting again" "$(copied Text1)" 0
echo "Windows end-to-end test passed"
