#!/usr/bin/env bash
# tesmora-check.exe under Wine writing the same reports to a character
# device (/dev/null, which Windows programs see as one), a pipe and a file,
# interleaved in one run; the pipe is the reference point. Each run checks a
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
echo "report: $(wc -c < "$work/report.txt") bytes, $(grep -c $'\r$' "$work/report.txt") of its $(wc -l < "$work/report.txt") lines ending in CR LF"

# Interleaved, so that the three share the machine's load alike.
time_one() { # TARGET: prints the run's milliseconds
    local start=$EPOCHREALTIME
    case "$1" in
        device) $command > /dev/null || true ;;
        pipe) $command | cat > /dev/null || true ;;
        file) $command > "$work/out.txt" || true ;;
    esac
    echo "$start $EPOCHREALTIME" | awk '{ printf "%.3f\n", ($2 - $1) * 1000 }'
}
for target in device pipe file; do time_one $target > /dev/null; done # warm up
for _ in $(seq "$runs"); do
    for target in device pipe file; do time_one $target >> "$work/$target.ms"; done
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
device=$(median "$work/device.ms")
pipe=$(median "$work/pipe.ms")
file=$(median "$work/file.ms")
cmp -s "$work/out.txt" "$work/report.txt" || echo "the file differs from the first report"
awk -v d="$device" -v p="$pipe" -v f="$file" 'BEGIN {
    printf "medians of %d runs: device %.1f ms, pipe %.1f ms, file %.1f ms\n", '"$runs"', d, p, f
    printf "device / pipe = %.2fx, file / pipe = %.2fx (aim: the same cost, 1.0x)\n", d / p, f / p
}'
