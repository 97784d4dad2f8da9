#!/usr/bin/env bash
# Runs a command with one Wine server kept alive for the whole of it:
#   with-wineserver.sh PREFIX COMMAND [ARGUMENT...]
# Without it, every Windows program that a build or ctest starts would start
# and stop a server of its own. The server belongs to this script and is
# stopped by its process id when the command ends.
set -euo pipefail
. "$(dirname "$0")/sessions.sh"

prefix=$1
shift
session_begin wineserver
session_start_wine "$prefix"
"$@"
