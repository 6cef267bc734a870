#!/usr/bin/env bash
# kelvo --terminal and --window, started from a shell in tmux: without a
# display --window ends with the system error and a line saying why no
# window can open; on a display (Xvfb) --terminal plays in the terminal and
# opens no window (and without a terminal ends saying so), --window opens
# the window and leaves the terminal alone.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
export LC_ALL=C.UTF-8
for tool in tmux xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

socket="kelvo-screen-$$"
# shellcheck source=support/tmux.sh
source "$(dirname "$0")/support/tmux.sh"

# Step 1. No display: --window says why and ends with status 1.
tmux_ new-session -d -s kelvo -x 80 -y 25 "PS1='prompt\$ ' bash --norc --noprofile"
tmux_ set-option -t kelvo status off >/dev/null
sleep 0.3
tmux_ send-keys -t kelvo "cd '$work' && env -u DISPLAY -u WAYLAND_DISPLAY '$bin/kelvo' --window 2> err.txt; echo \"exit-\$((40 + 2))=\$?\"" Enter
wait_for_exit 42 20
screen_ | grep -qx "exit-42=1" || fail "--window without a display did not end with status 1"
screen_ | grep -qx "Erreur 1 : Erreur système !" || fail "--window without a display: no system error"
[ "$(cat "$work/err.txt")" = "kelvo: no window can open: DISPLAY and WAYLAND_DISPLAY are not set." ] ||
    fail "--window without a display: the error output says: $(cat "$work/err.txt")"
tmux_ kill-server

# Step 2. On a display, from a terminal.
cat > "$work/inside.bash" <<'INSIDE'
set -euo pipefail
source "$SUPPORT/tmux.sh"
tmux_ new-session -d -s kelvo -x 80 -y 25 "PS1='prompt\$ ' bash --norc --noprofile"
tmux_ set-option -t kelvo status off >/dev/null
sleep 0.3
# The kelvo started from the pane's shell.
kelvo_pid() {
    local pane i pid=""
    pane="$(tmux_ display-message -p -t kelvo '#{pane_pid}')"
    for i in $(seq 50); do
        pid="$(pgrep -P "$pane" -x kelvo | head -n 1)" || true
        [ -n "$pid" ] && break
        sleep 0.1
    done
    [ -n "$pid" ] || fail "no kelvo process under the shell"
    echo "$pid"
}
# The window of the running kelvo, or "" when it has none after a while.
window_of() {
    local pid i window=""
    pid="$(kelvo_pid)"
    for i in $(seq 25); do
        window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)" || true
        [ -n "$window" ] && break
        sleep 0.2
    done
    echo "$window"
}

# --terminal without a terminal: the display is not used instead.
status=0
"$BIN/kelvo" --terminal < /dev/null > "$work/out.txt" 2> "$work/err.txt" || status=$?
[ "$status" -eq 1 ] || fail "--terminal without a terminal: status $status"
[ "$(cat "$work/err.txt")" = "kelvo: no terminal: standard input and output are not a terminal. Start Kelvo in a terminal such as xterm." ] ||
    fail "--terminal without a terminal: the error output says: $(cat "$work/err.txt")"

# --terminal: the identity screen in the terminal, no window.
tmux_ send-keys -t kelvo "cd '$work' && '$BIN/kelvo' --terminal; echo \"exit-terminal-\$((40 + 2))=\$?\"" Enter
wait_for "Nom du programme : KELVO"
[ -z "$(window_of)" ] || fail "--terminal opened a window"
tmux_ send-keys -t kelvo C-c
wait_for "exit-terminal-42=0" 10

# --window: a window, and the terminal stays the shell's.
tmux_ send-keys -t kelvo "clear; '$BIN/kelvo' --window; echo \"exit-window-\$((40 + 2))=\$?\"" Enter
[ -n "$(window_of)" ] || fail "--window opened no window"
screen_ | grep -qF "KELVO" && fail "--window drew on the terminal"
kill -TERM "$(kelvo_pid)"
wait_for "exit-window-42=0" 10
echo "screen choice: ok"
INSIDE
BIN="$bin" SUPPORT="$(cd "$(dirname "$0")/support" && pwd)" socket="$socket-x" \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inside.bash"
