#!/usr/bin/env bash
# Stopping and continuing the program, again and again: the real kelvo in
# tmux is stopped three times with Ctrl-Z and brought back with fg, then
# twice with SIGTSTP and SIGCONT from outside (and fg, which gives it the
# terminal again). Each stop must really stop it (process state T), each
# return must bring back a program that answers a key and sits idle, and
# one Ctrl-C still ends it in order with the shell's terminal as it was.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
export LC_ALL=C.UTF-8
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
[ -x "$bin/kelvo" ] || { echo "no kelvo in $bin: skipped"; exit 77; }

socket="kelvo-stops-$$"
# shellcheck source=support/tmux.sh
source "$(dirname "$0")/support/tmux.sh"
# shellcheck source=support/kelvo_pane.sh
source "$(dirname "$0")/support/kelvo_pane.sh"

# Back from a stop: it answers a key, then uses (almost) no CPU for a second.
check_back() {
    wait_state S
    toggle_mode
    local before
    before="$(cpu_ticks)"
    sleep 1
    [ $(($(cpu_ticks) - before)) -le 10 ] || fail "$1: kelvo busy while idle ($(($(cpu_ticks) - before)) ticks in 1 s)"
}

start_kelvo alone
for round in 1 2 3; do
    tmux_ send-keys -t kelvo C-z
    wait_state T
    tmux_ send-keys -t kelvo "fg" Enter
    check_back "Ctrl-Z $round"
    echo "Ctrl-Z $round: stopped, back with fg"
done
for round in 1 2; do
    kill -TSTP "$pid"
    wait_state T
    kill -CONT "$pid"
    # Continued in the background it may stop again for the terminal
    # (SIGTTOU); it must not run on its own.
    sleep 0.5
    [ "$(state_of)" != R ] || fail "SIGCONT $round: kelvo running in the background"
    tmux_ send-keys -t kelvo "fg" Enter
    check_back "SIGTSTP $round"
    echo "SIGTSTP and SIGCONT $round: stopped, back with fg"
done
tmux_ send-keys -t kelvo C-c
# After a stop the shell no longer runs the rest of its command line: the
# status is asked for once kelvo has gone.
for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Ctrl-C did not end kelvo"
tmux_ send-keys -t kelvo "echo \"ended-\$((1000 + \$?))\"" Enter
wait_ended
[ "$status" = 0 ] || fail "Ctrl-C: exit status $status"
check_stty "Ctrl-C after the stops"
echo "stops: ok"
