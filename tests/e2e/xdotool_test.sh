#!/usr/bin/env bash
# Drives the built program in a real X server with real input events:
#   xdotool_test.sh PROGRAM CONTROL-GEOMETRY CLOSE-WINDOW SCREENSHOT.png
set -euo pipefail
program=$1 geometry_tool=$2 close_window=$3 screenshot=$4

source "$(dirname "$0")/lib.sh"
harness_start
start_own_x
load_geometry "$geometry_tool"

start_program() { launch 20 env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" "$program"; }
start_program
expect_client_size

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

use_both_groups
screenshot_close_and_restart "$screenshot" "$close_window" start_program
click Command1
expect "Text1 after pressing Calculate ATTR at once" "$(copied Text1)" 0
