#!/usr/bin/env bash
# The real kelvo's two attributes in a terminal, as tmux records them
# (capture-pane -e gives each cell's colours as SGR sequences): light grey
# on black and black on light grey in explicit colours wherever the
# terminal type has colours -- the fixed grey 248 and black 16 with 256
# colours, colours 7 and 0 with eight -- so that a light colour theme shows
# the same picture as a dark one; reverse video where it has none.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
export LC_ALL=C.UTF-8
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

socket="kelvo-colours-$$"
# shellcheck source=support/tmux.sh
source "$(dirname "$0")/support/tmux.sh"
esc=$'\033'

#   TERM | before a normal cell | before an inverse cell
cases=(
    "xterm-256color|${esc}[38;5;248m${esc}[48;5;16m|${esc}[38;5;16m${esc}[48;5;248m"
    "screen|${esc}[37m${esc}[40m|${esc}[30m${esc}[47m"
    "vt100||${esc}[7m"
)
tmux_ new-session -d -s kelvo -x 80 -y 25 "PS1='prompt\$ ' bash --norc --noprofile"
tmux_ set-option -t kelvo status off >/dev/null
sleep 0.3
for entry in "${cases[@]}"; do
    IFS='|' read -r term normal inverse <<< "$entry"
    tmux_ send-keys -t kelvo "clear; env -u DISPLAY -u WAYLAND_DISPLAY TERM=$term '$bin/kelvo'; echo \"exit-$term=\$?\"" Enter
    wait_for "Nom du programme : KELVO"
    tmux_ send-keys -t kelvo Space
    wait_for "<F1>=Fonctions"
    sleep 0.3
    # Row 2: "  KELVO  version 2,0" in normal video, then the two labels in
    # inverse video.
    row="$(tmux_ capture-pane -e -p -t kelvo -S 1 -E 1)"
    case "$row" in
    *"${normal}  KELVO  version 2,0"*) ;;
    *) fail "TERM=$term: the title is not drawn light grey on black: $(printf '%q' "$row")" ;;
    esac
    case "$row" in
    *"${inverse}<P=passe>"*"${inverse}<F1>=Fonctions"*) ;;
    *) fail "TERM=$term: the labels are not drawn black on light grey: $(printf '%q' "$row")" ;;
    esac
    if [ -n "$normal" ]; then
        # Not one cell of the 80 x 25 keeps the terminal's own background
        # (49) or gets reverse video (7).
        screen="$(tmux_ capture-pane -e -p -t kelvo)"
        case "$screen" in
        *"${esc}[49m"* | *"${esc}[7m"*) fail "TERM=$term: cells in the theme's colours: $(printf '%q' "$screen")" ;;
        esac
    else
        case "$row" in
        *"${esc}[3"[0-7]m* | *"${esc}[4"[0-7]m* | *"38;5;"*) fail "TERM=$term: colours sent: $(printf '%q' "$row")" ;;
        esac
    fi
    tmux_ send-keys -t kelvo C-c
    wait_for "exit-$term=0" 10
done
echo "terminal colours: ok"
