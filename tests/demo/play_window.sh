#!/usr/bin/env bash
# Runs scripts/play on the X display the caller gives it (Xvfb in the tests) with a disc already
# built: waits for the installation to end and the game's window to open, lets the start-up films
# play, skips the arrival film, takes a screenshot (F12) and leaves with Esc. Prints what play
# printed, then its exit status as "status N".
# Usage: play_window.sh SOURCE BUILD DISC OUT SECONDS
set -u
source=$1 build=$2 disc=$3 out=$4 seconds=$5
source "$(dirname "$0")/../support/window_steps.sh"

VRAMA_PLAY_BUILD=$build VRAMA_PLAY_DISC=$disc VRAMA_PLAY_OUT=$out \
    "$source/scripts/play" >"$out.log" 2>&1 </dev/null &
pid=$!
for _ in $(seq 600); do
    # The installer's slide show has a window of the same name: wait for the game's turn.
    grep -q '^Starting the game' "$out.log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if ! open_window "$pid" '^vrama' 30 >/dev/null 2>&1; then
    cat "$out.log"
    echo "no window appeared"
    exit 1
fi
sleep "$seconds"
xdotool key space
sleep 3
take_screenshot "$out/ZEPH/shot0001.png"
sleep 0.3
xdotool key Escape
# Not in a command substitution: only this shell can wait for the program it started.
finish "$pid" >"$out.status"
cat "$out.log" "$out.status"
