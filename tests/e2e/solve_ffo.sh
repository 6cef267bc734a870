#!/usr/bin/env bash
# kelvo-solve on the first 19 positions of the FFO endgame suite: every
# position reaches its known best score under the engine's convention
# (empty squares count for nobody: positions 5 and 11 end with one empty
# square, so +31 and +29 instead of the file's +32 and +30), and the move
# chosen is one of the best moves the file lists.
set -euo pipefail
bin="$1"; root="$2"
suite="$root/../shared/data/ffo/fforum-1-19.obf"
if [ ! -f "$suite" ]; then
  echo "skipped: $suite is not there" >&2
  exit 77
fi
expected=(18 10 2 0 31 14 8 8 -8 10 29 -8 14 18 4 24 8 -2 8)
output="$("$bin/kelvo-solve" "$suite")"
mapfile -t lines < <(grep -v '^%' "$suite" | grep -v '^[[:space:]]*$')
[ "$(wc -l <<< "$output")" -eq 19 ] || { echo "expected 19 lines:"; echo "$output"; exit 1; }
status=0
n=0
while read -r number move score nodes seconds; do
  want="${expected[$n]}"
  if [ "$score" = "?" ] || [ "$score" -ne "$want" ]; then
    echo "position $number: score $score, expected $want"; status=1
  fi
  # The score the file gives the chosen move must be the file's best.
  line="${lines[$n]}"
  best="$(sed -E 's/^[^;]*; *[A-H][1-8]:([-+][0-9]+);.*/\1/' <<< "$line")"
  mine="$(grep -oE "$move:[-+][0-9]+" <<< "$line" | head -n 1 | cut -d: -f2)"
  if [ -z "$mine" ] || [ "$mine" -ne "$best" ]; then
    echo "position $number: $move is not among the best moves ($line)"; status=1
  fi
  [ "$nodes" -gt 0 ] || { echo "position $number: no nodes"; status=1; }
  n=$((n + 1))
done <<< "$output"
exit $status
