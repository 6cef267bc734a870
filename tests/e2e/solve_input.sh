#!/usr/bin/env bash
# kelvo-solve on a small file of its own: comments and blank lines are
# skipped, a line that is no position is refused with a message (exit 1)
# while the others are solved, and a side without a move prints "--".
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
  # White cannot move but Black can: a pass, no score.
  echo "XO-------------------------------------------------------------- O"
} > "$work/input.obf"
set +e
output="$("$bin/kelvo-solve" "$work/input.obf" 2> "$work/errors")"
status=$?
set -e
expected="1 A1 +48
2 -- -3 0 0.00
3 -- ? 0 0.00"
actual="$(awk '$1 == 1 {print $1, $2, $3; next} {print}' <<< "$output")"
if [ "$actual" != "$expected" ]; then
  echo "output:"; echo "$output"; exit 1
fi
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; exit 1; }
grep -q "input.obf:4: not a position" "$work/errors" || { cat "$work/errors"; exit 1; }
"$bin/kelvo-solve" 2> /dev/null && { echo "no file accepted"; exit 1; }
"$bin/kelvo-solve" --seconds 0 "$work/input.obf" 2> /dev/null && { echo "0 seconds accepted"; exit 1; }
# With a time limit the real clock runs; a quick solve is unaffected.
head -n 3 "$work/input.obf" > "$work/one.obf"
timed="$("$bin/kelvo-solve" --seconds 5 "$work/one.obf" 2> /dev/null | awk '{print $1, $2, $3}')"
[ "$timed" = "1 A1 +48" ] || { echo "with --seconds: $timed"; exit 1; }
exit 0
