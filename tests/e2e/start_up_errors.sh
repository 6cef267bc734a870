#!/usr/bin/env bash
# The start-up errors of the real kelvo, each followed by one plain line on
# the error output naming the cause. Without a display, a terminal that
# cannot place the cursor is no terminal: TERM=dumb, TERM unset and an
# unknown TERM end as standard input and output redirected do, with the
# system error (and not with the screen's texts run together on a line).
# Too little memory (kelvo-script's --free-memory) ends with error 2.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
export LC_ALL=C.UTF-8
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

socket="kelvo-start-$$"
# shellcheck source=support/tmux.sh
source "$(dirname "$0")/support/tmux.sh"

# check_cause NAME PATTERN: err.txt holds one line, "kelvo: " and the cause.
check_cause() {
    local lines
    lines="$(wc -l < "$work/err.txt")"
    [ "$lines" -eq 1 ] || fail "$1: $lines lines on the error output: $(cat "$work/err.txt")"
    grep -qE "^kelvo: .*$2" "$work/err.txt" || fail "$1: the error output says: $(cat "$work/err.txt")"
}

# In a terminal: TERM as the case sets it, no display.
#   case name | env arguments | the cause named
cases=(
    "dumb|TERM=dumb|no terminal: the terminal TERM=dumb cannot place the cursor; no display: DISPLAY and WAYLAND_DISPLAY are not set\. Start Kelvo in a terminal"
    "unset|-u TERM|no terminal: TERM is not set; no display"
    "unknown|TERM=kelvo-no-such-terminal|the terminal type TERM=kelvo-no-such-terminal is unknown; no display"
)
tmux_ new-session -d -s kelvo -x 80 -y 25 "PS1='prompt\$ ' bash --norc --noprofile"
tmux_ set-option -t kelvo status off >/dev/null
sleep 0.3
for entry in "${cases[@]}"; do
    IFS='|' read -r name assignment cause <<< "$entry"
    rm -f "$work/err.txt"
    tmux_ send-keys -t kelvo "clear; env -u DISPLAY -u WAYLAND_DISPLAY $assignment '$bin/kelvo' 2> '$work/err.txt'; echo \"exit-$name=\$?\"" Enter
    wait_for_exit "$name" 20
    screen_ | grep -qx "exit-$name=1" || fail "$name: kelvo did not end with status 1"
    screen_ | grep -qx "Erreur 1 : Erreur système !" || fail "$name: no system error on the terminal"
    screen_ | grep -qF "KELVO" && fail "$name: the screen's texts were written"
    check_cause "$name" "$cause"
done

# Standard input and output redirected.
status=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY "$bin/kelvo" < /dev/null > out.txt 2> err.txt) || status=$?
[ "$status" -eq 1 ] || fail "redirected: status $status"
[ "$(cat "$work/out.txt")" = "Erreur 1 : Erreur système !" ] || fail "redirected: printed $(cat "$work/out.txt")"
check_cause redirected "no terminal: standard input and output are not a terminal; no display"

# Too little memory.
status=0
(cd "$work" && echo quit | "$bin/kelvo-script" --free-memory 1000 > out.txt 2> err.txt) || status=$?
[ "$status" -eq 2 ] || fail "memory: status $status"
[ "$(cat "$work/out.txt")" = "Erreur 2 : Mémoire insuffisante !" ] || fail "memory: printed $(cat "$work/out.txt")"
check_cause memory "too little free memory"
echo "start-up errors: ok"
