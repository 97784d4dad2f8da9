#!/usr/bin/env bash
# Runs every libFuzzer target in BIN for SECONDS seconds each, starting from the
# seed corpus in fuzz/corpus/<target>; new inputs go to a scratch folder.
set -euo pipefail
bin="$1"
seconds="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in "$bin"/fuzz_*; do
    name="$(basename "$target")"
    mkdir -p "$scratch/$name"
    seeds=()
    [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
    echo "== $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$scratch/$name" "${seeds[@]}" 2>&1 | tail -n 12
    test "${PIPESTATUS[0]}" -eq 0
done
