#!/usr/bin/env bash
# Runs a command with a print server of its own: cupsd on a socket in a
# temporary folder, with one queue, "TesmoraPrinter", as the default printer,
# and CUPS_SERVER pointing at it. The queue prints into /dev/null, so that it
# needs no backend that only root may run. cupsd is started here and stopped
# here by its process id; the command's exit status is the script's.
# Usage: print_server.sh COMMAND [ARGS...]
set -euo pipefail
session="$(mktemp -d "${TMPDIR:-/tmp}/tesmora-cups.XXXXXX")"
pid=
stop() {
    local status=$?
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$session"
    exit "$status"
}
trap stop EXIT
trap 'exit 130' INT TERM

mkdir -p "$session"/{spool,tmp,cache,state,log}
chmod 0755 "$session"
cat > "$session/cupsd.conf" << CONF
Listen $session/cups.sock
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat > "$session/cups-files.conf" << CONF
ServerRoot $session
RequestRoot $session/spool
TempDir $session/tmp
CacheDir $session/cache
StateDir $session/state
AccessLog $session/log/access_log
ErrorLog $session/log/error_log
PageLog $session/log/page_log
Sandboxing Relaxed
FileDevice Yes
CONF
cupsd -f -c "$session/cupsd.conf" -s "$session/cups-files.conf" > "$session/log/cupsd.out" 2>&1 &
pid=$!
export CUPS_SERVER="$session/cups.sock"
for _ in $(seq 100); do
    [ -S "$CUPS_SERVER" ] && lpstat -r > /dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || { cat "$session"/log/* >&2; exit 1; }
    sleep 0.1
done
lpstat -r > /dev/null 2>&1 || { echo "cupsd did not start" >&2; exit 1; }
lpadmin -p TesmoraPrinter -E -v file:///dev/null -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -D "Tesmora test printer" 2> /dev/null
lpadmin -d TesmoraPrinter

"$@"
