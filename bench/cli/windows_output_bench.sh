#!/usr/bin/env bash
# tesmora-check.exe under Wine writing the same reports to a character
# device (/dev/null, which Windows programs see as one), a pipe and a file,
# in one hyperfine run; the pipe is the reference point. Each run checks a
# folder of 50 translations, each with findings, so that the report is long.
# Usage: windows_output_bench.sh TESMORA_CHECK_EXE [RUNS]
# (with a Wine server running, as scripts/with-wineserver.sh starts one)
set -euo pipefail
check="$1"
runs="${2:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

texts=512
files=50
{
    printf 'language = English\r\ntranslator = Team\r\nversion = 2.4\r\ndate = 2024\r\n'
    for n in $(seq 1 $texts); do printf '%d = Text number %d with a %%s variable\r\n' "$n" "$n"; done
} > "$work/ref.lng"
# Every tenth text left out: 51 findings and about 420 bytes of report per file.
{
    printf 'language = Fran\xc3\xa7ais\r\ntranslator = Team\r\nversion = 2.4\r\ndate = 2024\r\n'
    for n in $(seq 1 $texts); do
        [ $((n % 10)) -eq 0 ] || printf '%d = Texte num\xc3\xa9ro %d avec une variable %%s\r\n' "$n" "$n"
    done
} > "$work/fr.lng"
mkdir "$work/langs"
for i in $(seq -w 1 $files); do cp "$work/fr.lng" "$work/langs/lang$i.lng"; done

command="wine $check $work/ref.lng $work/langs"
$command > "$work/report.txt" || true
echo "report: $(wc -c < "$work/report.txt") bytes, $(grep -c $'\r$' "$work/report.txt") lines ending in CR LF"

hyperfine --style basic -N -i --warmup 3 --runs "$runs" --export-csv "$work/times.csv" \
    -n "character device" --output=null "$command" \
    -n "pipe" --output=pipe "$command" \
    -n "file" --output="$work/out.txt" "$command"

# The export's columns: command, mean, stddev, median, user, system, min, max.
awk -F, 'NR > 1 { median[NR - 1] = $4 }
    END {
        printf "\nmedians: device %.1f ms, pipe %.1f ms, file %.1f ms\n",
            median[1] * 1000, median[2] * 1000, median[3] * 1000
        printf "device / pipe = %.2fx, file / pipe = %.2fx (aim: the same cost, 1.0x)\n",
            median[1] / median[2], median[3] / median[2]
    }' "$work/times.csv"
