#!/usr/bin/env bash
# Runs a command inside its own desktop for Windows programs:
#   gui-session.sh WINEPREFIX COMMAND [ARGS...]
# - an X server (Xvfb on the first free display, found with -displayfd);
# - a print server with one PDF printer as the default, because Wine finds
#   printers through CUPS and its page-setup dialog opens with an error box
#   when there is none;
# - one Wine server for the prefix, kept alive for the whole command so that
#   each program does not start and stop its own.
# Each is started here and stopped here by its own process id
# (scripts/sessions.sh). The command's exit status is the script's.
set -euo pipefail
. "$(dirname "$0")/../../../scripts/sessions.sh"

if [ $# -lt 2 ]; then
    echo "usage: $0 WINEPREFIX COMMAND [ARGS...]" >&2
    exit 64
fi
prefix=$1
shift

session_begin gui
session_start_x
session_start_cups
session_start_wine "$prefix"
wineboot -i >"$session/wineboot.log" 2>&1 || { cat "$session/wineboot.log" >&2; exit 1; }

# With no window manager on this display, Wine places and frames the windows
# itself; it would otherwise wait for a window manager at each hide.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# Wine's desktop process ends a while after the last program that used it,
# and starting it again costs a program about ten seconds. A windowless
# desktop kept open for the session keeps it in use; the server ends it.
wine explorer.exe /desktop=shell,off >"$session/desktop.log" 2>&1 &

export TESMORA_GUI_SESSION=$session
"$@"
