#!/usr/bin/env bash
# kelvo-solve --analysis on a small file of its own: comments and blank
# lines skipped, a line that is no position refused with its line and
# column (exit 1) while the others are solved, passes and finished games
# scored, a stop after --seconds, and options it refuses.
set -euo pipefail
bin="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
{
  echo "% a comment"
  echo ""
  # 1 empty square, Black to move: A1 flips B1.
  echo "-OXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOO X; A1:+48;"
  echo "this is not a position"
  # White has no disc and no move; nobody can move: Black leads by 3.
  echo "XXX------------------------------------------------------------- O"
  # White cannot move; after the pass Black takes the last white disc.
  echo "XO-------------------------------------------------------------- O"
  echo "-OXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOO X; A1+48;"
} > "$work/input.obf"
set +e
"$bin/kelvo-solve" --analysis "$work/input.obf" > "$work/out" 2> "$work/errors"
status=$?
set -e
expected="1 A1 +48 A1
2 -- -3
3 -- -3 -- C1"
actual="$(awk '{ line = $1 " " $2 " " $3; for (i = 6; i <= NF; ++i) line = line " " $i; print line }' "$work/out")"
[ "$actual" = "$expected" ] || { echo "output:"; cat "$work/out"; exit 1; }
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; exit 1; }
grep -q "input.obf:4:1: not a square of a board" "$work/errors" || { cat "$work/errors"; exit 1; }
grep -q "input.obf:7:71: expected ':'" "$work/errors" || { cat "$work/errors"; exit 1; }
# Empty squares to the winner: Black's 3 discs and the 61 empty squares.
ffo="$("$bin/kelvo-solve" --analysis --ffo-scores -t 2 --tt-mib 1 "$work/input.obf" 2> /dev/null | sed -n 2p | cut -d' ' -f3)" || true
[ "$ffo" = "-64" ] || { echo "with --ffo-scores: $ffo"; exit 1; }
# The start of a game cannot be solved in a second: stopped, no score.
echo "---------------------------OX------XO--------------------------- X" > "$work/start.obf"
stopped="$("$bin/kelvo-solve" --analysis --seconds 1 "$work/start.obf" 2> /dev/null | cut -d' ' -f3)"
[ "$stopped" = "?" ] || { echo "after --seconds 1: $stopped"; exit 1; }
# Bad numbers, and the solver's options without --analysis.
for refused in "--analysis -t 0" "--analysis -t x" "--analysis --tt-mib 0" "--ffo-scores" "-t 2"; do
  # shellcheck disable=SC2086
  if "$bin/kelvo-solve" $refused "$work/input.obf" > /dev/null 2>&1; then
    echo "accepted: $refused"; exit 1
  fi
done
"$bin/kelvo-solve" --analysis 2> /dev/null && { echo "no file accepted"; exit 1; }
"$bin/kelvo-solve" --analysis "$work/missing.obf" 2> "$work/missing" && { echo "missing file accepted"; exit 1; }
grep -q "cannot read" "$work/missing" || { cat "$work/missing"; exit 1; }
exit 0
