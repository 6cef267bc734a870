#!/usr/bin/env bash
# The long reliability runs (make soak):
#   run-soak.sh BIN_FOLDER KEYS JOBS KILL_ROUNDS LOG_FOLDER
# plays KEYS random keys and clicks through kelvo-soak, split over JOBS
# runs of different seeds side by side (every third on a CGA, the others
# on a VGA), then kills the saving child
# KILL_ROUNDS times (the KilledSaving test). Logs go to LOG_FOLDER.
set -uo pipefail
bin=$1 keys=$2 jobs=$3 rounds=$4 logs=$5
mkdir -p "$logs"

status=0
pids=()
for ((seed = 1; seed <= jobs; seed++)); do
    adapter=vga
    ((seed % 3 == 0)) && adapter=cga
    "$bin/kelvo-soak" --keys $(((keys + jobs - 1) / jobs)) --seed "$seed" --adapter $adapter \
        >"$logs/soak-$seed.log" 2>&1 &
    pids+=($!)
done
for ((i = 0; i < ${#pids[@]}; i++)); do
    wait "${pids[$i]}" || status=1
    head -n 2 "$logs/soak-$((i + 1)).log"
done

KELVO_KILL_ROUNDS=$rounds "$bin/test_files" --gtest_filter='KilledSaving.*' >"$logs/kill.log" 2>&1 || status=1
grep -E "kills|OK|FAILED" "$logs/kill.log"
[ $status -eq 0 ] && echo "soak: nothing broke" || echo "soak: FAILED (logs in $logs)"
exit $status
