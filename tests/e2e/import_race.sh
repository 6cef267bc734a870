#!/usr/bin/env bash
# Two imports and a saving game at once, 20 rounds: each import reads its
# games from a FIFO, so it is under way while the game (kelvo-script)
# saves into A00 and the other import writes. Nothing is lost: the game's
# save stays in A00, the six imported games land in six other slots, both
# imports exit 0; an import --into the slot the game filled meanwhile
# fails naming it and writes nothing.
set -euo pipefail
bin="$(cd "$1" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
cd "$work"
games="$bin/kelvo-games"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The game saves the position after F5 D6 C3 as "Ma partie" into A00.
printf '%s\n' "key Space" "key Alt+M" "type F5D6C3" "key Alt+E" "key Enter" \
  "type Ma partie" "key Enter" "type O" "key Alt+Q" "type O" > save.script
save_in_game() { "$bin/kelvo-script" < save.script > /dev/null 2>&1 || true; }

for round in $(seq 20); do
  rm -f SOLK.PAR a.fifo b.fifo a.out b.out
  "$bin/kelvo-newgames" SOLK.PAR
  mkfifo a.fifo b.fifo
  "$games" import a.fifo --format transcript --title "from a" > a.out 2>&1 & a=$!
  "$games" import b.fifo --format transcript --title "from b" > b.out 2>&1 & b=$!
  save_in_game
  [ "$(head -c 9 SOLK.PAR)" = "Ma partie" ] || fail "round $round: the game did not save A00"
  printf 'f5d6c3\nf5f6e6\nf5d6c5\n' > a.fifo & printf 'f5f4e3\nf5d6c4\nf5f6e6f4\n' > b.fifo &
  wait "$a" || fail "round $round: import a failed: $(cat a.out)"
  wait "$b" || fail "round $round: import b failed: $(cat b.out)"
  wait
  "$games" list > list.out
  [ "$(grep -c '^A00  Ma partie' list.out)" = 1 ] || fail "round $round: the game's save was lost: $(cat list.out)"
  [ "$(grep -c 'from a' list.out)" = 3 ] || fail "round $round: games of import a lost: $(cat list.out)"
  [ "$(grep -c 'from b' list.out)" = 3 ] || fail "round $round: games of import b lost: $(cat list.out)"
done

# A slot filled meanwhile counts as taken: --into it fails, naming it.
rm -f SOLK.PAR a.fifo; "$bin/kelvo-newgames" SOLK.PAR; mkfifo a.fifo
"$games" import a.fifo --format transcript --into A00 > a.out 2>&1 & a=$!
save_in_game
printf 'f5d6c3\n' > a.fifo
set +e; wait "$a"; status=$?; set -e
[ "$status" = 2 ] || fail "an import into a slot filled meanwhile: status $status: $(cat a.out)"
grep -qF "slot A00 holds a game (--force to overwrite it)" a.out || fail "$(cat a.out)"
[ "$(head -c 9 SOLK.PAR)" = "Ma partie" ] || fail "the import overwrote the game's save"
echo "passed: 20 rounds of two imports and a save, nothing lost; a slot filled meanwhile refused"
