#!/usr/bin/env bash
# Runs a command with a print server of its own: cupsd on a socket in a
# temporary folder, with one queue, "TesmoraPDF", as the default printer, and
# CUPS_SERVER pointing at it (scripts/sessions.sh). cupsd is started here and
# stopped here by its process id; the command's exit status is the script's.
# Usage: print_server.sh COMMAND [ARGS...]
set -euo pipefail
. "$(dirname "$0")/../../scripts/sessions.sh"

session_begin cups
session_start_cups
"$@"
