#!/usr/bin/env bash
# The fit of the engine's evaluations to discs is reproducible: kelvo-eval-
# fit on the WTHOR games of ../shared/data/wthor gives, at the shallow
# depths a test can afford, the slope, offset and errors that
# docs/evaluation-in-discs.md documents and src/protocol/eval_scale.cpp
# uses. Skipped (exit 77) without the WTHOR files.
set -euo pipefail
bin="$(cd "$1" && pwd)"; root="$(cd "$2" && pwd)"
wthor="${KELVO_SHARED_DATA:-$root/../shared/data}/wthor"
[ -f "$wthor/WTH_2019.wtb" ] || { echo "no WTHOR files in $wthor: skipped"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
out="$("$bin/kelvo-eval-fit" --every 100 --depths 2,3,4,5,6,7,8 "$wthor")"
grep -q '^games 127475, every 100-th, positions 1269$' <<< "$out" || fail "other positions: $(head -n 1 <<< "$out")"
for depth in 2 3 4 5 6 7 8; do
    # "depth 2    positions  1269  discs = 0.060553 x value +19.7551  mean error 10.01  rms 13.03  sign 73.2 %"
    read -r slope offset mean rms sign < <(sed -nE "s/^depth $depth +positions +[0-9]+ +discs = ([0-9.]+) x value ([-+][0-9.]+) +mean error ([0-9.]+) +rms ([0-9.]+) +sign ([0-9.]+) %$/\1 \2 \3 \4 \5/p" <<< "$out")
    [ -n "${sign:-}" ] || fail "no fit for depth $depth"
    row="| $depth | $slope | $offset | $mean | $rms | $sign % |"
    grep -qF -- "$row" "$root/docs/evaluation-in-discs.md" || fail "depth $depth: $row is not the documented fit"
    grep -qF -- "{$slope, ${offset#+}}, // depth $depth" "$root/src/protocol/eval_scale.cpp" ||
        fail "depth $depth: eval_scale.cpp does not hold {$slope, ${offset#+}}"
    sign=""
done
echo "the fits of depths 2 to 8 are the documented ones"
