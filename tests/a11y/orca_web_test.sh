#!/usr/bin/env bash
# The page as a blind user meets it: Chromium shows it, Orca reads it out
# while the test presses keys, and what Orca says is checked: a whole Tab
# cycle, then ticking and calculating in both groups, each total said once,
# the same total twice too. Everything runs in a home, runtime folder, X
# server and browser profile of the test's own.
#   orca_web_test.sh SITE-DIR
set -euo pipefail
site=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
source "$here/orca.sh"
harness_start

load_said_as

# Orca reads a page aloud when it has loaded, moving its caret (and so the
# focus) through it as it goes, and starts again when the browser's window
# changes (as when it offers to install the page): a user would stop it with
# a key. The test has it off, so that only the keys it presses move the
# focus.
mkdir -p "$work/orca-prefs"
printf 'import orca.settings\norca.settings.sayAllOnLoad = False\n' >"$work/orca-prefs/orca-customizations.py"
start_orca

coproc server { exec node "$here/../../web/serve.mjs" "$site"; }
pids+=("$server_PID")
read -r line <&"${server[0]}"
url=$(grep -o 'http://[^ ]*' <<<"$line") || fail "the page's server did not start: $line"

# Orca speaks what comes under the mouse: it waits in a corner of the screen
# that the window does not reach.
xdotool mousemove 799 599
# Chromium gives Orca its accessibility tree when asked for it; the sandbox
# cannot run as root, and only a test run as root goes without it.
sandbox=()
((EUID == 0)) && sandbox=(--no-sandbox)
chromium "${sandbox[@]}" --force-renderer-accessibility --user-data-dir="$work/chromium" \
    --no-first-run --disable-gpu --disable-background-networking --disable-component-update \
    --disable-sync --kiosk "$url" 2>"$work/program.log" &
pids+=("$!")
# The window is the browser's, full-screen with no browser controls, titled
# by the page: no install button or tab strip changes under Orca as the test
# begins.
await_window 30 "^${said_as[Form1]}( |$)"
# Opened, Check1, which has the focus, is read. Orca 43 says it has loaded
# the page, by its name; Orca 48 names the window by the page's title when
# that has reached it first, and may still tell of the page's loading after
# the focus, which the first key's words then begin with.
opened() { grep -qxF "${said_as[Check1]} check box not checked." <<<"$(speech)"; }
(wait_for 30 "Orca reading Check1 on opening" opened) || fail "on opening Orca said: $(said_since 0)"
ok "opening: \"$(said_since 0)\""

# Orca's own words when it goes into a text box and out again, and on the
# page's loading, which Orca 48 may give after the first key, are not the
# page's.
page_said() {
    grep -vxE '(Focus|Browse) mode|Loading\.  Please wait\.|Finished loading .*|Page has .*' \
        <<<"${1// | /$'\n'}" | paste -sd '|' | sed 's/|/ | /g'
}
said_for() {
    case $1 in
    Check*) echo "${said_as[$1]} check box not checked." ;;
    Text*) echo "${said_as[$1]} read only entry $2." ;;
    Command*) echo "${said_as[$1]} push button." ;;
    esac
}

# One whole Tab cycle from Check1, which has the focus at load, back to it.
# Orca 48 may read the control that has the focus once more (when it has
# done with the page's loading) before the one that Tab moves to.
from=${tab_cycle[0]}
from_again() {
    local said
    said=$(page_said "$1")
    printf '%s' "${said#"$(said_for "$from" 0) | "}"
}
for name in "${tab_cycle[@]:1}" "${tab_cycle[0]}"; do
    expect_said "Tab to $name" Tab "$(said_for "$name" 0)" from_again
    from=$name
done

# Ticking Check2 and Check3 and pressing Calculate ATTR twice: the total
# each time, the same total too.
expect_said "Tab to Check2" Tab "$(said_for Check2)" page_said
expect_said "Space on Check2" space "checked"
expect_said "Tab to Check3" Tab "$(said_for Check3)" page_said
expect_said "Space on Check3" space "checked"
for name in Check4 Check5 Check6 Check7 Check8 Check9 Check10 Text1; do
    expect_said "Tab to $name" Tab "$(said_for "$name" 0)" page_said
done
expect_said "Tab to Command1" Tab "$(said_for Command1)" page_said
expect_said "Space on Calculate ATTR" space "ATTR 6"
expect_said "Space on Calculate ATTR again" space "ATTR 6"
expect_said "Shift+Tab back to Text1" shift+Tab "$(said_for Text1 6)" page_said

# The other group: Check15 at the bottom of BHVR, then Calculate BHVR.
expect_said "Tab to Command1" Tab "$(said_for Command1)" page_said
expect_said "Tab to Check15" Tab "$(said_for Check15)" page_said
expect_said "Space on Check15" space "checked"
for name in Check16 Check17 Check18 Check19 Check20; do
    expect_said "Tab to $name" Tab "$(said_for "$name")" page_said
done
expect_said "Tab to Command2" Tab "$(said_for Command2)" page_said
expect_said "Space on Calculate BHVR" space "BHVR 32"
# Whatever Orca said of the press came before what it says of the next key.
expect_said "Tab to Text2" Tab "$(said_for Text2 32)" page_said

# Each said once for each press, and never a running total or a selection.
totals=$(speech | grep -E '^(ATTR|BHVR) -?[0-9]+\.?$' | sed -E 's/\.$//' | paste -sd ',' || true)
[[ $totals == "ATTR 6,ATTR 6,BHVR 32" ]] || fail "totals heard: $totals"
! grep -qi 'selected' <<<"$(speech)" || fail "Orca spoke of a selection: $(speech | grep -i selected)"
ok "each total announced once for each press; no selection spoken"
echo "Orca test of the page passed"
