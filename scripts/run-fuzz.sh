#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time:
#   run-fuzz.sh FUZZER SEED_CORPUS WORK_FOLDER LONGEST_INPUT [DICTIONARY [MORE_SEEDS...]]
# FUZZ_SECONDS (default 20) bounds the run. The committed seed corpus is only
# read; new inputs go to WORK_FOLDER/corpus, a crash to WORK_FOLDER/crash-*.
# The last lines of the log (executions, coverage) are kept in
# WORK_FOLDER/summary. Exits non-zero when the fuzzer found something.
set -uo pipefail

fuzzer=$1 seeds=$2 work=$3 longest=$4 dictionary=${5:-}
shift 5 2>/dev/null || shift $#
more=("$@")
seconds=${FUZZ_SECONDS:-20}

mkdir -p "$work/corpus"
work=$(cd "$work" && pwd)
seeds=$(cd "$seeds" && pwd)
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$longest"
         -print_final_stats=1 -artifact_prefix="$work/")
[ -n "$dictionary" ] && options+=(-dict="$dictionary")

"$fuzzer" "${options[@]}" "$work/corpus" "$seeds" "${more[@]}" >"$work/log" 2>&1
status=$?
grep -E '^stat::|^Done|^#[0-9]+.*DONE' "$work/log" >"$work/summary" || true
if [ $status -ne 0 ]; then
    tail -n 60 "$work/log"
    echo "fuzzer $(basename "$fuzzer") failed (status $status); input kept in $work" >&2
    exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/summary")
echo "$(basename "$fuzzer"): ${runs:-?} executions in ${seconds} s, nothing found"
