#!/usr/bin/env bash
# The terminal is given back whatever ends the program. The real kelvo runs
# in tmux from a shell; once its main screen is up (alternate screen,
# cursor hidden, mouse reporting on) it gets one signal from outside:
#   SIGINT, SIGTERM, SIGHUP   an orderly end, exit status 0
#   SIGSEGV, SIGABRT          a crash: the process dies of the signal
# and afterwards the terminal must be as the shell left it: the same stty
# settings, the normal screen, the cursor visible, no mouse reporting, the
# keypad in normal mode, and a shell that answers. Then Ctrl-Z must give
# the shell a sane terminal and `fg` the program's screen back, and a pane
# closed under the program must end it.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
export LC_ALL=C.UTF-8
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
[ -x "$bin/kelvo" ] || { echo "no kelvo in $bin: skipped"; exit 77; }

socket="kelvo-signals-$$"
sanitizer_extra=""
# shellcheck source=support/tmux.sh
source "$(dirname "$0")/support/tmux.sh"
# The pane's terminal modes as tmux sees them.
modes() {
    tmux_ display-message -p -t kelvo \
        'alternate=#{alternate_on} cursor=#{cursor_flag} mouse=#{mouse_standard_flag}#{mouse_button_flag}#{mouse_any_flag}#{mouse_sgr_flag} keypad=#{keypad_flag}#{keypad_cursor_flag}'
}
kelvo_pid() {
    local pane_pid
    pane_pid="$(tmux_ display-message -p -t kelvo '#{pane_pid}')"
    pgrep -P "$pane_pid" -x kelvo | head -n 1
}

# A fresh shell in an 80 x 25 pane, its stty settings noted, and kelvo on
# its main screen. The sanitizers of a test build leave the crash signals
# to the program's own handlers.
# With an argument, the shell notes the exit status and the stty settings
# only when asked (after a stop, bash would run the rest of a list at once).
start_kelvo() {
    local tail="; echo \"ended-\$((1000 + \$?))\"; stty -g > stty.after"
    [ $# -gt 0 ] && tail=""
    tmux_ kill-server 2>/dev/null || true
    rm -f "$work"/stty.*
    # A server still on its way out refuses the new session: wait for it
    # to go, and try again should it refuse all the same.
    local i
    for i in $(seq 50); do tmux_ has-session 2>/dev/null || break; sleep 0.1; done
    for i in 1 2 3; do
        env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE \
            tmux -L "$socket" -f /dev/null -u new-session -d -s kelvo -x 80 -y 25 \
            "env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE PS1='prompt\$ ' bash --norc --noprofile" &&
            break
        sleep 0.5
    done
    tmux_ set-option -t kelvo status off >/dev/null
    sleep 0.3
    tmux_ send-keys -t kelvo "cd '$work' && stty -g > stty.before && echo ready-\$((40 + 2))" Enter
    wait_for "ready-42" 10
    shell_modes="$(modes)"
    tmux_ send-keys -t kelvo \
        "ASAN_OPTIONS=handle_segv=0:handle_abort=0$sanitizer_extra '$bin/kelvo'$tail" Enter
    wait_for "Nom du programme : KELVO"
    tmux_ send-keys -t kelvo Space
    wait_for "KELVO  version 2,0"
    pid="$(kelvo_pid)" || true
    [ -n "$pid" ] || fail "no kelvo process under the shell"
    [ "$(modes)" != "$shell_modes" ] || fail "kelvo's screen shows no mode of its own: $(modes)"
}

# The terminal after kelvo has ended: as the shell had it.
check_terminal() {
    local what="$1" i
    for i in $(seq 50); do [ -s "$work/stty.after" ] && break; sleep 0.1; done
    [ -s "$work/stty.after" ] || fail "$what: the shell did not come back"
    cmp -s "$work/stty.before" "$work/stty.after" ||
        fail "$what: stty settings changed: $(cat "$work/stty.before") -> $(cat "$work/stty.after")"
    [ "$(modes)" = "$shell_modes" ] || fail "$what: terminal modes $(modes), the shell had $shell_modes"
    screen_ | grep -qF "Votre coup" && fail "$what: the program's screen is still shown"
    tmux_ send-keys -t kelvo "echo alive-\$((6 * 7))" Enter
    wait_for "alive-42" 10
}

for signal in INT TERM HUP SEGV ABRT; do
    start_kelvo
    kill -s "$signal" "$pid"
    wait_for "ended-1" 10
    status="$(screen_ | sed -n 's/.*ended-1\([0-9]*\).*/\1/p' | tail -n 1)"
    status=$((10#$status))
    case $signal in
    INT | TERM | HUP) expected=0 ;;
    *) expected=$((128 + $(kill -l "$signal"))) ;;
    esac
    [ "$status" = "$expected" ] || fail "SIG$signal: exit status $status, expected $expected"
    check_terminal "SIG$signal"
    echo "SIG$signal: terminal restored, exit status $status"
done

# Ctrl-Z: the shell gets a sane terminal; fg brings the program back.
start_kelvo alone
tmux_ send-keys -t kelvo C-z
wait_for "Stopped" 10
tmux_ send-keys -t kelvo "stty -g > stty.stopped; echo stopped-\$((6 * 7))" Enter
wait_for "stopped-42" 10
cmp -s "$work/stty.before" "$work/stty.stopped" ||
    fail "Ctrl-Z: stty settings $(cat "$work/stty.stopped"), the shell had $(cat "$work/stty.before")"
[ "$(modes)" = "$shell_modes" ] || fail "Ctrl-Z: terminal modes $(modes), the shell had $shell_modes"
tmux_ send-keys -t kelvo "fg" Enter
wait_for "KELVO  version 2,0"
tmux_ send-keys -t kelvo f 5
wait_for " 2 coups" 60
tmux_ send-keys -t kelvo C-c
sleep 1
tmux_ send-keys -t kelvo "echo \"ended-\$((1000 + \$?))\"; stty -g > stty.after" Enter
wait_for "ended-1000" 10
check_terminal "Ctrl-Z and fg"
echo "Ctrl-Z: terminal restored, fg redraws"

# The pane closed under the program (the terminal hangs up): it must end,
# not spin on a terminal that is gone. The test build's leak check stays
# off here: it runs at exit in a tracer process of the program's own group,
# which the hang-up's SIGHUP and SIGCONT reach too, and then the check and
# the program wait for each other for ever (seen once in a few runs on a
# loaded machine). Every other case above keeps the leak check.
sanitizer_extra=":detect_leaks=0"
start_kelvo
tmux_ kill-pane -t kelvo
# (30 s: the sanitizer build's exit can take seconds on a loaded machine.)
for i in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "kelvo still running 30 s after its terminal closed"
fi
echo "closed pane: kelvo ended"
echo "signals: ok"
