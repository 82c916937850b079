#!/usr/bin/env bash
# Runs install in a real window on the X display the caller gives it (Xvfb in the tests) and
# presses a key once its window is there, as a user reading a fatal message would. Prints the
# installer's exit status as "status N".
# Usage: install_window.sh INSTALL SCRIPT
set -u
install=$1 script=$2
source "$(dirname "$0")/../support/window_steps.sh"

"$install" "$script" </dev/null &
pid=$!
open_window "$pid" '.' 20 >/dev/null 2>&1 || { echo "no window appeared"; exit 1; }
sleep 0.5
xdotool key space
finish "$pid"
