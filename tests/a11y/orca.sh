# Sourced by the Orca tests, after tests/e2e/lib.sh. start_orca brings up
# what a blind user's desktop has (an X server, a window manager, the session
# and accessibility buses, speech-dispatcher with its dummy module and no
# sound device, Orca itself), all in a home, runtime folder and X server of
# the test's own; the functions after it read what Orca says.

# Fills said_as: for each control's name, the name that it is announced by
# (its caption, or a result box's heading), from the window description; and
# tab_cycle: the controls that Tab visits, in order, from the first.
load_said_as() {
    local name caption
    declare -gA said_as
    tab_cycle=()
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

    # Orca allows one of itself for each user id, and looks for another among
    # every process of the machine, other sessions' and containers' too. So
    # it runs in a process namespace of its own, where it sees only itself
    # and what it starts, all of which ends with it; a user's own screen
    # reader is left alone. Only where no namespace can be made and another
    # Orca of this user runs does the test not run.
    local alone=() namespace
    for namespace in "unshare --pid --fork --mount-proc --kill-child" \
        "unshare --user --map-current-user --pid --fork --mount-proc --kill-child"; do
        if $namespace true 2>/dev/null; then
            read -r -a alone <<<"$namespace"
            break
        fi
    done
    if ((${#alone[@]} == 0)) && pgrep -u "$(id -u)" -x orca >/dev/null; then
        skip "Orca is already running for this user, and no process namespace can be made here" \
            "to run the test's own beside it without replacing it"
    fi
    log=$work/orca.log
    : >"$log"
    # Orca writes its debug log block by block, except to a terminal; so it
    # runs on a terminal of its own, which script(1) copies to the log as it
    # comes. No braille display is looked for.
    script --quiet --flush --command "${alone[*]} orca --debug-file /dev/tty --user-prefs '$work/orca-prefs' \
        --disable braille --disable braille-monitor" "$log" >/dev/null 2>&1 </dev/null &
    pids+=("$!")
    # Orca (or the namespace around it) leads the session that script(1) made
    # for it; it and what it starts on its own go at the end, as does
    # speech-dispatcher, which Orca starts as a daemon of its own: in the
    # namespace it ends with Orca, and its PID file names it by its number
    # there, which is no process of the test's out here.
    local orca_pid=
    orca_pid=$(wait_for 10 "script(1) to start Orca" pgrep -P "${pids[-1]}")
    own_group "$orca_pid"
    ((${#alone[@]} > 0)) || pid_files+=("$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")
    # Orca 43 says it has started so, Orca 48 as it enters its event loop.
    wait_for 30 "Orca's start (its log: $log)" \
        grep -aqE 'ORCA: (Startup complete|Starting Atspi main event loop)' "$log" >/dev/null
}

# Orca's words, one utterance a line, key echo ("tab", "space") left out.
speech() {
    tr -d '\r' <"$log" | grep -a 'SPEECH OUTPUT:' | sed -E "s/^.*SPEECH OUTPUT: '(.*)'[ ]?\{.*$/\1/; s/^.*SPEECH OUTPUT: '(.*)'[ ]*$/\1/" |
        grep -vxE '(tab|space|(left |right )?shift) *' || true
}
heard() { speech | wc -l; }
# The utterances from the (N+1)th on, joined by " | ": said_since N
said_since() { speech | tail -n "+$(($1 + 1))" | paste -sd '|' | sed 's/|/ | /g'; }
# Orca 48 (Debian 13) says "button" where Orca 43 says "push button", ends
# some utterances without a full stop and splits others in two; none of that
# is held against it.
plain() { sed -E 's/ push button/ button/g; s/\.( \||$)/\1/g; s/ \| / /g' <<<"$1"; }
as_said() { printf '%s' "$1"; }
# Presses KEY and waits, up to 10 s, until what Orca has said since, passed
# through the function SHAPE (as_said by default), is WANT, as plain() sees
# them; then prints it so shaped. What Orca says later than WANT is heard
# with the next key, so that nothing said after a key goes unchecked:
# expect_said WHAT KEY WANT [SHAPE]
expect_said() {
    local what=$1 key=$2 want=$3 shape=${4:-as_said} before got deadline=$((SECONDS + 10))
    before=$(heard)
    xdotool key --delay 0 "$key"
    while got=$("$shape" "$(said_since "$before")") &&
        [[ $(plain "$got") != "$(plain "$want")" ]]; do
        ((SECONDS < deadline)) || fail "$what: Orca said '$got', expected '$want'"
        sleep 0.05
    done
    ok "$what: \"$got\""
}
