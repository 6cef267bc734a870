#!/usr/bin/env bash
# Writes bench/wthor-20-26.obf: 50 endgame positions of 20 to 26 empty
# squares from the WTHOR games of ../shared/data/wthor, chosen by the fixed
# rule of kelvo-endgame-positions (tools/kelvo_endgame_positions.cpp), so
# that the same games always give the same file:
#
#   kelvo-endgame-positions ../shared/data/wthor 50 20 26 > bench/wthor-20-26.obf
#
# KELVO_BIN names the folder of the built tools (default: the release
# build's, build/release/bin).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${KELVO_BIN:-$root/build/release/bin}"
wthor="$root/../shared/data/wthor"
[ -d "$wthor" ] || { echo "bench/wthor-endgames.sh: $wthor is not there" >&2; exit 1; }
{
  echo "% 50 endgame positions of 20 to 26 empty squares from WTHOR tournament games,"
  echo "% written by bench/wthor-endgames.sh (kelvo-endgame-positions WTHOR 50 20 26)."
  "$bin/kelvo-endgame-positions" "$wthor" 50 20 26
} > "$root/bench/wthor-20-26.obf.new"
mv "$root/bench/wthor-20-26.obf.new" "$root/bench/wthor-20-26.obf"
