#!/usr/bin/env bash
# Runs a command inside its own desktop for Windows programs:
#   gui-session.sh WINEPREFIX COMMAND [ARGS...]
# - an X server (Xvfb on the first free display, found with -displayfd);
# - a print server (cupsd on a socket in a temporary folder) with one PDF
#   queue as the default printer, because Wine finds printers through CUPS
#   and its page-setup dialog opens with an error box when there is none;
# - one Wine server for the prefix, kept alive for the whole command so that
#   each program does not start and stop its own.
# Each is started here and stopped here by its own process id. The command's
# exit status is the script's.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 WINEPREFIX COMMAND [ARGS...]" >&2
    exit 64
fi
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
shift

session=$(mktemp -d "${TMPDIR:-/tmp}/tesmora-gui.XXXXXX")
pids=()
stop_all() {
    local status=$?
    # Wine first: its server ends the prefix's own processes (services,
    # devices, the desktop), which would outlive a server that is only
    # killed; then each server by its process id, newest first.
    if [ -n "${wine_server:-}" ]; then
        wineserver --kill >/dev/null 2>&1 || true
        for _ in $(seq 100); do
            kill -0 "$wine_server" 2>/dev/null || break
            sleep 0.05
        done
    fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$session"
    exit "$status"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# The X server writes the display number it chose into fd 3 once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$session/display" >"$session/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$session/display" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$session/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$session/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$session/display")"

# A print server of our own, reached through a socket in the session folder.
cups="$session/cups"
mkdir -p "$cups"/{spool,tmp,cache,state,log,ppd,pdf}
chmod 0755 "$session" "$cups"
cat >"$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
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
cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Sandboxing Relaxed
FileDevice Yes
CONF
cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
pids+=($!)
export CUPS_SERVER="$cups/cups.sock"
for _ in $(seq 100); do
    [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1 && break
    kill -0 "${pids[1]}" 2>/dev/null || { cat "$cups"/log/* >&2; exit 1; }
    sleep 0.1
done
# The PDF backend runs for root only; another user's server prints to nothing,
# through the same PDF printer's description. (lpadmin warns that PPD drivers
# are deprecated; cups-pdf still ships one.)
device=cups-pdf:/
[ "$(id -u)" -eq 0 ] || device=file:///dev/null
lpadmin -p TesmoraPDF -E -v "$device" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -D "Tesmora test printer" 2>/dev/null
lpadmin -d TesmoraPDF

# One Wine server for the prefix for the whole command; no Mono or Gecko
# installer may ask anything on the way.
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win32
wineserver -f -p >"$session/wineserver.log" 2>&1 &
wine_server=$!
pids+=($wine_server)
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
