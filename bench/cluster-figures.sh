#!/usr/bin/env bash
# The figures of docs/cluster.md: kelvo-batch on a one-node Slurm cluster
# on this machine (scripts/local-slurm.sh; as root) against the same work
# run on this machine alone, on the same number of processors:
#
#   bench/cluster-figures.sh [GAMES] [POSITIONS]     (200 and 500)
#
#   - a review of the first GAMES games of WTH_2019 at kelvo-review's
#     defaults: one run with -j PARTS x CPUS against PARTS parts of CPUS
#     workers each; the outputs compared byte for byte, the times, and
#     the cost of a game in processor-seconds (the one run's user and
#     system time, its engines' included, which a loaded machine does not
#     inflate as it does the wall time), with the whole WTHOR database
#     (127,475 games) projected from it onto 10 and 100 nodes of this
#     machine's size;
#   - a solve of POSITIONS WTHOR positions of 16 to 20 empty squares
#     (kelvo-endgame-positions): one thread against PARTS one-thread
#     parts (the lines compared without their SECONDS), and -t PARTS x
#     CPUS against PARTS parts of -t CPUS (the times, and the scores).
#
# PARTS (4) and CPUS (3) from the environment; KELVO_BIN names the tools
# (the release build's). Run it under nice on a shared machine: the
# daemons and their jobs inherit it, so both sides run alike.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "${KELVO_BIN:-$root/build/release/bin}" && pwd)"
wthor="$root/../shared/data/wthor"
games="${1:-200}" positions="${2:-500}" parts="${PARTS:-4}" cpus="${CPUS:-3}"
[ -d "$wthor" ] || { echo "bench/cluster-figures.sh: $wthor is not there" >&2; exit 1; }
skip() { echo "bench/cluster-figures.sh: $*" >&2; exit 1; }
# shellcheck source=../scripts/local-slurm.sh
source "$root/scripts/local-slurm.sh"
slurm_start
cd "$slurm_work"
cores=$((parts * cpus))
echo "one Slurm node of $slurm_cpus processors; $parts parts of $cpus against one run of $cores"
seconds() { # seconds COMMAND...: runs it, prints its wall time
    local start end
    start="$(date +%s.%N)"
    "$@"
    end="$(date +%s.%N)"
    echo "$start $end" | awk '{printf "%.1f", $2 - $1}'
}
# processor_seconds COMMAND...: runs it, prints its and its children's
# user and system seconds.
processor_seconds() {
    local TIMEFORMAT="%U %S"
    { time "$@"; } 2>&1 | awk '{printf "%.1f", $1 + $2}'
}

# Step 1. The review.
"$bin/kelvo-games" convert "$wthor/WTH_2019.wtb" all.ggf > /dev/null
head -n "$games" all.ggf > games.ggf
start="$(date +%s.%N)"
used="$(processor_seconds sh -c "'$bin/kelvo-review' --summary -j $cores games.ggf > review.one 2> /dev/null")"
one="$(echo "$start $(date +%s.%N)" | awk '{printf "%.1f", $2 - $1}')"
array="$(seconds sh -c "'$bin/kelvo-batch' slurm review games.ggf -o review.txt --parts $parts --cpus $cpus 2> /dev/null > /dev/null")"
same="differ"; cmp -s review.one review.txt && same="byte-identical"
echo "review of $games games: one run $one s, job array $array s ($(awk "BEGIN {printf \"%+.1f\", 100 * ($array - $one) / $one}") %); outputs $same"
awk -v s="$used" -v c="$cores" -v g="$games" 'BEGIN {
    cost = s / g
    printf "a game costs %.1f processor-seconds; the whole WTHOR (127,475 games) on %d processors: %.1f h\n", cost, c, 127475 * cost / c / 3600
    for (n = 10; n <= 100; n *= 10)
        printf "  on %d nodes of 15 processors: %.1f h\n", n, 127475 * cost / (15 * n) / 3600
}'

# Step 2. The solve: the same lines, then the times.
"$bin/kelvo-endgame-positions" "$wthor" "$positions" 16 20 > positions.obf
one="$(seconds sh -c "'$bin/kelvo-solve' --analysis positions.obf > solve.one 2> /dev/null")"
array="$(seconds sh -c "'$bin/kelvo-batch' slurm solve positions.obf -o solve.txt --parts $parts --cpus 1 2> /dev/null > /dev/null")"
same="differ"
cmp -s <(cut -d' ' -f1-4,6- solve.one) <(cut -d' ' -f1-4,6- solve.txt) && same="byte-identical but for SECONDS"
echo "solve of $positions positions, one thread: one run $one s, $parts one-thread parts $array s; lines $same"
one="$(seconds sh -c "'$bin/kelvo-solve' --analysis -t $cores positions.obf > threads.one 2> /dev/null")"
array="$(seconds sh -c "'$bin/kelvo-batch' slurm solve positions.obf -o threads.txt --parts $parts --cpus $cpus 2> /dev/null > /dev/null")"
same="differ"; cmp -s <(cut -d' ' -f1,3 threads.one) <(cut -d' ' -f1,3 threads.txt) && same="the same"
echo "solve of $positions positions: one run of -t $cores $one s, job array of $parts x -t $cpus $array s ($(awk "BEGIN {printf \"%+.1f\", 100 * ($array - $one) / $one}") %); scores $same"
