#!/usr/bin/env bash
# Runs the game in a real window on the X display the caller gives it (Xvfb in the tests), as a
# player would: waits for the window, presses F12 for a screenshot, then Esc. Prints the game's
# exit status as "status N".
# Usage: window_screenshot.sh VRAMA DATADIR INSTALLDIR
set -u
vrama=$1 data=$2 install=$3

"$vrama" zeph "$data" "$install" &
pid=$!
window=$(timeout 20 xdotool search --sync --name '^vrama' 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
    kill "$pid" 2>/dev/null
    echo "no window appeared"
    exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool key F12
for _ in $(seq 100); do
    [ -s "$install/shot0001.png" ] && break
    sleep 0.1
done
sleep 0.2
xdotool key Escape
( sleep 20; kill "$pid" 2>/dev/null ) >/dev/null 2>&1 &
watchdog=$!
wait "$pid"
status=$?
kill "$watchdog" 2>/dev/null
echo "status $status"
