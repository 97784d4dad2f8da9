# Servers that a command runs with, each a session's own: an X server, a
# print server and a Wine server. Sourced by the scripts that start them:
#   . scripts/sessions.sh
#   session_begin NAME; session_start_x; session_start_cups; ...; "$@"
# Every server is started here and stopped here by its own process id, newest
# first, when the script exits; the command's exit status is the script's.

session_pids=()
session_wine_server=

# Makes the session's scratch folder ($session) and arranges the stop.
session_begin() {
    session=$(mktemp -d "${TMPDIR:-/tmp}/tesmora-$1.XXXXXX")
    # The command's runtime files and caches stay in the session too, so a
    # first run on a machine is like any other.
    mkdir -m 0700 "$session/runtime" "$session/cache"
    export XDG_RUNTIME_DIR="$session/runtime" XDG_CACHE_HOME="$session/cache"
    trap session_end EXIT
    trap 'exit 130' INT TERM
}

session_end() {
    local status=$? i
    # Wine first: its server ends the prefix's own processes (services,
    # devices, the desktop), which would outlive a server that is only killed.
    if [ -n "$session_wine_server" ]; then
        wineserver --kill >/dev/null 2>&1 || true
        for _ in $(seq 100); do
            kill -0 "$session_wine_server" 2>/dev/null || break
            sleep 0.05
        done
    fi
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        kill "${session_pids[i]}" 2>/dev/null || true
        wait "${session_pids[i]}" 2>/dev/null || true
    done
    rm -rf "$session"
    exit "$status"
}

# session_wait_for WHAT TEST LOG: waits up to ten seconds for TEST to hold,
# while the newest server lives; shows LOG and fails, naming WHAT it waited
# for, when it does not.
session_wait_for() {
    local what=$1
    shift
    local server=${session_pids[-1]}
    for _ in $(seq 100); do
        eval "$1" && return 0
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    eval "$1" && return 0
    cat $2 >&2
    if kill -0 "$server" 2>/dev/null; then
        echo "$0: $what did not start within ten seconds" >&2
    else
        echo "$0: $what ended before it started" >&2
    fi
    exit 1
}

# An X server on the first free display, found with -displayfd: it writes the
# display's number into fd 3 once it listens. Exports DISPLAY.
session_start_x() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$session/display" >"$session/xvfb.log" 2>&1 &
    session_pids+=($!)
    session_wait_for "the X server (Xvfb)" '[ -s "$session/display" ]' "$session/xvfb.log"
    export DISPLAY=":$(head -n1 "$session/display")"
}

# A print server on a socket in the session folder, with one queue,
# "TesmoraPDF", as the default printer. Exports CUPS_SERVER. The queue has the
# PDF printer's description but prints into /dev/null: it needs no backend
# that only root may run, and a test never leaves a file behind.
session_start_cups() {
    local cups="$session/cups"
    mkdir -p "$cups"/{spool,tmp,cache,state,log}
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
    session_pids+=($!)
    export CUPS_SERVER="$cups/cups.sock"
    session_wait_for "the print server (cupsd)" \
        '[ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1' "$cups/log/*"
    # lpadmin warns that PPD drivers are deprecated; cups-pdf still ships one.
    lpadmin -p TesmoraPDF -E -v file:///dev/null -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
        -D "Tesmora test printer" 2>/dev/null
    lpadmin -d TesmoraPDF
}

# session_start_wine PREFIX: one Wine server for the 32-bit prefix PREFIX,
# kept alive for the whole command, so that each program does not start and
# stop its own. Exports WINEPREFIX; no Mono or Gecko installer may ask
# anything on the way. The prefix is not set up here.
session_start_wine() {
    mkdir -p "$1"
    export WINEPREFIX
    WINEPREFIX=$(cd "$1" && pwd)
    export WINEARCH=win32
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
    wineserver --foreground --persistent >"$session/wineserver.log" 2>&1 &
    session_wine_server=$!
    session_pids+=($session_wine_server)
    # Wait until the server listens, so that no program starts a second one.
    # Its socket is named after the prefix's device and inode, in a folder of
    # the user's (Debian's Wine makes that folder with mkdtemp in TMPDIR).
    local device inode
    read -r device inode < <(stat -c '%d %i' "$WINEPREFIX")
    session_wine_socket=$(printf 'server-%x-%x/socket' "$device" "$inode")
    session_wait_for "the Wine server" 'compgen -G "${TMPDIR:-/tmp}/wine-*/$session_wine_socket" >/dev/null ||
        [ -S "/tmp/.wine-$(id -u)/$session_wine_socket" ]' "$session/wineserver.log"
}
