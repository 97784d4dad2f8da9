#!/usr/bin/env bash
# Opens Tesmora's window; on a machine with no display, says so in one line
# and shows how to check a file from the command line instead.
# Usage: run.sh BIN_DIR
set -euo pipefail
bin="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display to open Tesmora's window on; check from the command line instead:" \
        "$bin/tesmora-check $bin/english.lng data/samples/french-faulty.lng"
    exit 0
fi
exec "$bin/tesmora"
