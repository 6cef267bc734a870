#!/usr/bin/env bash
# Where the endgame solver should take over from the midgame search, for
# each depth: the seconds kelvo-engine takes for `go` with the midgame
# search at a depth, and with the exact solver, on the same positions.
#
#   bench/solver-threshold.sh BIN_FOLDER WTHOR_FILE [GAMES [DEPTHS [EMPTIES [ENGINE_OPTIONS]]]]
#
# The positions: the first GAMES games of the WTHOR file (default 20), each
# at every number of empty squares of EMPTIES (default "12 14 16 18 20 22
# 24"). For each depth of DEPTHS (default "2 4 6 8 10 12 14 16 18 20") the
# midgame search's median time per move (--solve-from 0: no solver), and
# the solver's median (--solve-from 60) at each number of empty squares.
# The solver should take over where its time falls below the midgame's.
# ENGINE_OPTIONS go to kelvo-engine (e.g. --classic). Times are the
# engine's own, from its === lines.
set -euo pipefail
bin="$1"; wthor="$2"; games="${3:-20}"
depths="${4:-2 4 6 8 10 12 14 16 18 20}"
empties="${5:-12 14 16 18 20 22 24}"
engine_options="${6:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Step 1. The games, and each one cut where EMPTIES squares are left.
"$bin/kelvo-games" convert "$wthor" "$work/games.ggf" > /dev/null
head -n "$games" "$work/games.ggf" > "$work/first.ggf"
for e in $empties; do
    awk -v moves=$((60 - e)) '{
        i = index($0, "BO["); j = index(substr($0, i), "]")
        out = substr($0, 1, i + j - 1); rest = substr($0, i + j); n = 0
        while (n < moves && match(rest, /^[BW]\[[^]]*\]/)) {
            tag = substr(rest, 1, RLENGTH); rest = substr(rest, RLENGTH + 1)
            out = out tag; if (tag !~ /\[PA\]$/) n++
        }
        if (n == moves) print out ";)"
    }' "$work/first.ggf" > "$work/at-$e.ggf"
done

# Step 2. One engine session: every position of a file at a depth, each
# move's seconds from its === line.
times() { # solve-from depth file
    local solve="$1" depth="$2" file="$3"
    coproc ENGINE { "$bin/kelvo-engine" --no-book --solve-from "$solve" $engine_options; }
    local n=0 line
    echo "set depth $depth" >&"${ENGINE[1]}"
    while read -r game; do
        n=$((n + 1))
        printf 'set game %s\nping %d\ngo\n' "$game" "$n" >&"${ENGINE[1]}"
        while read -r line <&"${ENGINE[0]}"; do
            case "$line" in "=== "*) echo "${line##*/}"; break ;; esac
        done
    done < "$file"
    echo quit >&"${ENGINE[1]}"
    wait "$ENGINE_PID" 2> /dev/null || true
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else printf "%.3f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# Step 3. The table: median seconds per move.
printf '%-12s' "empties"; for e in $empties; do printf '%8s' "$e"; done; echo
printf '%-12s' "solver"
for e in $empties; do printf '%8s' "$(times 60 1 "$work/at-$e.ggf" | median)"; done; echo
for d in $depths; do
    printf '%-12s' "depth $d"
    for e in $empties; do printf '%8s' "$(times 0 "$d" "$work/at-$e.ggf" | median)"; done
    echo
done
