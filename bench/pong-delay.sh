#!/usr/bin/env bash
# How long kelvo-engine takes to answer a ping that arrives during a deep
# search: hints at depth 60 on a position with 26 empty squares, each
# interrupted after a while by a ping; the delay from the ping read to its
# pong written, as the engine's own log (--log) times them.
#
#   bench/pong-delay.sh BIN_FOLDER [ROUNDS [ENGINE_OPTIONS]]
set -euo pipefail
bin="$1"; rounds="${2:-10}"; engine_options="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
start="---------------------------O*------*O---------------------------"
# The first game of WTH_1977.wtb after 34 moves.
moves=F5D6C3F3F4D3C4G6F6E6C5C6D7D8E7G5E3D2G4H3F7B5H5G3B4B6C8B8C7E8F8G8H4H6
tags=""; colour=B
for ((i = 0; i < ${#moves}; i += 2)); do
    tags+="$colour[${moves:i:2}]"; [ "$colour" = B ] && colour=W || colour=B
done
coproc ENGINE { "$bin/kelvo-engine" --log "$work/log" $engine_options; }
{
    echo "nboard 2"
    echo "set game (;GM[Othello]PC[x]PB[a]PW[b]RE[?]TY[8]BO[8 $start *]$tags;)"
    echo "set depth 60"
} >&"${ENGINE[1]}"
for ((round = 1; round <= rounds; ++round)); do
    printf 'ping %d\nhint 1\n' $((2 * round - 1)) >&"${ENGINE[1]}"
    sleep "0.$((round % 9 + 1))"
    echo "ping $((2 * round))" >&"${ENGINE[1]}"
    while read -r line <&"${ENGINE[0]}"; do [ "$line" = "pong $((2 * round))" ] && break; done
done
echo quit >&"${ENGINE[1]}"
wait "$ENGINE_PID" || true
# The even pings came during a search: ping read to pong written.
awk '$2 == ">" && $3 == "ping" && $4 % 2 == 0 { sent[$4] = $1 }
     $2 == "<" && $3 == "pong" && ($4 in sent) { d = ($1 - sent[$4]) * 1000; n++; sum += d
                                                 if (d > most) most = d
                                                 printf "ping %d: %.1f ms\n", $4, d }
     END { if (n) printf "pongs %d, mean %.2f ms, longest %.1f ms\n", n, sum / n, most }' "$work/log"
