#!/usr/bin/env bash
# Runs scripts/play on the X display the caller gives it (Xvfb in the tests) with a disc already
# built: waits for the installation to end and the game's window to open, lets the start-up films
# play, skips the arrival film, takes a screenshot (F12) and leaves with Esc. Prints what play
# printed, then its exit status as "status N".
# Usage: play_window.sh SOURCE BUILD DISC OUT SECONDS
set -u
source=$1 build=$2 disc=$3 out=$4 seconds=$5

VRAMA_PLAY_BUILD=$build VRAMA_PLAY_DISC=$disc VRAMA_PLAY_OUT=$out \
    "$source/scripts/play" >"$out.log" 2>&1 </dev/null &
pid=$!
for _ in $(seq 600); do
    # The installer's slide show has a window of the same name: wait for the game's turn.
    grep -q '^Starting the game' "$out.log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
window=$(timeout 30 xdotool search --sync --name '^vrama' 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
    kill "$pid" 2>/dev/null
    cat "$out.log"
    echo "no window appeared"
    exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep "$seconds"
xdotool key space
sleep 3
xdotool key F12
for _ in $(seq 100); do
    [ -s "$out/ZEPH/shot0001.png" ] && break
    sleep 0.1
done
sleep 0.3
xdotool key Escape
( sleep 20; kill "$pid" 2>/dev/null ) >/dev/null 2>&1 &
watchdog=$!
wait "$pid"
status=$?
kill "$watchdog" 2>/dev/null
cat "$out.log"
echo "status $status"
