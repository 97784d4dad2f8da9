#!/usr/bin/env bash
# Runs one Windows test program that opens windows: gui-run.sh PREFIX PROGRAM [ARGS...]
# Inside a desktop of gui-session.sh (make's Windows GUI leg starts one for
# all such programs) it runs the program there; alone, as from a plain ctest,
# it starts a desktop of its own for the program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TESMORA_GUI_SESSION:-}" ]; then
    exec "$here/gui-session.sh" "$1" "$0" "$@"
fi
shift
exec wine "$@" </dev/null
