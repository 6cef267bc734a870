#!/usr/bin/env bash
# Solves every position of an OBF file and prints a table: the position's
# number and empty squares, the move and score found, nodes, seconds and
# nodes per second, then the totals.
#
#   bench/solve.sh FILE [kelvo-solve options]      the analysis solver
#   bench/solve.sh --classic FILE                  the game's engine
#
# Options go to kelvo-solve --analysis as they are (-t N, --tt-mib M,
# --ffo-scores). KELVO_SOLVE names the kelvo-solve to run (default: the
# release build's, build/release/bin/kelvo-solve, made by `make release`).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
solve="${KELVO_SOLVE:-$root/build/release/bin/kelvo-solve}"
mode=(--analysis)
if [ "${1:-}" = "--classic" ]; then mode=(); shift; fi
[ $# -ge 1 ] || { echo "usage: bench/solve.sh [--classic] FILE [kelvo-solve options]" >&2; exit 1; }
file="$1"; shift
[ -x "$solve" ] || { echo "bench/solve.sh: $solve is not built (make release)" >&2; exit 1; }
# The empty squares of each position, in the order kelvo-solve reads them.
mapfile -t empties < <(grep -v '^[[:space:]]*%' "$file" | grep -v '^[[:space:]]*$' |
                       awk '{ print gsub(/[-.]/, "", $1) }')
"$solve" "${mode[@]}" "$@" "$file" 2> /dev/null |
  awk -v list="${empties[*]}" '
    BEGIN { split(list, empties, " ")
            printf "%4s %7s %4s %6s %14s %9s %12s\n", "#", "empties", "move", "score", "nodes", "seconds", "nodes/s" }
    { nodes += $4; seconds += $5
      printf "%4d %7d %4s %6s %14.0f %9.3f %12.0f\n", $1, empties[$1], $2, $3, $4, $5, ($5 > 0 ? $4 / $5 : 0) }
    END { printf "%4s %7s %4s %6s %14.0f %9.3f %12.0f\n", "all", "", "", "", nodes, seconds, (seconds > 0 ? nodes / seconds : 0) }'
