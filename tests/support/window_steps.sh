# Steps the window tests share, for scripts that drive a program's window on the X display the
# caller gives them (Xvfb in the tests) with xdotool. Source it; it defines functions only.

# open_window PID PATTERN SECONDS: prints the id of the first visible window whose name matches
# PATTERN and gives it the focus; when none appears in time, stops PID, says so and fails.
open_window() {
    local pid=$1 pattern=$2 seconds=$3 window
    window=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "$pattern" 2>/dev/null |
        head -n 1)
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null
        echo "no window appeared" >&2
        return 1
    fi
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    echo "$window"
}

# take_screenshot FILE: presses F12 and waits (up to ten seconds) for FILE to be written.
take_screenshot() {
    xdotool key F12
    for _ in $(seq 100); do
        [ -s "$1" ] && break
        sleep 0.1
    done
}

# finish PID: gives the program 20 seconds to end, then stops it; prints "status N".
finish() {
    local pid=$1 watchdog status
    ( sleep 20; kill "$pid" 2>/dev/null ) >/dev/null 2>&1 &
    watchdog=$!
    wait "$pid"
    status=$?
    kill "$watchdog" 2>/dev/null
    echo "status $status"
}
