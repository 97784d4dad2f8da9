#!/usr/bin/env bash
# Whole-process benchmark of tesmora-check beside msgcmp, the checker that
# gettext ships, on the same 512-text pair, in one hyperfine run:
#   - one pair: `tesmora-check ref.lng fr.lng` and `msgcmp -P fr.properties ref.properties`
#     (-P: Java .properties, whose "key=value" lines are closest to a .lng file);
#   - 50 files: one tesmora-check run over a folder of 50 translations, and
#     msgcmp run 50 times from one shell, as a script would have to;
#   - a static int main() { return 0; }, the start-up floor.
# Given INTERLEAVED_RUNS (bench/cli/interleaved_runs.cpp), the pair, msgcmp
# and the floor are then timed once more, one run of each in turn, RUNS rounds,
# with READ_FLOOR (bench/cli/read_floor.cpp) beside them when it is given: a
# program that only reads the pair's two files, the least that any check costs,
# and STATIC_PIE_FLOOR when it is given: the floor linked position-independent,
# as tesmora-check and the read floor are.
# Usage: process_bench.sh TESMORA_CHECK STATIC_FLOOR [RUNS] [INTERLEAVED_RUNS [READ_FLOOR [STATIC_PIE_FLOOR]]]
set -euo pipefail
runs="${3:-300}"
interleaved="${4:-}"
read_floor="${5:-}"
pie_floor="${6:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Both programs are timed from copies written whole, as an installed program
# is: a file that the linker has just written in small pieces sits in the
# system's cache in small pages, which a start maps one fault at a time, and
# that costs a 1.4 MB program about 0.07 ms a run that an installed one does not pay.
cp "$1" "$work/tesmora-check"
cp "$2" "$work/static-floor"
if [ -n "$read_floor" ]; then
    cp "$read_floor" "$work/read-floor"
fi
if [ -n "$pie_floor" ]; then
    cp "$pie_floor" "$work/static-pie-floor"
fi
check="$work/tesmora-check"
floor="$work/static-floor"

texts=512
files=50
# The same texts in both formats: every text of the reference is translated,
# with the same "%" variables, so both programs find nothing and exit 0.
{
    printf 'language = English\r\ntranslator = Team\r\nversion = 2.4\r\ndate = 2024\r\n'
    for n in $(seq 1 $texts); do printf '%d = Text number %d with a %%s variable\r\n' "$n" "$n"; done
} > "$work/ref.lng"
{
    printf 'language = Fran\xc3\xa7ais\r\ntranslator = Team\r\nversion = 2.4\r\ndate = 2024\r\n'
    for n in $(seq 1 $texts); do printf '%d = Texte num\xc3\xa9ro %d avec une variable %%s\r\n' "$n" "$n"; done
} > "$work/fr.lng"
for n in $(seq 1 $texts); do printf 'text.%d=Text number %d with a {0} variable\n' "$n" "$n"; done \
    > "$work/ref.properties"
for n in $(seq 1 $texts); do printf 'text.%d=Texte num\\u00e9ro %d avec une variable {0}\n' "$n" "$n"; done \
    > "$work/fr.properties"
mkdir "$work/langs" "$work/props"
for i in $(seq -w 1 $files); do
    cp "$work/fr.lng" "$work/langs/lang$i.lng"
    cp "$work/fr.properties" "$work/props/lang$i.properties"
done

"$check" "$work/ref.lng" "$work/fr.lng" > /dev/null
msgcmp -P "$work/fr.properties" "$work/ref.properties"

hyperfine --style basic -N --warmup 20 --runs "$runs" --export-csv "$work/times.csv" \
    -n "tesmora-check: one pair" "$check $work/ref.lng $work/fr.lng" \
    -n "msgcmp -P: one pair" "msgcmp -P $work/fr.properties $work/ref.properties" \
    -n "tesmora-check: $files files in one run" "$check $work/ref.lng $work/langs" \
    -n "msgcmp -P: $files runs from one shell" \
    "sh -c 'for f in $work/props/*.properties; do msgcmp -P \$f $work/ref.properties; done'" \
    -n "static floor" "$floor"

# The export's columns: command, mean, stddev, median, user, system, min, max
# (seconds). On a shared machine the wall-clock medians move with the load;
# the processor time (user + system) moves much less, so both are given.
awk -F, -v files=$files 'NR > 1 { median[NR - 1] = $4; cpu[NR - 1] = $5 + $6 }
    END {
        printf "\nmedians: tesmora-check %.2f ms, msgcmp %.2f ms, static floor %.2f ms\n",
            median[1] * 1000, median[2] * 1000, median[5] * 1000
        printf "one pair:  msgcmp / tesmora-check = %.1fx by the median, %.1fx by processor time (aim: 6x)\n",
            median[2] / median[1], cpu[2] / cpu[1]
        printf "one pair:  tesmora-check / static floor = %.2fx by the median, %.2fx by processor time (aim: at most 1.3x)\n",
            median[1] / median[5], cpu[1] / cpu[5]
        printf "%d files: msgcmp runs / one tesmora-check run = %.1fx by the median, %.1fx by processor time (aim: 50x)\n",
            files, median[4] / median[3], cpu[4] / cpu[3]
        printf "%d files: %d x the single msgcmp run / one tesmora-check run = %.1fx by the median\n",
            files, files, files * median[2] / median[3]
    }' "$work/times.csv"

if [ -n "$interleaved" ]; then
    "$interleaved" "$runs" \
        pair "$check" "$work/ref.lng" "$work/fr.lng" -- \
        msgcmp msgcmp -P "$work/fr.properties" "$work/ref.properties" -- \
        version "$check" --version -- \
        ${read_floor:+read "$work/read-floor" "$work/ref.lng" "$work/fr.lng" --} \
        ${pie_floor:+pie "$work/static-pie-floor" --} \
        floor "$floor" > "$work/interleaved.csv"
    awk -F, -v runs="$runs" '{ median[$1] = $2; cpu[$1] = $3 }
        END {
            printf "\ninterleaved, %d rounds: tesmora-check %.3f ms, msgcmp %.3f ms, static floor %.3f ms\n",
                runs, median["pair"], median["msgcmp"], median["floor"]
            printf "one pair:  msgcmp / tesmora-check = %.1fx by the median, %.1fx by processor time\n",
                median["msgcmp"] / median["pair"], cpu["msgcmp"] / cpu["pair"]
            printf "one pair:  tesmora-check / static floor = %.2fx by the median, %.2fx by processor time\n",
                median["pair"] / median["floor"], cpu["pair"] / cpu["floor"]
            printf "start:     tesmora-check --version / static floor = %.2fx by the median\n",
                median["version"] / median["floor"]
            if ("read" in median) {
                printf "reading:   read floor / static floor = %.2fx by the median; tesmora-check / read floor = %.2fx\n",
                    median["read"] / median["floor"], median["pair"] / median["read"]
            }
            if ("pie" in median) {
                printf "linking:   static-pie floor / static floor = %.2fx by the median; tesmora-check / static-pie floor = %.2fx\n",
                    median["pie"] / median["floor"], median["pair"] / median["pie"]
            }
        }' "$work/interleaved.csv"
fi
