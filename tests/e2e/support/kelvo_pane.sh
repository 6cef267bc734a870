# The real kelvo in a fresh 80 x 25 tmux pane, started from a shell in
# $work with no display reachable (the terminal is its screen), for the
# end-to-end checks of stops, flow control and saving. Source it after
# support/tmux.sh, with $bin set.
#   start_kelvo   the shell (its stty settings in stty.before), then kelvo
#                 on its main screen; sets $pid. With an argument the shell
#                 does not report the exit by itself (after a stop, bash
#                 would run the rest of the command line at once)
#   cpu_ticks     the user and system clock ticks kelvo used so far
#   state_of      kelvo's process state letter (R, S, T, ...)
#   wait_state S  waits up to 10 s for that state
#   wait_ended    waits for the shell to report kelvo's exit; sets $status
#   check_stty    the shell's stty settings are those it had before kelvo
#   toggle_mode   Alt+M and the mode shown changes (the program answers)
kelvo_pid() {
    local pane_pid
    pane_pid="$(tmux_ display-message -p -t kelvo '#{pane_pid}')"
    pgrep -P "$pane_pid" -x kelvo | head -n 1
}

start_kelvo() {
    local tail="; echo \"ended-\$((1000 + \$?))\""
    [ $# -gt 0 ] && tail=""
    # A server still on its way out refuses the new session: wait for it
    # to go, and try again should it refuse all the same.
    tmux_ kill-server 2>/dev/null || true
    local i
    for i in $(seq 50); do tmux_ has-session 2>/dev/null || break; sleep 0.1; done
    for i in 1 2 3; do
        env -u DISPLAY -u WAYLAND_DISPLAY \
            tmux -L "$socket" -f /dev/null -u new-session -d -s kelvo -x 80 -y 25 \
            "env -u DISPLAY -u WAYLAND_DISPLAY PS1='prompt\$ ' bash --norc --noprofile" && break
        sleep 0.5
    done
    tmux_ set-option -t kelvo status off >/dev/null
    sleep 0.3
    tmux_ send-keys -t kelvo "cd '$work' && stty -g > stty.before && echo ready-\$((40 + 2))" Enter
    wait_for "ready-42" 10
    tmux_ send-keys -t kelvo "clear; '$bin/kelvo'$tail" Enter
    wait_for "Nom du programme : KELVO"
    tmux_ send-keys -t kelvo Space
    wait_for "KELVO  version 2,0"
    pid="$(kelvo_pid)" || true
    [ -n "$pid" ] || fail "no kelvo process under the shell"
}

cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$pid/stat"
}

state_of() {
    sed 's/^.*) //' "/proc/$pid/stat" | cut -d' ' -f1
}

wait_state() {
    local i
    for i in $(seq 100); do
        [ "$(state_of)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "kelvo is in state $(state_of), not $1, after 10 s"
}

wait_ended() {
    wait_for "ended-1" "${1:-10}"
    status="$(screen_ | sed -n 's/.*ended-1\([0-9]*\).*/\1/p' | tail -n 1)"
    status=$((10#$status))
}

check_stty() {
    tmux_ send-keys -t kelvo "stty -g > stty.after; echo stty-\$((6 * 7))" Enter
    wait_for "stty-42" 10
    cmp -s "$work/stty.before" "$work/stty.after" ||
        fail "$1: stty settings $(cat "$work/stty.after"), the shell had $(cat "$work/stty.before")"
}

mode_players=0
toggle_mode() {
    tmux_ send-keys -t kelvo M-m
    mode_players=$((1 - mode_players))
    if [ "$mode_players" = 1 ]; then wait_for "Mode=Joueur/Joueur" "${1:-10}"; else wait_for "Mode=Joueur/Kelvo" "${1:-10}"; fi
}
