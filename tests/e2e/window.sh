#!/usr/bin/env bash
# The real kelvo in a desktop window under Xvfb: after the identity screen
# and a key, a screenshot of the window shows green board squares and the
# four initial discs where the board geometry puts them; a click on F5
# plays there; SIGTERM ends the program in order.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
for tool in xvfb-run xdotool xwd; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
[ -x "$bin/kelvo-window-probe" ] || { echo "FAIL: no kelvo-window-probe in $bin"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/inside.bash" <<'INSIDE'
set -euo pipefail
cd "$WORK"
fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
shot() { xwd -id "$window" -silent > "$1"; }
# check FILE NAME:X,Y ...: whether each point (surface pixels) shows its
# colour; the first mismatch is left in mismatch.txt.
check() {
    local file="$1"; shift
    local points=() names=() p
    for p in "$@"; do names+=("${p%%:*}"); points+=("${p#*:}"); done
    "$BIN/kelvo-window-probe" "$file" "${points[@]}" > probe.out 2>&1 || {
        cp probe.out mismatch.txt; return 1; }
    local i=0 line
    while read -r line; do
        case "$line" in scale*) continue;; esac
        if [ "${line%% *}" != "${names[$i]}" ]; then
            echo "point ${points[$i]}: wanted ${names[$i]}, found $line" > mismatch.txt
            return 1
        fi
        i=$((i + 1))
    done < probe.out
}
# expect FILE NAME:X,Y ...: screenshots until the points show their colours
# (the program may still be drawing or thinking), at most 30 s.
expect() {
    local file="$1" i
    for i in $(seq 60); do
        shot "$file"
        if check "$@"; then return 0; fi
        sleep 0.5
    done
    fail "$(cat mismatch.txt)"
}

"$BIN/kelvo" < /dev/null > kelvo.out 2>&1 &
pid=$!
window=""
for i in $(seq 100); do
    window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)" || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "kelvo ended: $(cat kelvo.out)"
    sleep 0.2
done
[ -n "$window" ] || fail "no window appeared"
sleep 1
# The identity screen waits for a key.
xdotool windowfocus --sync "$window"
xdotool key space
# B1 and F5 empty; D4 and E5 white discs (light), E4 and D5 black discs
# (dark, filled black); the corner of D4's square outside its disc. E4's
# outline is light grey at its radii (12, 10) around (172,175). Right of A1's
# square (30..58): one black pixel, then the grid line at 60.
expect main.xwd green:76,91 green:204,203 grey:140,175 black:172,175 black:140,203 \
    grey:172,203 green:127,164 grey:160,175 black:161,175 grey:184,175 grey:172,165 \
    grey:172,185 green:58,91 black:59,91 grey:60,91
# A click on F5 plays Black's move there; the program then answers.
read -r _ x y < <("$BIN/kelvo-window-probe" main.xwd 204,203 | tail -n 1)
xdotool mousemove --window "$window" "$x" "$y" click 1
expect move.xwd black:204,203
# SIGTERM: an orderly end with status 0.
kill -TERM "$pid"
for i in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "kelvo did not end on SIGTERM"
wait "$pid" || fail "kelvo ended with status $?"
echo "window: ok"
INSIDE
WORK="$work" BIN="$bin" xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inside.bash"
