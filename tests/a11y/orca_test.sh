#!/usr/bin/env bash
# The program as a blind user meets it: Orca reads it out while the test
# presses keys, and what Orca says (its debug log's "SPEECH OUTPUT:" lines,
# speech going to speech-dispatcher's dummy module, sound to no device) is
# checked: a whole Tab cycle, then ticking and calculating in both groups.
# Everything runs in a home, runtime folder and X server of the test's own.
#   orca_test.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
source "$here/orca.sh"
harness_start

load_said_as

start_orca

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" 2>"$work/program.log" &
program_pid=$!
pids+=("$program_pid")
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Flagwright$' | head -n1) ||
    fail "the window did not appear: $(cat "$work/program.log")"
# Opened, the window is named and Check1, which has the focus, is read.
said_check1() { grep -qxF "${said_as[Check1]} check box not checked." <<<"$(speech)"; }
(wait_for 10 "Orca reading Check1 on opening" said_check1) ||
    fail "on opening Orca said: $(said_since 0)"
opening=$(said_since 0)
[[ $(plain "$opening") == *"Flagwright frame ${said_as[Check1]} check box not checked"* ]] ||
    fail "on opening Orca said: $opening"
ok "opening: \"$opening\""

said_for() {
    case $1 in
    Check*) echo "${said_as[$1]} check box not checked." ;;
    Text*) echo "${said_as[$1]} read only text. | $2." ;;
    Command*) echo "${said_as[$1]} push button." ;;
    esac
}

# One whole Tab cycle, the keyboard order of the window, back to the start.
for name in "${tab_cycle[@]:1}" "${tab_cycle[0]}"; do
    expect_said "Tab to $name" Tab "$(said_for "$name" 0)"
done

# Ticking Check2 and Check3, and pressing Calculate ATTR: the total once.
expect_said "Tab to Check2" Tab "$(said_for Check2)"
expect_said "Space on Check2" space "checked"
expect_said "Tab to Check3" Tab "$(said_for Check3)"
expect_said "Space on Check3" space "checked"
for name in Check4 Check5 Check6 Check7 Check8 Check9 Check10 Text1; do
    expect_said "Tab to $name" Tab "$(said_for "$name" 0)"
done
expect_said "Tab to Command1" Tab "$(said_for Command1)"
expect_said "Space on Calculate ATTR" space "notification ATTR 6."
expect_said "Shift+Tab back to Text1" shift+Tab "$(said_for Text1 6)"

# The other group: Check15 at the bottom of BHVR, then Calculate BHVR.
expect_said "Tab to Command1" Tab "$(said_for Command1)"
expect_said "Tab to Check15" Tab "$(said_for Check15)"
expect_said "Space on Check15" space "checked"
for name in Check16 Check17 Check18 Check19 Check20; do
    expect_said "Tab to $name" Tab "$(said_for "$name")"
done
expect_said "Tab to Command2" Tab "$(said_for Command2)"
expect_said "Space on Calculate BHVR" space "notification BHVR 32."
# Whatever Orca said of the press came before what it says of the next key.
expect_said "Tab to Text2" Tab "$(said_for Text2 32)"

# Said once each, and never a running total or a selection.
notifications=$(speech | grep -cE '^notification( |\.?$)' || true)
totals=$(speech | grep -E '^(notification )?(ATTR|BHVR) -?[0-9]+\.?$' |
    sed -E 's/^notification //; s/\.$//' | paste -sd ',' || true)
[[ $notifications == 2 && $totals == "ATTR 6,BHVR 32" ]] ||
    fail "$notifications notifications, totals heard: $totals"
! grep -qi 'selected' <<<"$(speech)" || fail "Orca spoke of a selection: $(speech | grep -i selected)"
ok "each total announced once; no selection spoken"
kill -0 "$program_pid" || fail "the program is no longer running"
echo "Orca test passed"
