#!/usr/bin/env bash
# kelvo-solve --analysis on the first 19 FFO positions: the scores of the
# game's count (empty squares for nobody: +31 and +29 at positions 5 and
# 11), the file's own scores with --ffo-scores, a best move of the file
# every time, and the same scores with eight threads.
set -euo pipefail
bin="$1"; root="$2"
suite="$root/../shared/data/ffo/fforum-1-19.obf"
if [ ! -f "$suite" ]; then
  echo "skipped: $suite is not there" >&2
  exit 77
fi
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
mapfile -t lines < <(grep -v '^%' "$suite" | grep -v '^[[:space:]]*$')
nobody=(18 10 2 0 31 14 8 8 -8 10 29 -8 14 18 4 24 8 -2 8)
status=0
check() { # check NAME OPTIONS...: every line against its expected score
  local name="$1"; shift
  "$bin/kelvo-solve" --analysis "$@" "$suite" > "$work/$name" 2> "$work/$name.err"
  [ "$(wc -l < "$work/$name")" -eq 19 ] || { echo "$name: expected 19 lines"; cat "$work/$name"; status=1; return; }
  grep -q '^positions 19 nodes [0-9]* seconds' "$work/$name.err" || { echo "$name: no summary"; status=1; }
  local n=0
  while read -r number move score nodes seconds played; do
    local line="${lines[$n]}"
    local best; best="$(sed -E 's/^[^;]*; *[A-H][1-8]:([-+][0-9]+);.*/\1/' <<< "$line")"
    local want="$best"
    [ "$name" = nobody ] || [ "$name" = threads ] && want="${nobody[$n]}"
    if [ "$score" -ne "$want" ]; then echo "$name $number: score $score, expected $want"; status=1; fi
    local mine; mine="$(grep -oE "$move:[-+][0-9]+" <<< "$line" | head -n 1 | cut -d: -f2)"
    if [ -z "$mine" ] || [ "$mine" -ne "$best" ]; then
      echo "$name $number: $move is not among the best moves"; status=1
    fi
    [ "$nodes" -gt 0 ] || { echo "$name $number: no nodes"; status=1; }
    [ "${played%% *}" = "$move" ] || { echo "$name $number: the line starts with ${played%% *}"; status=1; }
    n=$((n + 1))
  done < "$work/$name"
}
check nobody
check ffo --ffo-scores
check threads -t 8 --tt-mib 16
exit $status
