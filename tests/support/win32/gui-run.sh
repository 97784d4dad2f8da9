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
# TESMORA_TEST_DPI: the program runs on a desktop of that DPI, 96 again after it.
if [ -n "${TESMORA_TEST_DPI:-}" ]; then
    desktop='HKCU\Control Panel\Desktop'
    trap 'wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1' EXIT
    wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$TESMORA_TEST_DPI" /f >/dev/null 2>&1
fi
wine "$@" </dev/null
