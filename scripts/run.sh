#!/usr/bin/env bash
# Opens Tesmora's window, or explains how to check files without one.
set -euo pipefail
bin="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found; to check a file from the command line, run:"
    echo "  $bin/tesmora-check $bin/english.lng data/samples/french-faulty.lng"
    exit 0
fi
exec "$bin/tesmora"
