#!/usr/bin/env bash
# Checks the manual page tesmora-check(1): man and groff format it without a
# warning, and it names every option of the usage text, every exit status and
# the top level of the JSON document. Also formats tesmora(1), and
# tesmora-lsp(1), which must name every option of its program's usage text
# and every exit status.
# Usage: manual_test.sh MAN_FOLDER TESMORA_CHECK TESMORA_LSP
set -euo pipefail
man_folder="$1"
check="$2"
lsp="$3"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for page in "$man_folder/tesmora-check.1" "$man_folder/tesmora.1" "$man_folder/tesmora-lsp.1"; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)"
    [ -z "$warnings" ] || fail "man warns about $page: $warnings"
    warnings="$(groff -ww -man -z "$page" 2>&1)"
    [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
done

text="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man_folder/tesmora-check.1" 2>/dev/null)"
# Every long option of the usage text's table, "--" included; the manual
# may give its letter first ("-r FILE, --reference FILE").
options="$("$check" --help | sed -n '/^Options:/,/^$/p' | grep -oE -- '(^| )--[a-z]*' | tr -d ' ')"
[ -n "$options" ] || fail "no options in the usage text"
for option in $options; do
    grep -qE -- "^ +(-[A-Za-z][^,]*, )?$option( |,|=|$)" <<< "$text" ||
        fail "the manual does not describe $option"
done
for status in 0 1 2 64 74; do
    grep -qE "^ +$status( |$)" <<< "$text" || fail "the manual does not give exit status $status"
done
for member in format version reference files findings stats severity kind lines message; do
    grep -qw "$member" <<< "$text" || fail "the manual does not name the JSON member $member"
done
for format in text json gnu; do
    grep -qE "^ +$format\$" <<< "$text" || fail "the manual has no section for the $format format"
done

text="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man_folder/tesmora-lsp.1" 2>/dev/null)"
options="$("$lsp" --help | grep -oE '^  (-[a-zA-Z], )?--[a-z]*' | tr -d ' ')"
[ -n "$options" ] || fail "no options in tesmora-lsp's usage text"
for option in ${options//,/ }; do
    grep -qE -- "^ +([-a-zA-Z, ]+, )?$option( |,|$)" <<< "$text" ||
        fail "tesmora-lsp(1) does not describe $option"
done
for status in 0 1 64 74; do
    grep -qE "^ +$status( |$)" <<< "$text" || fail "tesmora-lsp(1) does not give exit status $status"
done
echo "manual OK"
