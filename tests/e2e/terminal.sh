#!/usr/bin/env bash
# The real kelvo in a terminal, as a user meets it: started from a shell in
# tmux with LANG unset, the identity screen, a key, the main screen drawn
# with box characters, a move played and a refused one, an idle program
# that uses no CPU, and Ctrl-C giving back a sane terminal and the prompt.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
# The checks themselves read UTF-8 (the board's box characters); kelvo and
# tmux's server are started without any locale below.
export LC_ALL=C.UTF-8
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

socket="kelvo-e2e-$$"
# shellcheck source=support/tmux.sh
source "$(dirname "$0")/support/tmux.sh"

# A plain shell in an 80 x 25 pane; tmux itself speaks UTF-8 (-u) so that
# the capture shows what kelvo drew, while kelvo gets no locale at all.
env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE \
    tmux -L "$socket" -f /dev/null -u new-session -d -s kelvo -x 80 -y 25 \
    "env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE PS1='prompt\$ ' bash --norc --noprofile"
tmux_ set-option -t kelvo status off >/dev/null
sleep 0.3
tmux_ send-keys -t kelvo "cd '$work' && stty -g > stty.before && echo ready-\$((40 + 2))" Enter
wait_for "ready-42" 10
tmux_ send-keys -t kelvo "'$bin/kelvo'; echo \"exit=\$?\"; stty -g > stty.after" Enter

# The identity screen, then the main screen after one key.
wait_for "Nom du programme : KELVO"
tmux_ send-keys -t kelvo Space
wait_for "KELVO  version 2,0"
screen_ | grep -qF "┌───┬───┬" || fail "the board frame is not drawn with box characters"
screen_ | grep -qF "<P=passe>" || fail "no pass prompt"
screen_ | grep -qF "Votre coup :" || fail "no move prompt"

# Idle: the program waits for a key without spinning. An idle minute must
# cost well under a second of processor time; measure six seconds.
pane_pid="$(tmux_ display-message -p -t kelvo '#{pane_pid}')"
kelvo_pid="$(pgrep -P "$pane_pid" -x kelvo | head -n 1)" || true
[ -n "$kelvo_pid" ] || fail "no kelvo process under the shell"
ticks() { awk '{ print $14 + $15 }' "/proc/$kelvo_pid/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks)"
sleep 6
after="$(ticks)"
used=$((after - before))
# 6 s of a minute: a tenth of a second at most.
if ((used * 10 > hz)); then fail "idle kelvo used $used ticks (of $hz a second) in 6 s"; fi

# A refused move: A1 is not legal for Black at the start. Nothing changes.
row7_before="$(screen_ | sed -n 7p)"
tmux_ send-keys -t kelvo a 1
sleep 0.5
screen_ | grep -qF " 0 coups" || fail "a refused move was counted"
[ "$(screen_ | sed -n 7p)" = "$row7_before" ] || fail "a refused move changed row 7"

# A move: F5 by letter and digit. Black's disc stands on F5 (row 15,
# columns 25..27) and the program answers with its move.
tmux_ send-keys -t kelvo f 5
wait_for " 2 coups" 60
row15="$(screen_ | sed -n 15p)"
[ "${row15:24:3}" = "░░░" ] || fail "no black disc on F5: '$row15'"

# Ctrl-C: an orderly end, the shell's prompt back, the terminal as before.
tmux_ send-keys -t kelvo C-c
wait_for "exit=0" 10
tmux_ send-keys -t kelvo "echo alive-\$((6 * 7))" Enter
wait_for "alive-42" 10
screen_ | grep -qF "Votre coup" && fail "the program's screen is still shown (alternate screen not left)"
for i in $(seq 50); do [ -s "$work/stty.after" ] && break; sleep 0.1; done
cmp -s "$work/stty.before" "$work/stty.after" || fail "stty settings changed: $(cat "$work/stty.before") -> $(cat "$work/stty.after")"
echo "terminal: ok (idle for 6 s: $used ticks of processor time, $hz a second)"
