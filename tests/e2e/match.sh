#!/usr/bin/env bash
# kelvo-match with real engines on pipes: kelvo-engine at depth 2 against
# kelvo-engine at depth 6 over the first 8 shipped openings, both colours
# (depth 6 must win clearly, and the games must read back as GGF); then
# engines that answer an illegal or unreadable move, never answer, or die
# in the middle of a game: each such game is lost by that engine with the
# reason in the table and in the GGF, and the match goes on.
set -euo pipefail
bin="$(cd "$1" && pwd)"; root="$(cd "$2" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
cd "$work"
match="$bin/kelvo-match"; engine="$bin/kelvo-engine"
fake="$root/tests/e2e/support/fake_engine.sh"
fail() { echo "FAIL: $*" >&2; [ -f out ] && cat out >&2; [ -f err ] && cat err >&2; exit 1; }
has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2"; }
# The table row of engine A or B: games wins draws losses discs.
row() { awk -v who="$1" '$1 == who { print $(NF-5), $(NF-4), $(NF-3), $(NF-2), $(NF-1) }' out; }

# Step 1. Depth 2 against depth 6.
"$match" --games 16 -o games.ggf -- "$engine" --depth 2 -- "$engine" --depth 6 > out 2> err ||
    fail "the match ended with status $?"
read -r games wins draws losses discs <<< "$(row B)"
[ "$games" = 16 ] || fail "B played $games games"
[ "$wins" -ge 12 ] || fail "depth 6 won only $wins of 16 against depth 2"
has out "forfeits: none"
has out "Elo difference B - A: +"
[ "$(wc -l < games.ggf)" -eq 16 ] || fail "games.ggf holds $(wc -l < games.ggf) games"
"$bin/kelvo-games" convert games.ggf games.txt > /dev/null 2> err || fail "kelvo-games cannot read games.ggf"
[ "$(wc -l < games.txt)" -eq 16 ] || fail "games.ggf read back as $(wc -l < games.txt) games"
grep -q 'PB\[kelvo-engine --depth 2\]PW\[kelvo-engine --depth 6\]' games.ggf || fail "names in games.ggf"
grep -qE 'W\[[A-H][1-8]/-?[0-9]+\.[0-9]{2}/[0-9]+\.[0-9]{3}\]' games.ggf || fail "no evaluations and times"
echo "depth 6 against depth 2: $wins wins, $draws draws, $losses losses, discs $discs"

# Step 2. Engines that lose by forfeit: A's bad answers every time it is
# asked, its games as Black and as White; the match goes on to the end.
for mode in illegal unreadable; do
    "$match" --games 4 -o forfeits.ggf -- "$fake" "$mode" -- "$engine" --depth 1 > out 2> err ||
        fail "$mode: the match ended with status $?"
    read -r games wins draws losses discs <<< "$(row A)"
    [ "$games $wins $draws $losses $discs" = "4 0 0 4 -256" ] || fail "$mode: A's row $games $wins $draws $losses $discs"
    [ "$(grep -c 'RE\[[-+]64:r\].*CO\[' forfeits.ggf)" -eq 4 ] || fail "$mode: RE and CO of the forfeits"
done
has out "game 1: Black (fake_engine.sh unreadable) answered"
"$match" --games 4 -- "$fake" illegal -- "$engine" --depth 1 > out 2> err
has out "game 1: Black (fake_engine.sh illegal) played A1: illegal move a1"
has out "game 2: White (fake_engine.sh illegal) played A1: illegal move a1"

# An engine that never answers loses on time (":t"), and is started again.
"$match" --games 2 --time 1 -o silent.ggf -- "$fake" silent -- "$engine" --depth 1 > out 2> err ||
    fail "silent: status $?"
has out "game 1: Black (fake_engine.sh silent) no move within 1 s"
has out "game 2: White (fake_engine.sh silent) no move within 1 s"
[ "$(grep -c 'RE\[[-+]64:t\]' silent.ggf)" -eq 2 ] || fail "silent: RE of a time loss"

# An engine that crashes after its third move: the game is lost, and the
# next one is played with the engine started anew.
"$match" --games 2 -- "$fake" dies "$engine" -- "$engine" --depth 1 > out 2> err || fail "dying: status $?"
has out "game 1: Black (fake_engine.sh dies"
has out "ended during the game (killed by signal 11"
grep -q "^game 2: .*ended during the game" out || fail "the dying engine was not started again for game 2"
echo "forfeits scored with their reasons"

# Step 3. What an engine starts ends with the match: after its end, and
# when the match is ended by a signal in the middle of a game.
alive() { local pid; for pid in $(cat "$1"); do
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = S ] && return 0; done; return 1; }
gone() { for i in $(seq 100); do alive "$1" || return 0; sleep 0.05; done; return 1; }
rm -f forked.pids
"$match" --games 2 -- "$fake" forks "$engine" "$work/forked.pids" -- "$engine" --depth 1 > out 2> err ||
    fail "forks: status $?"
[ "$(wc -l < forked.pids)" -ge 1 ] || fail "the forking engine did not start"
gone forked.pids || fail "a program an engine started outlived the match"
rm -f forked.pids
"$match" --games 5000 --depth 6 -- "$fake" forks "$engine" "$work/forked.pids" -- "$engine" > out 2> err &
matched=$!
for i in $(seq 100); do [ -s forked.pids ] && break; sleep 0.05; done
sleep 0.3; kill -TERM "$matched"; wait "$matched" || true
gone forked.pids || fail "a program an engine started outlived a match ended by SIGTERM"
echo "what the engines start ends with the match, also on SIGTERM"
