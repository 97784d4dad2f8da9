#!/usr/bin/env bash
# Runs a Qt program on a desktop of its own: an X server (Xvfb on the first
# free display, found with -displayfd) and a window manager (Openbox), both
# started here and stopped here by their process ids. The program runs on
# Qt's xcb platform; its exit status is the script's.
# Usage: x11_session.sh PROGRAM [ARGS...]
set -euo pipefail
. "$(dirname "$0")/../../../scripts/sessions.sh"

session_begin wm
session_start_x

# The window manager's own files stay in the session folder; it tells when it
# manages the screen by running its startup command.
mkdir "$session/home"
HOME="$session/home" XDG_CONFIG_HOME="$session/home" XDG_CACHE_HOME="$session/home" \
    openbox --sm-disable --startup "touch $session/managing" >"$session/openbox.log" 2>&1 &
session_pids+=($!)
session_wait_for "the window manager (Openbox)" '[ -e "$session/managing" ]' \
    "$session/openbox.log"

QT_QPA_PLATFORM=xcb "$@"
