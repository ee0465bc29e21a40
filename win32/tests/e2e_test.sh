#!/usr/bin/env bash
# Drives the built flagwright.exe under Wine on an X server of its own, from
# outside, as a user would: xdotool clicks and keys, totals read back through
# the clipboard, the window closed as a window manager closes it.
#   e2e_test.sh WINE-RUN PREFIX-DIR FLAGWRIGHT.EXE SCREENSHOT.png
set -euo pipefail
wine_run=$1 prefix=$2 program=$3 screenshot=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

source "$source_dir/tests/e2e/lib.sh"
harness_start
start_own_x

# The same host tools as the Linux end-to-end test: where the window
# description puts each control, and a window manager's close request.
host_tool controlgeometry
host_tool closewindow -lxcb
load_geometry "$work/controlgeometry"

# The prefix is made first: making it is no part of the program's start.
"$wine_run" --prefix "$prefix" --make || fail "the Wine prefix could not be made"
start_program() { launch 60 "$wine_run" --prefix "$prefix" -- "$program"; }
start_program
expect_client_size

use_both_groups
screenshot_close_and_restart "$screenshot" "$work/closewindow" start_program
echo "Windows end-to-end test passed"
