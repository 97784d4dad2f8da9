#!/usr/bin/env bash
# Runs a command with one Wine server kept alive for the whole of it:
#   with-wineserver.sh PREFIX COMMAND [ARGUMENT...]
# Without it, every Windows program that a build or ctest starts would start
# and stop a server of its own. The server belongs to this script and is
# stopped by its process id when the command ends.
set -euo pipefail

mkdir -p "$1"
export WINEPREFIX
WINEPREFIX="$(cd "$1" && pwd)"
shift

wineserver --foreground --persistent &
server=$!
# Stopping: the server ends the prefix's own Windows processes (services,
# devices) and then itself; its process id is the fallback.
stop() {
    wineserver --kill >/dev/null 2>&1 || true
    for _ in $(seq 100); do
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
}
trap stop EXIT

# Wait until the server listens, so that no program starts a second one.
# The server's socket is named after the prefix's device and inode.
read -r device inode < <(stat -c '%d %i' "$WINEPREFIX")
socket=$(printf '/tmp/.wine-%s/server-%x-%x/socket' "$(id -u)" "$device" "$inode")
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done

"$@"
