#!/usr/bin/env bash
# The speed of two builds of the engine, measured so that a busy machine
# does not decide it: kelvo-bench and kelvo-solve (on FFO 1-19, when
# ../shared is there) of each build run in turn on one pinned core, ROUNDS
# times, and the best and the median nodes/s of each are printed. Both
# builds must search the same nodes: every round compares kelvo-bench's
# node count and kelvo-solve's move, score and nodes for each position.
#
#   scripts/compare-speed.sh BEFORE_BIN AFTER_BIN [ROUNDS] [CORE]
#
# BEFORE_BIN and AFTER_BIN are folders holding kelvo-bench and kelvo-solve
# of release builds (ROUNDS 8, CORE 2 unless given).
set -euo pipefail

usage() {
  echo "usage: compare-speed.sh BEFORE_BIN AFTER_BIN [ROUNDS] [CORE]" >&2
  exit 1
}
[ $# -ge 2 ] && [ $# -le 4 ] || usage
before="$1"; after="$2"; rounds="${3:-8}"; core="${4:-2}"
for bin in "$before" "$after"; do
  for tool in kelvo-bench kelvo-solve; do
    [ -x "$bin/$tool" ] || { echo "compare-speed: $bin/$tool is not there" >&2; exit 1; }
  done
done
root="$(cd "$(dirname "$0")/.." && pwd)"
suite="$root/../shared/data/ffo/fforum-1-19.obf"
[ -f "$suite" ] || { echo "compare-speed: $suite is not there: kelvo-bench only" >&2; suite=""; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Step 1. The runs, before and after in turn; each nodes/s on a line of its
# own file.
for round in $(seq "$rounds"); do
  for side in before after; do
    bin="${!side}"
    last="$(taskset -c "$core" "$bin/kelvo-bench" | tail -n 1)"
    awk '{print $2}' <<< "$last" > "$work/$side.bench-nodes"
    awk '{print $4}' <<< "$last" >> "$work/$side.bench"
    if [ -n "$suite" ]; then
      taskset -c "$core" "$bin/kelvo-solve" "$suite" 2> "$work/$side.summary" > "$work/$side.solve"
      awk '{print $NF}' "$work/$side.summary" >> "$work/$side.solve-nps"
      cut -d' ' -f1-4 "$work/$side.solve" > "$work/$side.solve-nodes"
    fi
  done
  # Step 2. The same nodes, or the figures mean nothing.
  if ! cmp -s "$work/before.bench-nodes" "$work/after.bench-nodes"; then
    echo "compare-speed: kelvo-bench searched $(cat "$work/before.bench-nodes") nodes before" \
         "and $(cat "$work/after.bench-nodes") after" >&2
    exit 2
  fi
  if [ -n "$suite" ] && ! cmp -s "$work/before.solve-nodes" "$work/after.solve-nodes"; then
    echo "compare-speed: kelvo-solve differs (position, move, score, nodes):" >&2
    diff "$work/before.solve-nodes" "$work/after.solve-nodes" >&2 || true
    exit 2
  fi
done

# Step 3. Best and median of each.
figures() {
  sort -n "$1" | awk '{v[NR] = $1} END {printf "best %.2f M, median %.2f M", v[NR] / 1e6, v[int((NR + 1) / 2)] / 1e6}'
}
echo "$rounds rounds on core $core, nodes/s:"
for side in before after; do
  line="$side: kelvo-bench $(figures "$work/$side.bench")"
  [ -n "$suite" ] && line="$line; kelvo-solve FFO 1-19 $(figures "$work/$side.solve-nps")"
  echo "$line"
done
