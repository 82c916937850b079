#!/usr/bin/env bash
# Runs install in a real window on the X display the caller gives it (Xvfb in the tests) and
# presses a key once its window is there, as a user reading a fatal message would. Prints the
# installer's exit status as "status N".
# Usage: install_window.sh INSTALL SCRIPT
set -u
install=$1 script=$2

"$install" "$script" </dev/null &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '.' 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
    kill "$pid" 2>/dev/null
    echo "no window appeared"
    exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool key space
( sleep 20; kill "$pid" 2>/dev/null ) >/dev/null 2>&1 &
watchdog=$!
wait "$pid"
status=$?
kill "$watchdog" 2>/dev/null
echo "status $status"
