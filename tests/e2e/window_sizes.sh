#!/usr/bin/env bash
# The real kelvo's window under Xvfb at several sizes. The window is titled
# "Kelvo" and carries the 64 x 64 icon. In two-player mode, at each size:
# the screenshot shows the picture at 4:3 where the rule puts it (a whole
# multiple of 640 x 480 where that fills 90 % of the limiting side, else
# filling that side), black bars around it, and a click on the very first
# or last screen pixel of a square's clickable cells plays that square:
# the click maps back exactly, not merely near.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
for tool in xvfb-run xdotool xwd xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
[ -x "$bin/kelvo-window-probe" ] || { echo "FAIL: no kelvo-window-probe in $bin"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/inside.bash" <<'INSIDE'
set -euo pipefail
cd "$WORK"
fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }

# picture W H: where the 640 x 350 surface goes in a W x H window, as
# "X Y WIDTH HEIGHT".
picture() {
    local w=$1 h=$2 pw ph limit side k
    if ((w * 3 <= h * 4)); then pw=$w; ph=$((w * 3 / 4)); limit=$w; else ph=$h; pw=$((h * 4 / 3)); limit=$h; fi
    k=$((pw / 640))
    if ((k >= 1)); then
        if ((w * 3 <= h * 4)); then side=$((640 * k)); else side=$((480 * k)); fi
        if ((side * 100 >= limit * 90)); then pw=$((640 * k)); ph=$((480 * k)); fi
    fi
    echo "$(((w - pw) / 2)) $(((h - ph) / 2)) $pw $ph"
}
# first/last START SIZE SURFACE N: the first or the last window pixel p
# whose middle falls in surface pixel N, the picture starting at START and
# being SIZE pixels for SURFACE surface pixels: N <= (p - START + 1/2) x
# SURFACE / SIZE < N + 1.
first() { echo $(($1 + (2 * $4 * $2 + $3 - 1) / (2 * $3))); }
last() { echo $(($1 + (2 * ($4 + 1) * $2 + $3 - 1) / (2 * $3) - 1)); }
# within A B TOLERANCE
within() { (( $1 - $2 <= $3 && $2 - $1 <= $3 )); }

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
[ "$(xdotool getwindowname "$window")" = "Kelvo" ] || fail "the window is titled '$(xdotool getwindowname "$window")'"
# The window manager's view of the properties can lag behind the window's
# mapping on a loaded machine: ask a few times.
icon=""
for i in $(seq 25); do
    icon="$(xprop -id "$window" _NET_WM_ICON 2>&1)" || true
    grep -qF "Icon (64 x 64)" <<<"$icon" && break
    sleep 0.2
done
grep -qF "Icon (64 x 64)" <<<"$icon" || fail "the window has no 64 x 64 icon: $(head -c 200 <<<"$icon")"
sleep 1
xdotool windowfocus --sync "$window"
xdotool key space
sleep 0.5
# Two players: every click plays, whichever colour is to move.
xdotool key alt+m
sleep 0.5

#   window size | move | colour of its disc | which pixel of its cells
steps=(
    "641 481 F5 black first"
    "1000 700 D6 grey last"
    "1920 1080 C3 black first"
    "3840 2160 D3 grey last"
    "960 720 C4 black last"
)
for step in "${steps[@]}"; do
    read -r w h move colour end <<< "$step"
    xdotool windowmove "$window" 0 0 windowsize "$window" "$w" "$h"
    read -r px py pw ph < <(picture "$w" "$h")
    column=$(( $(printf '%d' "'${move:0:1}") - 64 )); row=${move:1:1}
    # The square's cells: columns 4c+1..4c+3 and row 2r+5, 8 x 14 pixels each.
    if [ "$end" = first ]; then
        sx=$((32 * column)); sy=$((28 * row + 56))
        x=$(first "$px" "$pw" 640 "$sx"); y=$(first "$py" "$ph" 350 "$sy")
    else
        sx=$((32 * column + 23)); sy=$((28 * row + 69))
        x=$(last "$px" "$pw" 640 "$sx"); y=$(last "$py" "$ph" 350 "$sy")
    fi
    # The picture: the board where the rule puts it, black all around.
    ok=""
    for i in $(seq 60); do
        xwd -id "$window" -silent > shot.xwd
        read -r _ left top right bottom < <("$BIN/kelvo-window-probe" --frame shot.xwd "$px,$py,$pw,$ph" | head -n 1)
        outside="$("$BIN/kelvo-window-probe" --frame shot.xwd "$px,$py,$pw,$ph" | sed -n 's/^outside //p')"
        if within "$left" $((px + 30 * pw / 640)) 2 && within "$right" $((px + 283 * pw / 640 - 1)) 2 &&
            within "$top" $((py + 79 * ph / 350)) 2 && within "$bottom" $((py + 300 * ph / 350 - 1)) 2 &&
            [ "$outside" -eq 0 ]; then ok=1; break; fi
        sleep 0.5
    done
    [ -n "$ok" ] || fail "${w}x$h: picture ($px,$py) ${pw}x$ph wanted; board at $left,$top-$right,$bottom, $outside pixels beside it not black"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    # The disc on the square: its middle in surface pixels.
    dx=$((44 + 32 * (column - 1))); dy=$((91 + 28 * (row - 1)))
    ok=""
    for i in $(seq 60); do
        xwd -id "$window" -silent > shot.xwd
        found="$("$BIN/kelvo-window-probe" shot.xwd "$dx,$dy" | tail -n 1)"
        [ "${found%% *}" = "$colour" ] && { ok=1; break; }
        sleep 0.5
    done
    [ -n "$ok" ] || fail "${w}x$h: a click at ($x,$y), surface pixel ($sx,$sy), did not play $move: $found there"
    echo "${w}x$h: picture ${pw}x$ph at ($px,$py); $move played by a click at ($x,$y)"
done
kill -TERM "$pid"
wait "$pid" || fail "kelvo ended with status $?"
INSIDE
WORK="$work" BIN="$bin" xvfb-run -a -s "-screen 0 3840x2160x24" bash "$work/inside.bash"
echo "window sizes: ok"
