#!/usr/bin/env bash
# Settings saved in one run of kelvo-script are those of the next run in the
# same folder: level, play mode, beep, silent mode, disc type, coefficients
# and language changed through the menus and saved; the next run shows them
# and, saving again without a change, writes the same 14 bytes.
set -euo pipefail
bin="$(cd "$1" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "$1"; [ -n "${2:-}" ] && echo "$2"; exit 1; }

"$bin/kelvo-script" --adapter vga > first.out <<'SCRIPT'
key Space
key Alt+N
type 3
key Alt+M
key Alt+C
type B
key Alt+C
type M
key Alt+C
type T
type O
# Coefficients: position up two steps, mobility down three.
key Alt+C
type C
key Right 2
key Down
key Left 3
key Enter
key Alt+C
type L
key Down
key Enter
# Save, answered with the English yes.
key Alt+C
type S
type Y
SCRIPT
# Beep 1, discs B, level 3, two players, 120 %, 70 %, 100 %, the VGA mode,
# silent mode, English, the filler.
expected_bytes="31 42 33 31 0c 07 0a 02 01 01 2e 2e 2e 2e"
bytes="$(od -An -tx1 SOLK.CFG | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
[ "$bytes" = "$expected_bytes" ] || fail "first run wrote: $bytes"

"$bin/kelvo-script" --adapter vga > second.out <<'SCRIPT'
key Space
screen
state
key Alt+C
type C
screen
key Esc
key Alt+C
type S
type Y
SCRIPT
output="$(cat second.out)"
for line in "level: 3" "mode: 1" "language: 1" \
  "  KELVO  version 2,0                        <P=pass>     <F1>=Functions   Bip" \
  "     A   B   C   D   E   F   G   H          Level=3" \
  " 1   *                               1      Mode=Player/Player   0 moves" \
  " 4              ░░░ ███              4      Last moves     :" \
  " 6                                   6      position     <--  120 %  -->" \
  " 7                                   7      mobility     <--   70 %  -->" \
  " 8                                   8      discs        <--  100 %  -->"; do
  grep -qxF -- "$line" <<< "$output" || fail "second run lacks: $line" "$output"
done
bytes="$(od -An -tx1 SOLK.CFG | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
[ "$bytes" = "$expected_bytes" ] || fail "second run wrote: $bytes"
exit 0
