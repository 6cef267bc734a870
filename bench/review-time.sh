#!/usr/bin/env bash
# How long kelvo-review takes on real games: the first GAMES games of a
# WTHOR file, each reviewed alone with the given options, and the wall
# seconds of each, their median and the longest.
#
#   bench/review-time.sh BIN_FOLDER WTHOR_FILE [GAMES [REVIEW_OPTIONS]]
#
# GAMES defaults to 5; REVIEW_OPTIONS (e.g. "--depth 10 -j 4") go to
# kelvo-review, which otherwise runs with its defaults (all processors).
set -euo pipefail
bin="$(cd "$1" && pwd)"; wthor="$2"; games="${3:-5}"; options="${4:-}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
"$bin/kelvo-games" convert "$wthor" "$work/games.ggf" > /dev/null
times=()
for n in $(seq 1 "$games"); do
    start=$(date +%s.%N)
    # shellcheck disable=SC2086
    "$bin/kelvo-review" $options --game "$n" "$work/games.ggf" > "$work/out.txt"
    end=$(date +%s.%N)
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
    times+=("$seconds")
    printf 'game %d: %.1f s, %s plies\n' "$n" "$seconds" "$(grep -cE '^ +[0-9]+  (Black|White)' "$work/out.txt")"
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END {
    printf "median %.1f s, longest %.1f s over %d games\n", t[int((NR + 1) / 2)], t[NR], NR }'
