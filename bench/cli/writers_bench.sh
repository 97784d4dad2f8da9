#!/usr/bin/env bash
# The writers side by side: tesmora-check in each format on the same
# findings, in one hyperfine run, the text report being the reference point.
#   - "=" lines: 16 MiB of lines that the store ignores, one short finding
#     each (the case where a writer's cost per finding shows most);
#   - texts: a reference of 512 texts (all there are) and a folder of 200
#     translations with every kind of finding: texts missing, extra, defined
#     twice and with another count of "%", and long texts.
# Usage: writers_bench.sh TESMORA_CHECK [RUNS]
set -euo pipefail
check="$1"
runs="${2:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '1 = x\r\n' > "$work/tiny.lng"
head -c $((16 * 1024 * 1024 / 3 * 3)) < <(yes $'=\r') > "$work/equals.lng"
awk -v ref="$work/ref.lng" -v chk="$work/texts.lng" 'BEGIN {
    printf "language = English\r\nversion = 2\r\n" > ref
    printf "language = Fran\303\247ais\r\nversion = 1\r\n" > chk
    long = ""
    for (i = 0; i < 40; i++) long = long "\303\251t\303\251 "
    for (n = 1; n <= 500; n++) {
        printf "%d = Text number %d with a %%s variable\r\n", n, n > ref
        kind = n % 5
        if (kind == 1)      # another count of "%"
            printf "%d = Texte %d sans variable \"cit\303\251\"\r\n", n, n > chk
        else if (kind == 2) # defined twice
            printf "%d = Texte %d %%s\r\n%d = Encore %d %%s\r\n", n, n, n, n > chk
        else if (kind != 0) # kind 0: missing
            printf "%d = Texte num\303\251ro %d %%s %s\r\n", n, n, long > chk
    }
    for (n = 501; n <= 512; n++) printf "%d = En trop\r\n", n > chk
}'
mkdir "$work/langs"
for i in $(seq -w 1 200); do cp "$work/texts.lng" "$work/langs/lang$i.lng"; done

"$check" "$work/tiny.lng" "$work/equals.lng" > /dev/null || true
hyperfine --style basic -N --warmup 2 --runs "$runs" -i --export-csv "$work/times.csv" \
    -n "text on = lines" "$check --format text $work/tiny.lng $work/equals.lng" \
    -n "json on = lines" "$check --format json $work/tiny.lng $work/equals.lng" \
    -n "gnu on = lines" "$check --format gnu $work/tiny.lng $work/equals.lng" \
    -n "text on texts" "$check --format text $work/ref.lng $work/langs" \
    -n "json on texts" "$check --format json $work/ref.lng $work/langs" \
    -n "gnu on texts" "$check --format gnu $work/ref.lng $work/langs"

# The export's columns: command, mean, stddev, median, user, system, min, max
# (seconds). On a shared machine the wall-clock medians move with the load;
# the processor time (user + system) moves much less, so both are given.
awk -F, 'NR > 1 { median[NR - 1] = $4; cpu[NR - 1] = $5 + $6 }
    function ratios(name, t, j, g) {
        printf "%s text %.1f ms, json %.1f ms, gnu %.1f ms by the median\n", name,
            median[t] * 1000, median[j] * 1000, median[g] * 1000
        printf "%s json / text = %.2fx, gnu / text = %.2fx by the median; %.2fx, %.2fx by processor time (aim: at most 1.5x)\n",
            name, median[j] / median[t], median[g] / median[t], cpu[j] / cpu[t], cpu[g] / cpu[t]
    }
    END {
        print ""
        ratios("= lines:", 1, 2, 3)
        ratios("texts:  ", 4, 5, 6)
    }' "$work/times.csv"
