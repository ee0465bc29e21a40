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

host_tool controlgeometry
declare -A said_as
while IFS=$'\t' read -r name caption; do
    said_as[$name]=$caption
done < <("$work/controlgeometry" captions)

start_own_x 800x600
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config \
    XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf 'default_driver=null\n' >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF

start_accessible_session
openbox >"$work/openbox.log" 2>&1 &
pids+=("$!")

# Orca allows one of itself for each user: beside the user's own screen
# reader this test cannot run without replacing it, which it will not do.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: Orca is already running for this user; the Orca test would have to replace it"
    exit 0
fi
log=$work/orca.log
: >"$log"
# Orca writes its debug log block by block, except to a terminal; so it runs
# on a terminal of its own, which script(1) copies to the log as it comes. No
# braille display is looked for.
script --quiet --flush --command "orca --debug-file /dev/tty --user-prefs '$work/orca-prefs' \
    --disable braille --disable braille-monitor" "$log" >/dev/null 2>&1 </dev/null &
pids+=("$!")
# Orca leads the session that script(1) made for it; it and what it starts
# on its own go at the end, as does speech-dispatcher, which Orca starts as a
# daemon of its own.
for _ in $(seq 100); do
    orca_pid=$(pgrep -P "${pids[-1]}" || true)
    [[ -n $orca_pid ]] && break
    sleep 0.1
done
[[ -n $orca_pid ]] || fail "Orca did not start"
own_group "$orca_pid"
pid_files+=("$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")
# Orca 43 says it has started so, Orca 48 as it enters its event loop.
started='ORCA: (Startup complete|Starting Atspi main event loop)'
for _ in $(seq 300); do
    grep -aqE "$started" "$log" 2>/dev/null && break
    sleep 0.1
done
grep -aqE "$started" "$log" || fail "Orca did not start: $(tail -n 20 "$log")"

# Orca's words, one utterance a line, key echo ("tab", "space") left out.
speech() {
    tr -d '\r' <"$log" | grep -a 'SPEECH OUTPUT:' | sed -E "s/^.*SPEECH OUTPUT: '(.*)'[ ]?\{.*$/\1/; s/^.*SPEECH OUTPUT: '(.*)'[ ]*$/\1/" |
        grep -vxE '(tab|space|(left |right )?shift) *' || true
}
heard() { speech | wc -l; }
# What Orca says after KEY, up to when it falls silent: the utterances joined
# by " | ".
after() {
    local before
    before=$(heard)
    xdotool key --delay 0 "$1"
    for _ in $(seq 100); do
        (($(heard) > before)) && break
        sleep 0.1
    done
    local settled=-1 now
    while now=$(heard) && ((now != settled)); do
        settled=$now
        sleep 0.6
    done
    speech | tail -n "+$((before + 1))" | paste -sd '|' | sed 's/|/ | /g'
}
# Orca 48 (Debian 13) says "button" where Orca 43 says "push button", ends
# some utterances without a full stop and splits others in two; none of that
# is held against it.
plain() { sed -E 's/ push button/ button/g; s/\.( \||$)/\1/g; s/ \| / /g' <<<"$1"; }
expect_said() {
    local what=$1 got=$2 want=$3
    [[ $(plain "$got") == "$(plain "$want")" ]] || fail "$what: Orca said '$got', expected '$want'"
    ok "$what: \"$got\""
}

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" 2>"$work/program.log" &
program_pid=$!
pids+=("$program_pid")
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Flagwright$' | head -n1) ||
    fail "the window did not appear: $(cat "$work/program.log")"
for _ in $(seq 100); do
    grep -qxF "${said_as[Check1]} check box not checked." <<<"$(speech)" && break
    sleep 0.1
done
opening=$(speech | paste -sd '|' | sed 's/|/ | /g')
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
cycle=(Check2 Check3 Check4 Check5 Check6 Check7 Check8 Check9 Check10 Text1 Command1
    Check15 Check16 Check17 Check18 Check19 Check20 Command2 Text2 Check1)
for name in "${cycle[@]}"; do
    expect_said "Tab to $name" "$(after Tab)" "$(said_for "$name" 0)"
done

# Ticking Check2 and Check3, and pressing Calculate ATTR: the total once.
expect_said "Tab to Check2" "$(after Tab)" "$(said_for Check2)"
expect_said "Space on Check2" "$(after space)" "checked"
expect_said "Tab to Check3" "$(after Tab)" "$(said_for Check3)"
expect_said "Space on Check3" "$(after space)" "checked"
for name in Check4 Check5 Check6 Check7 Check8 Check9 Check10 Text1; do
    after Tab >/dev/null
done
expect_said "Tab to Command1" "$(after Tab)" "$(said_for Command1)"
expect_said "Space on Calculate ATTR" "$(after space)" "notification ATTR 6."
expect_said "Shift+Tab back to Text1" "$(after shift+Tab)" "$(said_for Text1 6)"

# The other group: Check15 at the bottom of BHVR, then Calculate BHVR.
after Tab >/dev/null
expect_said "Tab to Check15" "$(after Tab)" "$(said_for Check15)"
expect_said "Space on Check15" "$(after space)" "checked"
for name in Check16 Check17 Check18 Check19 Check20; do
    after Tab >/dev/null
done
expect_said "Tab to Command2" "$(after Tab)" "$(said_for Command2)"
expect_said "Space on Calculate BHVR" "$(after space)" "notification BHVR 32."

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
