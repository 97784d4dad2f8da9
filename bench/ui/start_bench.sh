#!/usr/bin/env bash
# The Qt window's start-to-map time beside a Qt hello window (a QLabel), in
# one interleaved run on an X server of its own with no window manager.
# Usage: start_bench.sh HARNESS HELLO TESMORA [RUNS]
set -euo pipefail
. "$(dirname "$0")/../../scripts/sessions.sh"
harness=$1
hello=$2
tesmora=$3
runs=${4:-40}

session_begin start
session_start_x
# The desktop's own settings stay out of both programs' way alike.
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$session"
"$harness" "$runs" 1.2 "Qt hello window" "$hello" "Tesmora window" "$tesmora"
