#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# ctest uses it as the emulator of the Windows build. PREFIX is the build's own
# Wine prefix, set up on first use; the user's ~/.wine is never touched.
# A test program that passed all its tests but then crashed while exiting (an
# occasional fault of Wine's process teardown) is run once more; a failed test
# is never run again.
set -u

export WINEPREFIX="$1"
shift
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or HTML engine: the first start would offer to download them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Display-free: nothing here may open a window on the developer's screen.
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # -o: the Windows services that wineboot leaves running must not hold the lock.
    flock -o "$WINEPREFIX/.setup.lock" sh -c \
        '[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1'
fi

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

run() {
    wine "$@" >"$out" 2>"$err" </dev/null
}

run "$@"
status=$?
if [ "$status" -ne 0 ] && grep -q '^\[  PASSED  \]' "$out" && ! grep -q '^\[  FAILED  \]' "$out"; then
    echo "wine-run: $1 passed but ended with status $status; running it once more" >&2
    cat "$err" >&2
    run "$@"
    status=$?
fi
cat "$out"
cat "$err" >&2
exit "$status"
