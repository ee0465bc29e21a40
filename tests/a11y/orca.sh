# Sourced by the Orca tests, after tests/e2e/lib.sh. start_orca brings up
# what a blind user's desktop has (an X server, a window manager, the session
# and accessibility buses, speech-dispatcher with its dummy module and no
# sound device, Orca itself), all in a home, runtime folder and X server of
# the test's own; the functions after it read what Orca says.

# Fills said_as: for each control's name, the name that it is announced by
# (its caption, or a result box's heading), from the window description; and
# tab_cycle: the controls that Tab visits, in order, from the first.
declare -A said_as
tab_cycle=()
load_said_as() {
    local name caption
    host_tool controlgeometry
    while IFS=$'\t' read -r name caption; do
        said_as[$name]=$caption
    done < <("$work/controlgeometry" captions)
    mapfile -t tab_cycle < <("$work/controlgeometry" tabcycle)
}

start_orca() {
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
    # Orca writes its debug log block by block, except to a terminal; so it
    # runs on a terminal of its own, which script(1) copies to the log as it
    # comes. No braille display is looked for.
    script --quiet --flush --command "orca --debug-file /dev/tty --user-prefs '$work/orca-prefs' \
        --disable braille --disable braille-monitor" "$log" >/dev/null 2>&1 </dev/null &
    pids+=("$!")
    # Orca leads the session that script(1) made for it; it and what it
    # starts on its own go at the end, as does speech-dispatcher, which Orca
    # starts as a daemon of its own.
    local orca_pid=
    for _ in $(seq 100); do
        orca_pid=$(pgrep -P "${pids[-1]}" || true)
        [[ -n $orca_pid ]] && break
        sleep 0.1
    done
    [[ -n $orca_pid ]] || fail "Orca did not start"
    own_group "$orca_pid"
    pid_files+=("$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")
    # Orca 43 says it has started so, Orca 48 as it enters its event loop.
    local started='ORCA: (Startup complete|Starting Atspi main event loop)'
    for _ in $(seq 300); do
        grep -aqE "$started" "$log" 2>/dev/null && break
        sleep 0.1
    done
    grep -aqE "$started" "$log" || fail "Orca did not start: $(tail -n 20 "$log")"
}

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
