#!/usr/bin/env bash
# kelvo-games on real data: every game of WTH_1977.wtb .. WTH_1980.wtb
# converts to GGF with its players' names (from WTHOR.JOU and WTHOR.TRN
# beside the file) and back to WTHOR with the same moves; a year imported
# into a games file lists under "Black - White, Tournament"; and the exact
# scores of FFO positions 1, 5 and 11 are the suite's, empty squares to the
# winner (5 and 11 end with one empty square), from the analysis solver and
# with --classic from the game engine alike; and the perfect-play byte
# that a conversion to WTHOR solves is the one the original file stores.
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

ffo="$root/../shared/data/ffo/fforum-1-19.obf"
sed -n '1p;5p;11p' "$ffo" > three.obf
"$games" import three.obf --into B00 > /dev/null
"$games" export B00-B02 --format obf --solve > solved.obf
items() { tr ' ' '\n' <<< "${1#*;}" | grep -E '^[A-H][1-8]:' | sort; }
n=0
while read -r line; do
  n=$((n + 1))
  mine="$(sed -n "${n}p" solved.obf)"
  [ "${mine%%;*}" = "${line%%;*}" ] || fail "position $n: $mine"
  [ "$(items "$mine")" = "$(items "$line")" ] || fail "position $n:"$'\n'"$mine"$'\n'"$line"
done < three.obf
[ "$n" -eq 3 ] || fail "three positions: $n"
"$games" export B00-B02 --format obf --solve --classic > classic.obf
cmp -s solved.obf classic.obf || fail "--classic:"$'\n'"$(cat classic.obf)"

# Byte 7 of a WTHOR record: Black's discs with perfect play from 24 empty
# squares on, as the original file stores them for the first two games of
# 1980.
head -n 2 1980.ggf > first.ggf
"$games" convert first.ggf first.wtb
perfect() { for i in 0 1; do od -An -tu1 -j $((16 + 68 * i + 7)) -N1 "$1"; done | tr -d ' '; }
[ "$(perfect first.wtb)" = "$(perfect "$wthor/WTH_1980.wtb")" ] ||
  fail "perfect-play bytes $(perfect first.wtb | tr '\n' ' ')of $(perfect "$wthor/WTH_1980.wtb" | tr '\n' ' ')"
exit 0
