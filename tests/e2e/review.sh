#!/usr/bin/env bash
# kelvo-review on real games with real kelvo-engine workers: a finished
# game whose last 14 plies hold one known blunder (tests/review/data/
# blunder.ggf: ply 53, Black b7 for -24 where h4 keeps -14) is flagged
# there and nowhere else in its ending; every exact value and best move is
# kelvo-solve's on the same position (another move of the same score
# allowed); the plot parses as XML, names the blunder and refers to
# nothing outside itself; the annotated GGF reads back; -j 1 and -j 4 give
# the same table; a tournament's summary; bad games, an empty slot and an
# unwritable plot refused before any work; colours and the progress bar
# only on a terminal; Ctrl-C prints what is done and leaves no worker
# behind.
set -euo pipefail
bin="$(cd "$1" && pwd)"; root="$(cd "$2" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
cd "$work"
review="$bin/kelvo-review"; games="$bin/kelvo-games"
fixture="$root/tests/review/data/blunder.ggf"
fail() { echo "FAIL: $*" >&2; [ -f out ] && tail -n 30 out >&2; [ -f err ] && cat err >&2; exit 1; }
has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2"; }
# run ARGS...: the tool's output in out and err, its status in $status.
run() { set +e; "$review" "$@" > out 2> err; status=$?; set -e; }
expect() { # expect STATUS ARGS...
    local want="$1"; shift
    run "$@"
    [ "$status" -eq "$want" ] || fail "kelvo-review $*: status $status, expected $want"
}
# field NAME LINE: a field of one JSON row.
field() { sed -E "s/.*\"$1\": (\"[^\"]*\"|[^,}]*).*/\1/; s/\"//g" <<< "$2"; }

# Step 1. The blunder, in the JSON of the whole game, with the plot and
# the annotated game.
expect 0 --depth 4 -j 4 --json --plot plot.svg --annotate annotated.ggf "$fixture"
cp out review.json
[ "$(grep -c '"ply": ' review.json)" -eq 62 ] || fail "62 plies expected"
row53="$(grep '"ply": 53,' review.json)"
for pair in side=black played=b7 value=-24 best=h4 best_value=-14 loss=10 exact=true mistake=true; do
    [ "$(field "${pair%%=*}" "$row53")" = "${pair#*=}" ] || fail "ply 53: ${pair%%=*} is $(field "${pair%%=*}" "$row53")"
done
mistakes="$(grep '"mistake": true' review.json | sed -n 's/.*"ply": \([0-9]*\),.*/\1/p' | awk '$1 >= 49' | tr '\n' ' ')"
[ "$mistakes" = "53 " ] || fail "mistakes in the last 14 plies: $mistakes"
has review.json '{"ply": 57, "side": "black", "played": "pass", "value": null'
grep -q '"ply": 41,.*"exact": true' review.json || fail "20 empty squares are solved"
grep -q '"ply": 40,.*"exact": false' review.json || fail "21 empty squares are estimated"
echo "the blunder at ply 53 is found, a loss of 10"

# Step 2. The exact part against kelvo-solve: each solved position as an
# OBF line (the disc moves before it replayed by kelvo-games).
"$games" convert "$fixture" moves.txt > /dev/null
moves="$(cat moves.txt)"
disc=0; : > solved.obf; : > rows.txt
while IFS= read -r row; do
    played="$(field played "$row")"
    if [ "$(field exact "$row")" = true ]; then
        printf '%s\n' "${moves:0:$((2 * disc))}" > before.txt
        "$games" convert before.txt before.obf > /dev/null
        # After a pass the other side is to move.
        mover=X; [ "$(field side "$row")" = white ] && mover=O
        printf '%s %s;\n' "$(cut -c1-64 before.obf)" "$mover" >> solved.obf
        printf '%s\n' "$row" >> rows.txt
    fi
    [ "$played" = pass ] || disc=$((disc + 1))
done < <(grep '"ply": ' review.json)
[ "$(wc -l < rows.txt)" -eq 20 ] || fail "$(wc -l < rows.txt) solved positions, expected 20"
"$bin/kelvo-solve" solved.obf 2> /dev/null | grep -E '^[0-9]+ ' > solve.txt
[ "$(wc -l < solve.txt)" -eq 20 ] || fail "kelvo-solve answered $(wc -l < solve.txt) positions"
paste -d '\t' solve.txt rows.txt | while IFS=$'\t' read -r solved row; do
    read -r n move score _ <<< "$solved"
    move="$(tr 'A-H' 'a-h' <<< "$move")"; score="${score#+}"
    [ "$(field best_value "$row")" = "$score" ] || fail "position $n: best value $(field best_value "$row"), kelvo-solve $score"
    [ "$(field best "$row")" = "$move" ] && continue
    grep -qF "\"$move\": $score," <<< "$row" || grep -qF "\"$move\": $score}" <<< "$row" ||
        fail "position $n: kelvo-solve's $move $score is not among the best: $row"
done
echo "20 exact values and best moves agree with kelvo-solve"

# Step 3. The plot and the annotated game.
# (Where its points and labels go is tests/review/plot_test.cpp's.)
if command -v xmllint > /dev/null; then
    xmllint --noout plot.svg || fail "plot.svg is not well-formed XML"
    [ "$(xmllint --xpath 'string(//*[local-name()="title"])' plot.svg)" = "Black - White" ] ||
        fail "plot.svg has not the game's title"
    echo "plot.svg is XML"
else
    echo "xmllint is not installed: plot.svg not parsed as XML"
fi
grep -q "Black's mistakes: .*53 b7 −10" plot.svg || fail "the blunder is not named in the plot"
# Self-contained: every reference is to the document's own shapes.
grep -o 'href="[^"]*"' plot.svg | grep -qv 'href="#' && fail "plot.svg refers outside itself"
grep -qF 'B[B7/-24.00]W[A8/+24.00]' annotated.ggf || fail "annotated.ggf lacks the values"
"$games" convert annotated.ggf back.txt > /dev/null || fail "annotated.ggf does not read back"
cmp -s back.txt moves.txt || fail "annotated.ggf holds other moves"
expect 0 --depth 2 --plot plot.png --exact-from 20 -j 4 "$(head -c 100 moves.txt)"
[ "$(head -c 8 plot.png | od -An -c | tr -d ' ')" = '211PNG\r\n032\n' ] || fail "plot.png is no PNG"

# Step 4. The same table whatever the number of workers: an opening (the
# midgame search) and the fixture's end from its position at 14 empty
# squares (the solver).

head -c 72 moves.txt > opening.txt
printf '%s\n' "${moves:0:92}" > start46.txt
"$games" convert start46.txt start46.obf > /dev/null
board="$(cut -c1-64 start46.obf | tr 'X-' '*-')"; side="$(cut -c66 start46.obf | tr 'X' '*')"
end_moves="$(grep -oE '[BW]\[[A-Z0-9]{2}\]' "$fixture" | tail -n +47 | tr -d '\n')"
printf '(;GM[Othello]PC[Kelvo]PB[Black]PW[White]TY[8]BO[8 %s %s]%s;)\n' "$board" "$side" "$end_moves" > end14.ggf
for input in opening.txt end14.ggf; do
    expect 0 --depth 6 -j 1 "$input"; cp out one.txt
    expect 0 --depth 6 -j 4 "$input"; cp out four.txt
    cmp -s one.txt four.txt || { diff one.txt four.txt >&2; fail "$input: -j 1 and -j 4 differ"; }
done
grep -q 'exact' one.txt || fail "end14.ggf was not solved"
echo "-j 1 and -j 4 give the same tables"

# Step 5. A tournament's summary: one line a game and the total.
cat end14.ggf end14.ggf > two.ggf
expect 0 --summary --depth 2 two.ggf
[ "$(grep -c '^two.ggf #[12]  Black - White' out)" -eq 2 ] || fail "one summary line a game"
has out "first mistake: ply 7 Black b7 (10, best h4)"
has out "total: 2 games, loss black 20.00 (2 mistakes)"

# Step 6. Bad input, before any work.
expect 2 f5d6c3a1
has err "kelvo-review: the move list: column 7:"
printf 'f5d6c3\nf5d6a1\n' > bad.txt
expect 2 --summary bad.txt
grep -q '^kelvo-review: bad.txt:2:5: ' err || fail "a bad move is named by FILE:LINE:COLUMN: $(cat err)"
"$bin/kelvo-newgames" SOLK.PAR
expect 2 A03
has err "kelvo-review: SOLK.PAR: slot A03 is empty"
"$games" import --file SOLK.PAR --into A03 "$fixture" > /dev/null
expect 0 A03 --depth 2 --no-color
has out "  53  Black  b7"
expect 1 --plot no/such/folder/plot.svg "$fixture"
has err "kelvo-review: cannot write the plot no/such/folder/plot.svg"
[ ! -s out ] || fail "an unwritable plot: work was done"
expect 1 no-such-file.ggf
expect 2 --depth 0 "$fixture"
has err "usage: kelvo-review"
[ "$(grep -c $'\x1b' out)" -eq 0 ] || fail "colours on a pipe"
echo "bad games, an empty slot and unwritable outputs are refused"

# Step 7. On a terminal: colours in the table, the progress bar on the
# error output once the work takes a second.
script -qec "'$review' --depth 8 -j 2 '$fixture'" /dev/null > tty.txt < /dev/null
grep -q $'\x1b\\[1;31m  53  Black  b7' tty.txt || fail "no colour for the mistake on a terminal"
grep -qE '\] [0-9]+/[0-9]+ positions, 0:0[1-9] elapsed' tty.txt || fail "no progress bar on a terminal"
echo "colours and progress on a terminal"

# Step 8. Ctrl-C: the workers end, what is done is printed, status 130.
set +e
"$review" --depth 18 -j 2 "$fixture" > out 2> err &
pid=$!
sleep 3
kill -INT "$pid"
wait "$pid"; status=$?
set -e
[ "$status" -eq 130 ] || fail "interrupted: status $status"
has out "(not analysed)"
grep -q "^interrupted: [0-9]* of 60 moves analysed" out || fail "no count of what was done"
has err "interrupted"
sleep 1
if pgrep -f -- "kelvo-engine --no-book --depth 18 " > /dev/null; then fail "workers left behind"; fi
echo "Ctrl-C ends the workers and prints what was done"
