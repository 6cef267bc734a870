#!/usr/bin/env bash
# kelvo-games on real tournament games: every game of WTH_1977.wtb ..
# WTH_1980.wtb converts to GGF with its players' names (from WTHOR.JOU and
# WTHOR.TRN beside the file) and back to WTHOR with the same moves, and a
# year imported into a games file lists under "Black - White, Tournament".
set -euo pipefail
bin="$(cd "$1" && pwd)"; root="$2"
wthor="$root/../shared/data/wthor"
if [ ! -f "$wthor/WTH_1977.wtb" ]; then
  echo "skipped: $wthor is not there" >&2
  exit 77
fi
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
cd "$work"
games="$bin/kelvo-games"
fail() { echo "FAIL: $*" >&2; exit 1; }

for year in 1977 1978 1979 1980; do
  "$games" convert "$wthor/WTH_$year.wtb" "$year.ggf"
  count=$(od -An -tu4 -j4 -N4 "$wthor/WTH_$year.wtb" | tr -d ' ')
  [ "$(wc -l < "$year.ggf")" -eq "$count" ] || fail "$year: $(wc -l < "$year.ggf") games of $count"
  "$games" convert "$year.ggf" "$year.wtb" --no-solve
  "$games" convert "$wthor/WTH_$year.wtb" "$year.original.txt"
  "$games" convert "$year.wtb" "$year.back.txt"
  cmp -s "$year.original.txt" "$year.back.txt" || fail "$year: the moves changed on the way"
done
head -n 1 1977.ggf | grep -qF 'DT[1977]PB[Inoue Hiroshi]PW[Heiberg Thomas]RE[4]' ||
  fail "1977 game 1: $(head -n 1 1977.ggf)"

"$games" import --create "$wthor/WTH_1977.wtb" > imported 2> warnings
[ "$(wc -l < imported)" -eq 12 ] || fail "12 games imported: $(cat imported)"
"$games" list | head -n 1 | grep -qF 'A00  Inoue Hiroshi - Heiberg Thomas, Wor  34-30  62 plies  game over' ||
  fail "list: $("$games" list | head -n 1)"
grep -qF 'game 1: the title is cut to its first 35 characters' warnings || fail "$(cat warnings)"
exit 0
