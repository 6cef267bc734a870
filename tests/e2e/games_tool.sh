#!/usr/bin/env bash
# kelvo-games as a user meets it: its options and statuses, the games file
# listed and shown, games exported in each format (to standard output or
# replacing a file, every position of a game as OBF), imported into free or
# chosen slots, converted between formats (a komi game's tags kept), any
# file of games (WTHOR, GGF, transcripts, a games file) listed and shown,
# the database's games exported; and bad input refused with the file, line
# and column at fault while the games file stays byte for byte as it was.
set -euo pipefail
bin="$(cd "$1" && pwd)"; root="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
cd "$work"
export SOURCE_DATE_EPOCH=1700000000 # 2023-11-14 22:13:20 GMT
games="$bin/kelvo-games"
fail() { echo "FAIL: $*" >&2; [ -f out ] && cat out >&2; [ -f err ] && cat err >&2; exit 1; }
# run ARGS...: the tool's output in out and err, its status in $status.
run() { set +e; "$games" "$@" > out 2> err; status=$?; set -e; }
expect() { # expect STATUS ARGS...
  local want="$1"; shift
  run "$@"
  [ "$status" -eq "$want" ] || fail "kelvo-games $*: status $status, expected $want"
}
same() { [ "$1" = "$2" ] || fail "got:"$'\n'"$1"$'\n'"expected:"$'\n'"$2"; }
has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2"; }

# Black passes twice, after f2 and after a1; White wins 38-26.
passes=d3c3b3e3f3c5f6g2b5c6f4a5h1f5d6e7d7e6d8c4c7b7a8b6a4f8g4b4e8a3a7g5g8c2h4g3a2h3c1d1d2e1f1f7a6h6e2b8g7c8h5g6h2h7h8g1b2f2a1b1

# --- options ---------------------------------------------------------------
expect 0 --help; has out "usage: kelvo-games COMMAND"
expect 0 --version; grep -qE '^kelvo-games [0-9]+\.[0-9]+' out || fail "--version: $(cat out)"
expect 1; has err "kelvo-games: which command?"
expect 1 frobnicate; has err "kelvo-games: unknown command frobnicate"
expect 2 list --bogus; has err "kelvo-games: unknown option --bogus"
expect 1 list --force; has err "kelvo-games: --force is not an option of list"
expect 1 export A00; has err "give --format"
expect 1 show Z99; has err "no slot Z99: slots are A00 .. Y19"

# --- no games file: nothing is created without --create ----------------------
echo "$passes" > passes.txt
expect 1 list; has err "kelvo-games: SOLK.PAR: no such games file (import --create makes one)"
expect 1 import passes.txt; has err "SOLK.PAR: no such games file (--create makes one)"
[ ! -e SOLK.PAR ] || fail "SOLK.PAR was created"
expect 0 import passes.txt --create --title "Deux passes"
same "$(cat out)" "A00  Deux passes"
[ "$(stat -c %s SOLK.PAR)" -eq 56000 ] || fail "the new games file is not 500 slots"

# --- list and show ---------------------------------------------------------------
printf '1. f5 d6 2. c3 d3\n3. c4\n' > short.txt
expect 0 import short.txt --free --title "Ça va « oui » ½"
same "$(cat out)" "A01  Ça va « oui » ½"
expect 0 list
same "$(cat out)" "A00  Deux passes                          26-38  62 plies  game over
A01  Ça va « oui » ½                       6- 3   5 plies  White to move"
expect 0 list --all --file SOLK.PAR
[ "$(wc -l < out)" -eq 500 ] || fail "list --all: $(wc -l < out) lines"
has out "Y19  (empty)"
expect 0 show a01
same "$(cat out)" "A01  Ça va « oui » ½

    a b c d e f g h
  1 . . . . . . . .
  2 . . . . . . . .
  3 . . X O . . . .
  4 . . X X X . . .
  5 . . . O X X . .
  6 . . . O . . . .
  7 . . . . . . . .
  8 . . . . . . . .

Black 6, White 3: White to move

5 plies: f5d6c3d3c4

    a  b  c  d  e  f  g  h
 1  -  -  -  -  -  -  -  -
 2  -  -  -  -  -  -  -  -
 3  -  -  3  4  -  -  -  -
 4  -  -  5  O  X  -  -  -
 5  -  -  -  X  O  1  -  -
 6  -  -  -  2  -  -  -  -
 7  -  -  -  -  -  -  -  -
 8  -  -  -  -  -  -  -  -"
expect 0 show A00; has out "Black 26, White 38: White wins 38-26"
expect 2 show A05; has err "kelvo-games: slot A05: the slot is empty"

# --- export ----------------------------------------------------------------------
expect 0 export A00,A01 --format transcript
same "$(cat out)" "$passes
f5d6c3d3c4"
expect 0 export A00 --format transcript --explicit-passes; has out "b2f2paa1pab1"
expect 0 export A01 --format ggf
same "$(cat out)" "(;GM[Othello]PC[Kelvo]DT[2023-11-14 22:13:20 GMT]PB[?]PW[?]TY[8]BO[8 ---------------------------O*------*O--------------------------- *]B[F5]W[D6]B[C3]W[D3]B[C4];)"
expect 0 export A00 --format ggf; has out "W[F2]B[PA]W[A1]B[PA]W[B1];)"; has out "RE[-12]TY[8]"
expect 0 export A01 --format obf
same "$(cat out)" "------------------XO------XXX------OXX-----O-------------------- O; % Ça va « oui » ½"
expect 2 export A01 --format obf --solve
has err "slot A01: 55 empty squares; --solve solves up to 24 (--max-empties N for more)"
expect 0 export A00-A01 --format wtb --no-solve -o two.wtb
[ "$(stat -c %s two.wtb)" -eq $((16 + 2 * 68)) ] || fail "two.wtb: $(stat -c %s two.wtb) bytes"
same "$(od -An -tu1 -N16 two.wtb | tr -s ' ')" " 20 23 11 14 2 0 0 0 0 0 231 7 8 0 24 0"
expect 0 convert two.wtb back.txt
same "$(cat back.txt)" "$passes
f5d6c3d3c4"
# Standard output that cannot be written is an error, not a success.
if [ -w /dev/full ]; then
  set +e; "$games" export A01 --format ggf > /dev/full 2> err; status=$?; set -e
  [ "$status" -eq 1 ] || fail "export to a full disk: status $status"
  has err "kelvo-games: cannot write to standard output"
fi
# An export that fails leaves the output file as it was.
cp two.wtb kept.wtb
expect 2 export A00-A05 --format wtb --no-solve -o two.wtb; has err "slot A02: the slot is empty"
cmp -s two.wtb kept.wtb || fail "a failed export changed its output file"
ls two.wtb.*.tmp 2> /dev/null && fail "a failed export left its temporary file"

# --- import: slots chosen, taken slots kept ------------------------------------------
cp SOLK.PAR before.par
expect 2 import short.txt --into A00; has err "kelvo-games: slot A00 holds a game (--force to overwrite it)"
cmp -s SOLK.PAR before.par || fail "a refused import changed the games file"
expect 0 import short.txt --into A00 --force --title "Replaced"; same "$(cat out)" "A00  Replaced"
expect 0 import passes.txt short.txt; same "$(cat out)" "A02
A03"
printf 'f5\nf5d6\n' > two.txt
expect 2 import two.txt --into Y19; has err "2 games do not fit from Y19 to the last slot Y19"
expect 0 import two.txt --into Y18; same "$(cat out)" "Y18
Y19"
long="$(printf 'x%.0s' {1..50})"
expect 0 import short.txt --title "$long"
has err "short.txt: game 1: the title is cut to its first 35 characters: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\""

# --- set-up positions, other formats --------------------------------------------------
# One empty square each: Black's A1 flips B1; White cannot take A1 and
# passes, and Black's A1 ends the game.
board='-OXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOO'
passing='-OXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOX'
printf '%s X; A1:+48; %% Problem one\n%s O;\n' "$board" "$passing" > ffo.obf
expect 0 import ffo.obf --into B00; same "$(cat out)" "B00  Problem one
B01"
expect 0 export B00-B01 --format obf --solve
same "$(cat out)" "$board X; A1:+48; % Problem one
$passing O; PA:-52;"
expect 2 export B00 --format transcript
has err "slot B00: it starts from a set-up position, which a transcript cannot hold"
expect 2 export B00 --format wtb --no-solve; has err "slot B00: it starts from a set-up position, which a WTHOR file cannot hold"
expect 0 export B00 --format ggf -o setup.ggf
expect 0 import setup.ggf --into B02
# GGF keeps no title but the players' names.
expect 0 export B02 --format obf; same "$(cat out)" "$board X;"
expect 0 show B00 --file SOLK.PAR; has out "0 plies from a set-up position: "

# Names in UTF-8 become the browser's CP437.
echo '(;GM[Othello]PB[Pérez Ana]PW[Zoë]TY[8]B[F5];)' > names.ggf
expect 0 import names.ggf --into C00; same "$(cat out)" "C00  Pérez Ana - Zoë"
same "$(od -An -tx1 -N16 -j $((40 * 112)) SOLK.PAR | tr -s ' ')" \
  " 50 82 72 65 7a 20 41 6e 61 20 2d 20 5a 6f 89 00" # é 0x82, ë 0x89

# --- convert ------------------------------------------------------------------------------
expect 0 convert passes.txt p.ggf
expect 0 convert p.ggf p.wtb --no-solve
expect 0 convert p.wtb p2.txt --format transcript
same "$(cat p2.txt)" "$passes"
# A game over before 24 empty squares is its own perfect play: byte 7 is
# its final count, 64 after White's last disc went in nine moves.
echo d3c3b3d2e1d6d7e3f4 > wipe.txt
expect 0 convert wipe.txt wipe.wtb
same "$(od -An -tu1 -j 16 -N 10 wipe.wtb | tr -s ' ')" " 0 0 0 0 0 0 64 64 34 33"
expect 0 convert short.txt grid.out --format grid
expect 0 convert grid.out short.ggf; has short.ggf "B[F5]W[D6]B[C3]W[D3]B[C4];)"
expect 1 convert short.txt out.pgn; has err "cannot tell the format from out.pgn: give --format"
expect 2 convert ffo.obf ffo.txt; has err "ffo.obf: game 1: it starts from a set-up position"
[ ! -e ffo.txt ] || fail "a failed conversion left its output"

# --- any file listed and shown ------------------------------------------------------------
initial='---------------------------O*------*O---------------------------'
printf '(;GM[Othello]PC[GGS/os]DT[2003.12.15_12:33:18.MST]PB[Ann]PW[Bob]RE[+8.500]TY[8k]BO[8 %s *]KM[-0.500]B[F5]W[D6];)\n' "$initial" > komi.ggf
expect 0 list p.wtb komi.ggf passes.txt SOLK.PAR
same "$(head -n 7 out)" "p.wtb: 1 game (wtb)
#    Black  White  Tournament  Result  Plies
1                  2023        26-38   62

komi.ggf: 1 game (ggf)
#    Black  White  Tournament   Result  Plies
1    Ann    Bob    GGS/os 2003  36-28   2"
has out "passes.txt: 1 game (transcript)"
has out "SOLK.PAR: 11 games (games file)"
grep -qE '^C00  Pérez Ana +Zoë +\? +1$' out || fail "list SOLK.PAR: $(grep C00 out)"
grep -qE '^A00 +Replaced +\? +5$' out || fail "list SOLK.PAR: $(grep A00 out)"
expect 0 show komi.ggf 1
has out "komi.ggf #1  Ann - Bob, GGS/os 2003"; has out "Recorded result: 36-28 (komi -0.5)"
expect 0 show SOLK.PAR a02; sed 1d out > file.out
expect 0 show A02; sed 1d out > slot.out
cmp -s file.out slot.out || fail "show SOLK.PAR A02 differs from show A02"
expect 1 show komi.ggf 2; has err "no game 2 in komi.ggf, which holds 1 game"
expect 2 show SOLK.PAR D00; has err "SOLK.PAR: slot D00: the slot is empty"
expect 1 list nothing.ggf; has err "cannot read nothing.ggf"
printf '(;GM[Othello]B[F5];)\n(;GM[Othello]B[F4];)\n' > bad.ggf
expect 2 list bad.ggf; has out "1    "; has err "kelvo-games: bad.ggf:2:16: illegal move f4 at ply 1 (Black to move)"
# The GGF of a komi game converted keeps its tags.
expect 0 convert komi.ggf again.ggf; has again.ggf "PC[GGS/os]DT[2003.12.15_12:33:18.MST]PB[Ann]PW[Bob]RE[+8.500]TY[8k]BO[8 $initial *]KM[-0.500]B[F5]W[D6];)"

# --- every position of a game as OBF -------------------------------------------------------
# The six positions of A01's unfinished game (before each ply, and the
# last).
expect 0 export A01 --format obf --every-ply
[ "$(wc -l < out)" -eq 6 ] || fail "every ply of A01: $(cat out)"
same "$(head -n 1 out)" "$(echo "$initial" | tr '*' X) X; % Ça va « oui » ½, ply 1"
same "$(tail -n 1 out)" "------------------XO------XXX------OXX-----O-------------------- O; % Ça va « oui » ½, ply 6"
# A finished game: one position a ply, those within --max-empties solved.
expect 0 export A02 --format obf --every-ply --solve --max-empties 2
[ "$(wc -l < out)" -eq 62 ] || fail "every ply of A02: $(wc -l < out) lines"
[ "$(grep -c ':[+-][0-9]*;' out)" -eq 4 ] || fail "every ply of A02: solved $(grep -c ':[+-][0-9]*;' out)"
expect 1 export A00 --format ggf --every-ply; has err "--every-ply is for the obf format"

# --- the database -----------------------------------------------------------------------
expect 0 export --database --file "$root/data/SOLK.OVR" 1-3 --format ggf
[ "$(wc -l < out)" -eq 3 ] || fail "three database games: $(cat out)"
grep -q 'PB\[?\]' out && fail "a database game without Black's name: $(cat out)"
expect 0 export --database --file "$root/data/SOLK.OVR" 2 --format ggf -o db.ggf
expect 0 import db.ggf --into C01; grep -qE '^C01  .+ - .+, ' out || fail "database title: $(cat out)"
expect 1 export --database --file "$root/data/SOLK.OVR" 920 --format ggf
has err "no database game 920: the database holds games 1..919"

# --- the scenario's games file is what import writes --------------------------------------
# tests/scenarios/imported_game reads it in the game's own browser; the
# board the game replays to there is the one kelvo-games shows.
scenario="$root/tests/scenarios/imported_game"
mkdir scenario && cp "$scenario.files/game.ggf" scenario/
(cd scenario && "$games" import game.ggf --create > /dev/null)
cmp -s scenario/SOLK.PAR "$scenario.files/SOLK.PAR" ||
  fail "tests/scenarios/imported_game.files/SOLK.PAR is not what import writes"
expect 0 show A00 --file scenario/SOLK.PAR
same "$(sed -n '4,11p' out | cut -c5- | tr -d ' ')" \
     "$(sed -n '/^board:$/,/^----$/p' "$scenario.expected" | sed '1d;$d')"

# --- bad input: the message, status 2, and the games file untouched -------------------------------
cp SOLK.PAR before.par
wthor() { # wthor COUNT RECORDS: a WTHOR header for COUNT games, then the records' bytes
  printf '\x14\x17\x0b\x0e'; printf "\\x$(printf %02x "$1")\\x00\\x00\\x00"
  printf '\x00\x00\xcf\x07\x08\x00\x18\x00'; printf "$2"
}
record='\x00\x00\x00\x00\x00\x00\x20\x00\x38'; record+="$(printf '\\x00%.0s' {1..59})"
bo63="$(printf -- '-%.0s' {1..63})"
printf '(;GM[Othello]PB[x]B[F5]W[D6' > truncated.ggf
printf 'f5 d6 c3 d3 c4 f4 a1\n' > illegal.txt
printf '(;GM[Othello]B[F5]\nW[F5];)\n' > occupied.ggf
printf '(;GM[Othello]BO[8 %s *];)\n' "$bo63" > bo63.ggf
printf '%s Q;\n' "$board" > side.obf
printf '%s- X;\n' "$board" > 65.obf
wthor 2 "$record" > count.wtb
printf '1 2 3 4 5 6 7 8\n' > grid.txt
cases=(
  "truncated.ggf|truncated.ggf:1:28: the file ends inside W[...] of the game begun at 1:1"
  "illegal.txt|illegal.txt:1:19: illegal move a1 at ply 7 (Black to move)"
  "occupied.ggf|occupied.ggf:2:3: move f5 on an occupied square at ply 2 (White to move)"
  "bo63.ggf|bo63.ggf:1:17: BO holds 63 squares and a side to move; a board has 64 squares"
  "side.obf|side.obf:1:66: unknown side 'Q' to move (X or O)"
  "65.obf|65.obf:1:1: the board has 65 squares; a board has 64"
  "count.wtb|count.wtb: byte 84: the header counts 2 games, the file holds 1"
  "grid.txt|grid.txt:2:1: the grid ends after 1 row; it has 8"
)
for entry in "${cases[@]}"; do
  file="${entry%%|*}"; message="${entry#*|}"
  expect 2 import "$file"
  has err "kelvo-games: $message"
  cmp -s SOLK.PAR before.par || fail "importing $file changed the games file"
done
# Several files are all or nothing.
expect 2 import passes.txt illegal.txt; has err "illegal.txt:1:19:"
cmp -s SOLK.PAR before.par || fail "an import that failed in its second file wrote the first"
# A line of 10 MB of garbage is refused where it passes the limit.
head -c 10000000 /dev/zero | tr '\0' 'x' > garbage.txt
expect 2 import garbage.txt; has err "garbage.txt:1:65537: line longer than 65536 characters"
expect 2 import --format ggf garbage.txt; has err "garbage.txt:1:1: expected '(;' to begin a game, found 'x'"
cmp -s SOLK.PAR before.par || fail "garbage changed the games file"
expect 1 import no-such-file.txt; has err "cannot read no-such-file.txt"
expect 2 import /dev/null; has err "no game in /dev/null"
exit 0
