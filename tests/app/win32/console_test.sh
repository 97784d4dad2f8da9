#!/usr/bin/env bash
# tesmora-check.exe on a console: every character shows, control characters
# as escapes, and the exit status is the same as into a pipe.
#   console_test.sh WINE_PREFIX TESMORA_CHECK_EXE
# Wine gives a program whose output is a terminal a console of its own, so
# the program runs on a pseudo-terminal made by script(1).
set -euo pipefail

export WINEPREFIX="$1"
program="$2"
export WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/ref.lng"
# Colours, a bell, a C1 control sequence introducer, then Japanese.
printf '1 = \033[31mred\007 \302\2332J \346\227\245\346\234\254\r\n' >"$work/chk.lng"

status=0
(cd "$work" && script -qec "wine '$program' ref.lng chk.lng" /dev/null) >"$work/console" || status=$?

fail() {
    echo "FAILED: $1" >&2
    cat -v "$work/console" >&2
    exit 1
}
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
grep -aqF 'Warning : Text #1 (\x1b[31mred\x07 \u009b2J' "$work/console" ||
    fail "the control characters are not shown as escapes"
grep -aqF "$(printf '\346\227\245\346\234\254)')" "$work/console" || fail "the Japanese text is lost"
if grep -aqF "$(printf '\033[31m')" "$work/console" || grep -aq "$(printf '\007')" "$work/console"; then
    fail "a control character reached the console"
fi
grep -aqF 'Check completed !' "$work/console" || fail "the report is cut short"
echo "passed"
