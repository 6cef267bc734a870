#!/usr/bin/env bash
# Every output a tool writes follows one rule: kelvo-games convert and
# export -o, kelvo-engine --log, kelvo-match -o, kelvo-review --annotate and
# --plot each refuse a symbolic link that another user planted in a shared
# (sticky) folder -- as root, and as a user -- a file nobody may write, a
# FIFO (at once: nothing waits for a reader), and the games file the tool
# uses; the file behind stays as it was. As root, a data folder reached
# through another user's link is refused and nothing is made in it.
# Without root only the parts of one user run; the rest is skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"; root="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
other=""
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
  other=nobody
fi
as_other() { setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- "$@"; }

# The inputs every command reads, readable by both users.
cd "$work"
cp "$root/tests/review/data/blunder.ggf" game.txt
"$bin/kelvo-newgames" SOLK.PAR
"$bin/kelvo-games" import game.txt --title "the game" > /dev/null
chmod 644 SOLK.PAR game.txt

# output NAME OUT: the command writing to OUT, run in $work.
output() {
  case "$1" in
    convert) "$bin/kelvo-games" convert game.txt "$2" --format transcript ;;
    export) "$bin/kelvo-games" export A00 --format ggf -o "$2" ;;
    log) echo quit | "$bin/kelvo-engine" --log "$2" ;;
    match) "$bin/kelvo-match" --games 1 --depth 1 -o "$2" \
             -- "$bin/kelvo-engine" --depth 1 -- "$bin/kelvo-engine" --depth 1 ;;
    annotate) "$bin/kelvo-review" --depth 1 --annotate "$2" A00 ;;
    plot) "$bin/kelvo-review" --depth 1 --plot "$2" A00 ;;
  esac
}
outputs="convert export log match annotate plot"

# refused WHO NAME OUT WORD: the output refused within 20 s, saying WORD.
refused() {
  local who="$1" name="$2" out="$3" word="$4" status=0
  if [ "$who" = other ]; then
    timeout 20 setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- \
      bash -c "$(declare -f output); bin='$bin'; output $name '$out'" > out.txt 2> err.txt || status=$?
  else
    timeout 20 bash -c "$(declare -f output); bin='$bin'; output $name '$out'" > out.txt 2> err.txt || status=$?
  fi
  [ "$status" != 124 ] || fail "$name to $out ($who): it waited"
  [ "$status" != 0 ] || fail "$name to $out ($who): written"
  grep -qF -- "$word" err.txt || fail "$name to $out ($who): $(cat err.txt)"
}

# --- as the user running: a read-only file, a FIFO, the games file -----------------
for name in $outputs; do
  echo "kept" > readonly.out; chmod 444 readonly.out
  refused self "$name" readonly.out "read-only"
  [ "$(cat readonly.out)" = kept ] || fail "$name replaced a read-only file"
  rm -f fifo.out; mkfifo fifo.out
  refused self "$name" fifo.out "a FIFO, not a file"
done
cp SOLK.PAR before.par
for name in export annotate; do
  refused self "$name" SOLK.PAR "the games file in use"
  cmp -s SOLK.PAR before.par || fail "$name replaced the games file"
done
echo "one user: read-only files, FIFOs and the games file refused by every output"

[ -n "$other" ] || { echo "skipped: another user's links need root and the user nobody"; exit 0; }

# --- another user's links in a sticky folder ------------------------------------
mkdir shared; chmod 1777 shared
echo "root's file" > victim.txt
mkdir nobodys; chown nobody nobodys
as_other bash -c "echo \"nobody's file\" > '$work/nobodys/victim.txt'"
for name in $outputs; do
  # Root, and nobody's link to root's file.
  rm -f shared/link; as_other ln -s "$work/victim.txt" shared/link
  refused self "$name" shared/link "a symbolic link that another user owns"
  [ "$(cat victim.txt)" = "root's file" ] || fail "$name as root wrote through nobody's link"
  # Root, and its own link to nobody's file.
  rm -f shared/link; ln -s "$work/nobodys/victim.txt" shared/link
  refused self "$name" shared/link "a symbolic link to another user's file"
  # Nobody, and root's link to nobody's own file.
  refused other "$name" shared/link "a symbolic link that another user owns"
  [ "$(cat nobodys/victim.txt)" = "nobody's file" ] || fail "$name wrote through a foreign link"
done
echo "two users: every output refuses the other user's links, as root and as a user"

# --- a data folder through another user's link -------------------------------------
mkdir nobodys/kelvo; chown nobody nobodys/kelvo
rm -f shared/data; as_other ln -s "$work/nobodys/kelvo" shared/data
# kelvo in a terminal of its own, as a user starts it.
in_terminal() { TERM=xterm timeout 20 script -qec "$bin/kelvo --data-dir $1" /dev/null < /dev/null; }
for folder in "$work/shared/data" "$work/nobodys/kelvo"; do
  status=0; in_terminal "$folder" > out.txt 2>&1 || status=$?
  [ "$status" = 1 ] || fail "kelvo --data-dir $folder: status $status: $(cat out.txt)"
  grep -qF "another user" out.txt || fail "$(cat out.txt)"
  [ -z "$(ls -A nobodys/kelvo)" ] || fail "files made in nobody's folder: $(ls nobodys/kelvo)"
done
echo "root: a data folder of another user's, or through another user's link, refused"
