#!/usr/bin/env bash
# Runs a Qt program on a desktop of its own: an X server (Xvfb on the first
# free display, found with -displayfd) and a window manager (Openbox), both
# started here and stopped here by their process ids. The program runs on
# Qt's xcb platform; its exit status is the script's.
# Usage: x11_session.sh PROGRAM [ARGS...]
set -euo pipefail
session="$(mktemp -d "${TMPDIR:-/tmp}/tesmora-wm.XXXXXX")"
pids=()
stop_all() {
    local status=$?
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$session"
    exit "$status"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$session/display" >"$session/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$session/display" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$session/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$session/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$session/display")"

# The window manager's own files stay in the session folder; it tells when it
# manages the screen by running its startup command.
mkdir "$session/home"
HOME="$session/home" XDG_CONFIG_HOME="$session/home" XDG_CACHE_HOME="$session/home" \
    openbox --sm-disable --startup "touch $session/managing" >"$session/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -e "$session/managing" ] && break
    kill -0 "${pids[1]}" 2>/dev/null || { cat "$session/openbox.log" >&2; exit 1; }
    sleep 0.1
done
[ -e "$session/managing" ] || { echo "Openbox did not start" >&2; exit 1; }

QT_QPA_PLATFORM=xcb "$@"
