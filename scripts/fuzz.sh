#!/usr/bin/env bash
# Runs every libFuzzer target in BIN, sharing SECONDS seconds among them, each
# from its seed corpus in fuzz/corpus/<target>; new inputs go to a scratch
# folder. Any sanitizer report or crash fails the run and is printed whole.
set -euo pipefail
bin="$1"
seconds="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
targets=("$bin"/fuzz_*)
each=$(( (seconds + ${#targets[@]} - 1) / ${#targets[@]} ))
pids=()
# The targets fuzz side by side, each for its share of the time, so that the
# run takes one share on a machine with a core for each.
for target in "${targets[@]}"; do
    name="$(basename "$target")"
    mkdir -p "$scratch/$name"
    seeds=()
    [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
    # Inputs may grow past the seeds at once (-len_control=0), far enough for
    # the 32,767 saturation of the counts and for lines longer than a block.
    "$target" -max_total_time="$each" -max_len=262144 -len_control=0 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$scratch/$name-" \
        "$scratch/$name" "${seeds[@]}" >"$scratch/$name.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    name="$(basename "${targets[$i]}")"
    log="$scratch/$name.log"
    echo "== $name for ${each}s"
    if wait "${pids[$i]}" &&
        ! grep -qE 'runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)' "$log"; then
        grep -E '^(#[0-9]+ +DONE|stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb))' "$log"
    else
        cat "$log"
        echo "== $name FAILED"
        status=1
    fi
done
exit "$status"
