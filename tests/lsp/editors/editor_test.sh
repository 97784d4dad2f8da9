#!/usr/bin/env bash
# Drives tesmora-lsp from a real editor, headless, on the faulty French
# sample, and compares what the editor shows with what tesmora-check reports
# on the same file: every diagnostic at its line with its code and severity,
# a hover that shows the reference text, completion that offers the missing
# text, a quick fix that adds it where it belongs and takes its diagnostic
# away, go to definition on it that opens the reference at its line, the
# findings of the other samples once opened, and, as the same
# translation is typed into a new file line by line, the diagnostics of the
# text typed so far.
#   editor_test.sh neovim|emacs SERVER CHECK SOURCE_DIR
set -euo pipefail
editor=$1
server=$(readlink -f "$2")
check=$(readlink -f "$3")
source_dir=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($editor): $*" >&2
    exit 1
}
program=$([ "$editor" = neovim ] && echo nvim || echo "$editor")
for needed in "$program" jq; do
    command -v "$needed" > /dev/null || fail "no $needed here; scripts/install-deps.sh installs it"
done

# The translation sits with its reference in the workspace, as a translator
# keeps them. Emacs names its reference in the server's settings instead,
# from a folder of its own.
root="$work/workspace"
mkdir -p "$root" "$work/out"
document="$root/french-faulty.lng"
cp "$source_dir/data/samples/french-faulty.lng" "$document"
if [ "$editor" = emacs ]; then
    mkdir -p "$root/reference"
    reference="$root/reference/english.lng"
else
    reference="$root/english.lng"
fi
cp "$source_dir/data/english.lng" "$reference"
# The other samples, opened beside it: the correct one and the one with a
# slip of each kind that only the added checks see.
also=()
for sample in "$source_dir"/data/samples/*.lng; do
    [ "$(basename "$sample")" = french-faulty.lng ] && continue
    cp "$sample" "$root/"
    also+=("$root/$(basename "$sample")")
done

# findings FILE: the checker's findings on FILE, one JSON object a line.
findings() {
    local status=0
    "$check" --format json "$reference" "$1" > "$work/check.json" || status=$?
    [ "$status" -le 1 ] || fail "tesmora-check ended with $status on $1"
    jq -c '.files[0].findings[]' "$work/check.json"
}

# expected FILE: the diagnostics the editor must show for FILE, in the
# editor script's form (line, code, severity, source), sorted. A finding
# shows at each line it points at in FILE, and at the first line when it
# has none. A missing text, which points at the reference, shows on the
# line after the last definition of the nearest lower number (the last line
# when none follows), or on the first text line when no lower one is there.
expected() {
    local file=$1
    findings "$file" | jq -r --arg file "$file" '[.kind, .severity, (.text // 0),
        (if .file == $file then (.lines | map(tostring) | join(",")) else "" end)] | @tsv' \
        > "$work/findings.tsv"
    # First the file's text lines (plain numbers, as the samples have them),
    # then the findings.
    tr -d '\r' < "$file" | awk -F '\t' '
        NR == FNR {
            count = FNR
            if (match($0, /^[ \t]*[0-9]+[ \t]*=/)) {
                key = substr($0, RSTART, RLENGTH - 1) + 0
                if (!first) first = FNR
                last[key] = FNR
            }
            next
        }
        {
            kind = $1; severity = $2; text = $3 + 0; at = $4
            if (kind == "missing") {
                below = -1
                for (key in last) if (key + 0 < text && key + 0 > below) below = key + 0
                if (below < 0) at = first
                else at = last[below] < count ? last[below] + 1 : count
            }
            if (at == "" || at == 0) at = 1
            n = split(at, each, ",")
            for (i = 1; i <= n; i++) printf "%s\t%s\t%s\ttesmora\n", each[i], kind, severity
        }' - "$work/findings.tsv" | sort
}

# The line of the first finding of KIND in the translation.
line_of() {
    findings "$document" | jq -r --arg kind "$1" 'select(.kind == $kind) | .lines[0]' | head -n1
}
reference_value_of() {
    findings "$document" | jq -r --arg kind "$1" 'select(.kind == $kind) | .reference_value' | head -n1
}
missing_text=$(findings "$document" | jq -r 'select(.kind == "missing") | .text' | head -n1)
[ -n "$missing_text" ] || fail "the sample has no missing text to fix"
hover_line=$(line_of variables)
hover_reference=$(reference_value_of variables)
fix_line=$(expected "$document" | awk -F '\t' '$2 == "missing" { print $1; exit }')
fix_value=$(reference_value_of missing)
definition_line=$(findings "$document" | jq -r 'select(.kind == "missing") | .lines[0]' | head -n1)

# The editors find the server on the PATH, as the README's setup does. Its
# standard error goes to a file, so that a failure shows what it said (a
# sanitizer's report, say).
mkdir -p "$work/bin"
printf '#!/bin/sh\nexec %q "$@" 2>> %q\n' "$server" "$work/server.log" > "$work/bin/tesmora-lsp"
chmod +x "$work/bin/tesmora-lsp"
export PATH=$work/bin:$PATH
export TESMORA_ROOT=$root TESMORA_DOCUMENT=$document TESMORA_OUT=$work/out
export TESMORA_TYPED=$root/typed.lng TESMORA_TYPED_STEP=${TESMORA_TYPED_STEP:-20}
export TESMORA_HOVER_LINE=$hover_line TESMORA_FIX_LINE=$fix_line TESMORA_FIX_CODE=missing
export TESMORA_WAIT_MS=${TESMORA_WAIT_MS:-30000}
TESMORA_ALSO=$(IFS=:; echo "${also[*]}")
export TESMORA_ALSO
# No user's configuration, plugins, history or swap files.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_STATE_HOME=$work/home/.local/state XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME"
status=0
cd "$root"
case $editor in
neovim)
    nvim --headless -u NONE -i NONE -n -c "luafile $here/neovim-session.lua" \
        > "$work/editor.log" 2>&1 < /dev/null || status=$?
    ;;
emacs)
    emacs --batch -l "$here/eglot-session.el" > "$work/editor.log" 2>&1 < /dev/null || status=$?
    ;;
*) fail "no such editor: $editor" ;;
esac
if [ "$status" -ne 0 ]; then
    cat "$work/editor.log" >&2
    [ ! -s "$work/server.log" ] || { echo "The server's standard error:" >&2; cat "$work/server.log" >&2; }
    fail "the editor ended with status $status"
fi

# compare WHAT EXPECTED SHOWN: the editor's diagnostics, without their
# messages, against the checker's.
compare() {
    cut -f1-4 "$3" | sort > "$work/shown"
    if ! diff -u "$2" "$work/shown" > "$work/diff"; then
        cat "$work/diff" >&2
        fail "the diagnostics $1 differ from tesmora-check's (- checker, + editor)"
    fi
    if cut -f5 "$3" | grep -qx ''; then
        fail "a diagnostic $1 has no message"
    fi
}
expected "$document" > "$work/expected"
compare "on opening" "$work/expected" "$work/out/diagnostics.txt"
echo "$editor: $(wc -l < "$work/out/diagnostics.txt") diagnostics on opening, as tesmora-check reports them"

grep -qF -- "$hover_reference" "$work/out/hover.txt" ||
    fail "the hover on line $hover_line does not show the reference text '$hover_reference': $(cat "$work/out/hover.txt")"
echo "$editor: the hover on line $hover_line shows '$hover_reference'"

# Completion at the start of the line where the missing text belongs
# offers its number, with the reference text to insert and as documentation.
awk -F '\t' -v number="$missing_text" -v value="$fix_value" '
    $1 ~ ("^" number "([^0-9]|$)") && index($2, value) && index($3, value) { found = 1 }
    END { exit !found }' "$work/out/completion.txt" ||
    fail "completion on line $fix_line offers no text #$missing_text with '$fix_value': $(cat "$work/out/completion.txt")"
echo "$editor: completion on line $fix_line offers text #$missing_text, '$fix_value'"

# The fix adds exactly one line, text #N with the reference text, at the
# place of its diagnostic; the file's encoding and line ends stay as they were.
fixed=$work/out/fixed.lng
[ "$(wc -l < "$fixed")" -eq $(($(wc -l < "$document") + 1)) ] ||
    { diff "$document" "$fixed" >&2 || true; fail "the quick fix did not add exactly one line"; }
added=$(sed -n "${fix_line}p" "$fixed" | tr -d '\r')
[ "$added" = "$missing_text = $fix_value" ] ||
    fail "line $fix_line after the quick fix is '$added', not '$missing_text = $fix_value'"
sed "${fix_line}d" "$fixed" | cmp -s - "$document" ||
    { diff "$document" "$fixed" >&2 || true; fail "the quick fix changed more than line $fix_line"; }
expected "$fixed" > "$work/expected-after"
compare "after the quick fix" "$work/expected-after" "$work/out/after.txt"
echo "$editor: the quick fix added '$added' at line $fix_line; $(wc -l < "$work/out/after.txt") diagnostics remain, as tesmora-check reports them"

# Go to definition on the added number opens the reference at its line.
[ "$(cat "$work/out/definition.txt")" = "$(readlink -f "$reference")"$'\t'"$definition_line" ] ||
    fail "the definition of text #$missing_text is '$(cat "$work/out/definition.txt")', not line $definition_line of $reference"
echo "$editor: text #$missing_text's definition is line $definition_line of the reference"

# Each other sample shows what a check of it finds.
for sample in "${also[@]}"; do
    name=$(basename "$sample")
    expected "$sample" > "$work/expected-also"
    compare "of $name" "$work/expected-also" "$work/out/also-$name.txt"
    echo "$editor: $(wc -l < "$work/out/also-$name.txt") diagnostics on $name, as tesmora-check reports them"
done

# The editor then typed the translation into a new file, line by line: at
# each look, the diagnostics must be those of a check of the text typed so
# far, and in the end that text must be the translation's (now UTF-8 with LF).
looks=0
for typed in "$work"/out/typed-*.lng; do
    lines=$(basename "$typed" .lng)
    lines=${lines#typed-}
    expected "$typed" > "$work/expected-typed"
    compare "after typing $lines lines" "$work/expected-typed" "$work/out/typed-$lines.txt"
    looks=$((looks + 1))
done
total=$(wc -l < "$document")
[ -f "$work/out/typed-$total.lng" ] || fail "nothing written after typing the last line"
iconv -f CP1252 -t UTF-8 "$document" | tr -d '\r' | cmp -s - "$work/out/typed-$total.lng" ||
    fail "the typed file differs from the translation"
echo "$editor: typed the translation's $total lines; at each of $looks looks the diagnostics were tesmora-check's"
