#!/usr/bin/env bash
# The writers side by side: tesmora-check in each format on the same
# findings, in one hyperfine run, the text report being the reference point.
#   - "=" lines: 16 MiB of lines that the store ignores, one short finding
#     each (the case where a writer's cost per finding shows most);
#   - texts: a reference of 32,000 texts and a translation with every kind of
#     finding: missing, extra, doubled, another count of "%", long texts.
# Usage: writers_bench.sh TESMORA_CHECK [RUNS]
set -euo pipefail
check="$1"
runs="${2:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '1 = x\r\n' > "$work/tiny.lng"
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
with open(work + "/equals.lng", "wb") as f:
    f.write(b"=\r\n" * (16 * 1024 * 1024 // 3))
with open(work + "/ref.lng", "wb") as ref, open(work + "/texts.lng", "wb") as chk:
    ref.write(b"language = English\r\nversion = 2\r\n")
    chk.write("language = Fran\u00e7ais\r\nversion = 1\r\n".encode())
    for n in range(1, 32001):
        ref.write(b"%d = Text number %d with a %%s variable\r\n" % (n, n))
        kind = n % 5
        if kind == 0:
            continue  # missing
        if kind == 1:
            chk.write(b"%d = Texte %d sans variable \"cit\xc3\xa9\"\r\n" % (n, n))  # variables
        elif kind == 2:
            chk.write(b"%d = Texte %d %%s\r\n%d = Encore %d %%s\r\n" % (n, n, n, n))  # doubled
        else:
            chk.write(b"%d = Texte num\xc3\xa9ro %d %%s " % (n, n) + b"\xc3\xa9t\xc3\xa9 " * 40 + b"\r\n")
    for n in range(32001, 32768):
        chk.write(b"%d = En trop\r\n" % n)  # extra
PY

"$check" "$work/tiny.lng" "$work/equals.lng" > /dev/null || true
hyperfine --style basic -N --warmup 2 --runs "$runs" -i --export-csv "$work/times.csv" \
    -n "text on = lines" "$check --format text $work/tiny.lng $work/equals.lng" \
    -n "json on = lines" "$check --format json $work/tiny.lng $work/equals.lng" \
    -n "gnu on = lines" "$check --format gnu $work/tiny.lng $work/equals.lng" \
    -n "text on texts" "$check --format text $work/ref.lng $work/texts.lng" \
    -n "json on texts" "$check --format json $work/ref.lng $work/texts.lng" \
    -n "gnu on texts" "$check --format gnu $work/ref.lng $work/texts.lng"

# The export's columns: command, mean, stddev, median, user, system, min, max.
awk -F, 'NR > 1 { median[NR - 1] = $4 }
    END {
        printf "\n= lines: text %.0f ms, json %.0f ms, gnu %.0f ms\n",
            median[1] * 1000, median[2] * 1000, median[3] * 1000
        printf "= lines: json / text = %.2fx, gnu / text = %.2fx (aim: at most 1.5x)\n",
            median[2] / median[1], median[3] / median[1]
        printf "texts:   text %.1f ms, json %.1f ms, gnu %.1f ms\n",
            median[4] * 1000, median[5] * 1000, median[6] * 1000
        printf "texts:   json / text = %.2fx, gnu / text = %.2fx (aim: at most 1.5x)\n",
            median[5] / median[4], median[6] / median[4]
    }' "$work/times.csv"
