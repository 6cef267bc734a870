#!/usr/bin/env bash
# kelvo-batch on a Slurm cluster of one node on this machine:
#
#   scripts/cluster-check.sh BIN     (make cluster-check: BIN is the release build's)
#
# The cluster (scripts/local-slurm.sh: munged, slurmctld and slurmd as
# root, their own sockets, ports and folders) runs a small review and a
# small solve through `kelvo-batch slurm`, each compared with the same work
# run on this machine alone (the solve's lines without their SECONDS,
# which are timings); a part that fails once is submitted again, one that
# always fails is reported. The daemons are stopped and the folder removed
# on every way out. Not root, or Slurm missing or not starting: skipped
# (exit 77) with the reason.
set -euo pipefail
bin="$(cd "$1" && pwd)"
skip() { echo "cluster check skipped: $*"; exit 77; }

# shellcheck source=local-slurm.sh
source "$(dirname "$0")/local-slurm.sh"
slurm_start
log() { echo "cluster check: $* ($SECONDS s)"; }
log "munged, slurmctld (port $slurm_controller_port) and slurmd (port $slurm_node_port) up: one node of $slurm_cpus processors"

# Step 1. The inputs, made by the tools: games of two engines stopped 40
# plies in, and the positions 14 empty squares before their ends.
work="$slurm_work"
mkdir "$work/run"
cd "$work/run"
fail() { echo "cluster check: FAIL: $*" >&2; exit 1; }
"$bin/kelvo-match" --games 6 -o full.ggf -- "$bin/kelvo-engine" --depth 1 -- "$bin/kelvo-engine" --depth 3 > /dev/null
"$bin/kelvo-games" convert full.ggf full.txt > /dev/null
cut -c1-80 full.txt > opening.txt
"$bin/kelvo-games" convert opening.txt games.ggf > /dev/null
cut -c1-92 full.txt > late.txt
"$bin/kelvo-games" convert late.txt positions.obf > /dev/null

# Step 2. The review and the solve, on Slurm and on this machine.
batch() { # batch NAME ARGS...: kelvo-batch slurm ARGS, its output in NAME.out and NAME.err
    local name="$1" status=0
    shift
    "$bin/kelvo-batch" slurm "$@" > "$name.out" 2> "$name.err" || status=$?
    return $status
}
batch review review games.ggf -o review.txt --parts 4 --cpus 1 -- --depth 2 ||
    fail "kelvo-batch slurm review: $(cat review.err)"
"$bin/kelvo-review" --summary --depth 2 -j 4 games.ggf > review.one
cmp -s review.one review.txt || { diff review.one review.txt >&2; fail "the review differs from one run's"; }
grep -qx "kelvo-batch: the result is in $work/run/review.txt" review.out || fail "no result line: $(cat review.out)"
log "review of $(grep -c '^games.ggf #' review.txt) games in 4 parts: the same as one run, byte for byte"

batch solve solve positions.obf -o solve.txt --parts 3 --cpus 1 || fail "kelvo-batch slurm solve: $(cat solve.err)"
"$bin/kelvo-solve" --analysis positions.obf > solve.one 2> /dev/null
timeless() { cut -d' ' -f1-4,6- "$1"; }
cmp -s <(timeless solve.one) <(timeless solve.txt) || { diff solve.one solve.txt >&2; fail "the solve differs from one run's"; }
log "solve of $(wc -l < solve.txt) positions in 3 parts: the same lines as one run (their seconds aside)"

# Step 3. A part that fails once, then always: kelvo-batch beside a
# kelvo-review that fails for part 2 (once, then every time).
mkdir flaky
cp "$bin/kelvo-batch" flaky/
for tool in kelvo-engine kelvo-solve kelvo-games; do ln -s "$bin/$tool" flaky/; done
cat > flaky/kelvo-review <<FLAKY
#!/bin/bash
case " \$* " in *" --shard 2/4 "*)
    if [ -e "$work/run/always" ] || mkdir "$work/run/failed-once" 2> /dev/null; then
        echo "part 2 fails on purpose" >&2; exit 3
    fi ;;
esac
exec "$bin/kelvo-review" "\$@"
FLAKY
chmod +x flaky/kelvo-review
"$work/run/flaky/kelvo-batch" slurm review games.ggf -o retried.txt --parts 4 -- --depth 2 \
    > retried.out 2> retried.err || fail "a part failing once: $(cat retried.err)"
grep -q "part 2 of 4 made no part file: submitted again" retried.err || fail "no resubmission: $(cat retried.err)"
cmp -s review.one retried.txt || fail "the resubmitted review differs"
touch always
status=0
"$work/run/flaky/kelvo-batch" slurm review games.ggf -o failed.txt --parts 4 -- --depth 2 \
    > failed.out 2> failed.err || status=$?
[ "$status" -eq 1 ] || fail "a part failing always: status $status"
grep -q "part 2 of 4 failed twice" failed.err && grep -q "part 2 fails on purpose" failed.err ||
    fail "the failure is not reported: $(cat failed.err)"
[ ! -e failed.txt ] || fail "a failed run wrote its output"
log "a part failing once is submitted again; failing twice, it is reported with its log"
log "ok"
