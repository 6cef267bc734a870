#!/usr/bin/env bash
# Ctrl-S does not freeze the program: while kelvo has the terminal, flow
# control is off (the pane's terminal shows -ixon), so after Ctrl-S the
# program still draws its answer to a key, and one SIGTERM ends it in
# order; afterwards the shell has its own settings (ixon) back.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
export LC_ALL=C.UTF-8
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
[ -x "$bin/kelvo" ] || { echo "no kelvo in $bin: skipped"; exit 77; }

socket="kelvo-flow-$$"
# shellcheck source=support/tmux.sh
source "$(dirname "$0")/support/tmux.sh"
# shellcheck source=support/kelvo_pane.sh
source "$(dirname "$0")/support/kelvo_pane.sh"

start_kelvo
tty="$(tmux_ display-message -p -t kelvo '#{pane_tty}')"
stty -F "$tty" -a | grep -qw -- -ixon || fail "flow control on while kelvo runs: $(stty -F "$tty" -a | grep -o '.ixon')"
tmux_ send-keys -t kelvo C-s
toggle_mode
toggle_mode
tmux_ send-keys -t kelvo C-s
kill -TERM "$pid"
wait_ended
[ "$status" = 0 ] || fail "SIGTERM after Ctrl-S: exit status $status"
check_stty "after Ctrl-S"
grep -q "ixon" < <(stty -F "$tty" -a | grep -ow -- 'ixon') || fail "the shell's flow control was not given back"
echo "flow control: ok"
