# Sourced by the scripts that need an X server of their own:
#   start_xvfb DIR [WxH]  starts Xvfb on a free display with a screen of WxH
#                         (640x480 unless given), exports DISPLAY and sets
#                         XVFB_PID for the caller to stop; its log goes to DIR.
start_xvfb() {
    local dir=$1 size=${2:-640x480}
    # -noreset: a server that resets when its last client leaves can close a
    # connection that arrives while it does, as when a test starts the
    # program again and looks for its window the moment the last one ended;
    # on a loaded two-core machine that look-up failed.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s $dir/display ]] && break
        sleep 0.05
    done
    if [[ ! -s $dir/display ]]; then
        echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$dir/display")"
}
