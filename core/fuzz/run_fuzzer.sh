#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time from its seed corpus; a
# finding fails the run and is left in FINDINGS-DIR (add it to the corpus
# once it is fixed):
#   run_fuzzer.sh FUZZER CORPUS-DIR FINDINGS-DIR SECONDS
set -euo pipefail
fuzzer=$1 corpus=$2 findings=$3 seconds=$4
[[ -x $fuzzer ]] || { echo "FAIL: $fuzzer is not built; build the fuzz preset first" >&2; exit 1; }
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
target=$(basename "$fuzzer")
echo "== $target for ${seconds}s"
status=0
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$target-" \
    "$scratch" "$corpus" >"$scratch/log" 2>&1 || status=$?
grep -E '^(stat::number_of_executed_units|stat::new_units_added)|^Done' "$scratch/log" || true
if ((status != 0)); then
    tail -n 40 "$scratch/log"
    echo "FAIL: $target found a failing input (see $findings)" >&2
    exit 1
fi
