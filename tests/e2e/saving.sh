#!/usr/bin/env bash
# Saving in the real program, in tmux with no display reachable:
#   - SIGTERM during a save ends the program once the save is done: the
#     games file is locked by another process when the game is written, so
#     the save waits; SIGTERM comes meanwhile; the program must still be
#     there, finish the save when the lock is free and then end in order
#     (status 0) with the slot written and nothing left beside the file;
#   - "Sauve la configuration" in such a terminal session records 1 as the
#     screen mode, not 0: the display's absence was no choice of the user's,
#     and a later start on the desktop must open its window.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
export LC_ALL=C.UTF-8
for tool in tmux flock; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
[ -x "$bin/kelvo" ] || { echo "no kelvo in $bin: skipped"; exit 77; }

socket="kelvo-saving-$$"
# shellcheck source=support/tmux.sh
source "$(dirname "$0")/support/tmux.sh"
# shellcheck source=support/kelvo_pane.sh
source "$(dirname "$0")/support/kelvo_pane.sh"

# SIGTERM while a save waits for another process's lock.
"$bin/kelvo-newgames" "$work/SOLK.PAR"
start_kelvo
tmux_ send-keys -t kelvo M-e
wait_for "A00"
tmux_ send-keys -t kelvo Enter
wait_for "Titre"
tmux_ send-keys -t kelvo "held" Enter
wait_for "Ecrire la partie ?"
flock "$work/SOLK.PAR" sleep 3 &
holder=$!
sleep 0.5
tmux_ send-keys -t kelvo O
sleep 0.5
kill -TERM "$pid"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "SIGTERM ended kelvo before its save was done"
wait "$holder"
wait_ended 20
[ "$status" = 0 ] || fail "SIGTERM during a save: exit status $status"
[ "$(head -c 4 "$work/SOLK.PAR")" = held ] || fail "the slot was not written: $(head -c 36 "$work/SOLK.PAR" | od -c | head -n 2)"
leftovers="$(cd "$work" && ls -d SOLK.PAR.* 2>/dev/null || true)"
[ -z "$leftovers" ] || fail "left beside the games file: $leftovers"
echo "SIGTERM during a save: the save finished, then an orderly end"

# The configuration saved without a display.
start_kelvo
tmux_ send-keys -t kelvo M-c
wait_for "Kelvo - Configuration"
tmux_ send-keys -t kelvo S
wait_for "Sauve la configuration ?"
tmux_ send-keys -t kelvo O
for i in $(seq 50); do [ -s "$work/SOLK.CFG" ] && break; sleep 0.1; done
byte="$(od -An -tu1 -j7 -N1 "$work/SOLK.CFG" | tr -d ' ')"
[ "$byte" = 1 ] || fail "the screen mode saved without a display is $byte, not 1"
kill -TERM "$pid"
wait_ended
echo "configuration saved without a display: screen mode 1"
echo "saving: ok"
