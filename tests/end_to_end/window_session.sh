#!/usr/bin/env bash
# Plays the game in a real window on the X display the caller gives it (Xvfb in the tests), as a
# player would: waits for the window, points into it, then takes the steps in order. Prints what
# the game wrote on both its streams, then its exit status as "status N"; the game gets 20
# seconds after the last step to end.
# Usage: window_session.sh VRAMA CLOSE_WINDOW DATADIR INSTALLDIR STEP...
# Steps: key:NAME (a key, as xdotool names it), click:N (a click of button N, as xdotool makes
# it), tap:N (button N down and up at once), move:DX:DY (the pointer moved by DX, DY pixels), shot:N (F12, then wait for shotNNNN.png), close (the
# window's close button, through CLOSE_WINDOW), sleep:SECONDS, copy:FROM:TO (a file copied, both
# relative to the directory above INSTALLDIR), title (prints "title: " and the window's title),
# ends:SECONDS (waits up to SECONDS for the game to end; prints "ended" or "still running"),
# pad:CONTROL:VALUE (a command to the virtual game controller, see virtual_gamepad.cpp).
# With VRAMA_TEST_PRELOAD set, the game (only) runs with that library preloaded.
set -u
vrama=$1 close_window=$2 data=$3 install=$4
shift 4
source "$(dirname "$0")/../support/window_steps.sh"

if [ -n "${VRAMA_TEST_PRELOAD:-}" ]; then
    LD_PRELOAD=$VRAMA_TEST_PRELOAD "$vrama" zeph "$data" "$install" 2>&1 &
else
    "$vrama" zeph "$data" "$install" 2>&1 &
fi
pid=$!
window=$(open_window "$pid" '^vrama' 20 2>/dev/null) || { echo "no window appeared"; exit 1; }
xdotool mousemove --window "$window" 100 100
# The window opens before the intro and the first frame; on a busy machine (a sanitizer build,
# tests beside it) the game takes a while to reach its frame loop.
sleep 1.5
for step in "$@"; do
    case $step in
        key:*) xdotool key "${step#key:}" ;;
        click:*) xdotool click "${step#click:}" ;;
        tap:*) xdotool mousedown "${step#tap:}" mouseup "${step#tap:}" ;;
        move:*)
            motion=${step#move:}
            xdotool mousemove_relative -- "${motion%%:*}" "${motion#*:}"
            ;;
        sleep:*) sleep "${step#sleep:}" ;;
        copy:*)
            files=${step#copy:}
            cp "$install/../${files%%:*}" "$install/../${files#*:}"
            ;;
        pad:*)
            command=${step#pad:}
            echo "${command%%:*} ${command#*:}" >>"$VRAMA_TEST_PAD_FILE"
            ;;
        title) echo "title: $(xdotool getwindowname "$window")" ;;
        close) "$close_window" "$window" ;;
        ends:*)
            state="still running"
            deadline=$(($(date +%s%N) + ${step#ends:} * 1000000000))
            while [ "$(date +%s%N)" -lt "$deadline" ]; do
                kill -0 "$pid" 2>/dev/null || { state=ended; break; }
                sleep 0.05
            done
            echo "$state"
            ;;
        shot:*)
            shot=$(printf '%s/shot%04d.png' "$install" "${step#shot:}")
            take_screenshot "$shot"
            sleep 0.2
            ;;
        *) echo "unknown step $step"; kill "$pid"; exit 1 ;;
    esac
done
finish "$pid"
