#!/usr/bin/env bash
# Sharded runs of the real tools merged by kelvo-batch merge, without a
# cluster: kelvo-review --summary, kelvo-solve --analysis and kelvo-games
# convert --solve, each in 1 to 7 parts, merge into exactly the output of
# one run (kelvo-solve's lines but for their SECONDS, which are timings);
# a part missing, doubled, of another run or damaged is refused with a
# plain message and nothing written; the tools refuse --shard where it has
# no meaning, and a bad input before any work. The job script of
# kelvo-batch slurm --dry-run, run by bash as Slurm's array tasks would,
# makes the same output.
set -euo pipefail
bin="$(cd "$1" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; [ -f err ] && cat err >&2; exit 1; }
# expect STATUS PROGRAM ARGS...: its output in out and err.
expect() {
    local want="$1" status=0; shift
    "$@" > out 2> err || status=$?
    [ "$status" -eq "$want" ] || fail "$* : status $status, expected $want"
}
has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2 ($(cat "$1"))"; }

# Step 1. Inputs made by the tools: six games of two engines stopped 40
# plies in (the review's midgame search), and positions 14 empty squares
# before the end of each (the solvers).
"$bin/kelvo-match" --games 6 -o full.ggf -- "$bin/kelvo-engine" --depth 1 -- "$bin/kelvo-engine" --depth 3 > /dev/null
"$bin/kelvo-games" convert full.ggf full.txt > /dev/null
cut -c1-80 full.txt > games.txt
cut -c1-92 full.txt > late.txt
"$bin/kelvo-games" convert late.txt positions.obf > /dev/null

# Step 2. Each tool in 1 to 7 parts against one run.
"$bin/kelvo-review" --summary --depth 2 -j 2 games.txt > review.one
"$bin/kelvo-solve" --analysis positions.obf > solve.one 2> /dev/null
"$bin/kelvo-games" convert late.txt games.one --format obf --solve
timeless() { cut -d' ' -f1-4,6- "$1"; }
for parts in 1 2 3 4 5 6 7; do
    list=()
    for part in $(seq "$parts"); do
        expect 0 "$bin/kelvo-review" --summary --depth 2 -j 1 --shard "$part/$parts" -o "r$part" games.txt
        expect 0 "$bin/kelvo-solve" --analysis --shard "$part/$parts" -o "s$part" positions.obf
        expect 0 "$bin/kelvo-games" convert late.txt "g$part" --format obf --solve --shard "$part/$parts"
        list+=("$part")
    done
    # The part files in any order.
    expect 0 "$bin/kelvo-batch" merge $(printf 'r%s ' $(printf '%s\n' "${list[@]}" | sort -r))
    cmp -s out review.one || { diff review.one out >&2; fail "the review in $parts parts differs"; }
    expect 0 "$bin/kelvo-batch" merge $(printf 's%s ' "${list[@]}") -o solve.txt
    cmp -s <(timeless solve.one) <(timeless solve.txt) || fail "the solve in $parts parts differs"
    has err "positions 6 nodes"
    expect 0 "$bin/kelvo-batch" merge $(printf 'g%s ' "${list[@]}")
    cmp -s out games.one || fail "the solved games in $parts parts differ"
    rm -f r? s? g?
done
echo "1 to 7 parts of each tool merge into one run's output"

# Step 3. Parts that do not make one run, and damaged ones: refused,
# nothing written.
for part in 1 2 3; do
    "$bin/kelvo-review" --summary --depth 2 --shard "$part/3" -o "r$part" games.txt > /dev/null
done
"$bin/kelvo-review" --summary --depth 3 --shard 2/3 -o deeper games.txt > /dev/null
"$bin/kelvo-solve" --analysis --shard 1/3 -o solved positions.obf > /dev/null
head -c 200 r2 > cut
cp r1 kept
expect 2 "$bin/kelvo-batch" merge r1 r3 -o kept
has err "kelvo-batch: part 2 of 3 is missing"
cmp -s r1 kept || fail "a refused merge changed its output"
expect 2 "$bin/kelvo-batch" merge r1 r2 r3 r2; has err "kelvo-batch: r2 and r2 are both part 2 of 3"
expect 2 "$bin/kelvo-batch" merge r1 deeper r3
has err "kelvo-batch: deeper is of another run than r1 (kelvo-review --summary --depth 3 games.txt, not kelvo-review --summary --depth 2 games.txt)"
expect 2 "$bin/kelvo-batch" merge r1 solved r3; has err "kelvo-batch: solved is of another run than r1"
expect 2 "$bin/kelvo-batch" merge r1 cut r3; has err "kelvo-batch: cut:"
expect 2 "$bin/kelvo-batch" merge r1 games.txt; has err "kelvo-batch: games.txt:1: not a Kelvo part file"
expect 1 "$bin/kelvo-batch" merge r1 nothing; has err "kelvo-batch: cannot read nothing: no such file"
[ -s out ] && fail "a refused merge wrote on the output"
echo "missing, doubled, foreign and damaged parts refused"

# Step 4. --shard where it has no meaning, and bad input before any work.
expect 2 "$bin/kelvo-review" --shard 1/2 -o p games.txt; has err "--shard is for --summary, with -o PART"
expect 2 "$bin/kelvo-review" --summary --shard 3/2 -o p games.txt; has err "--shard takes K/N, K from 1 to N"
expect 2 "$bin/kelvo-review" --summary -o p games.txt; has err "-o is for --shard"
expect 2 "$bin/kelvo-solve" --shard 1/2 -o p positions.obf; has err "--shard is for --analysis, with -o PART"
expect 1 "$bin/kelvo-games" convert late.txt p --format obf --shard 1/2; has err "--shard is for --solve"
printf '%s\nnot a position\n' "$(head -n 1 positions.obf)" > bad.obf
expect 1 "$bin/kelvo-solve" --analysis --shard 1/2 -o p bad.obf; has err "kelvo-solve: bad.obf:2:1:"
cut -c1-60 full.txt > early.txt
expect 2 "$bin/kelvo-games" convert early.txt p --format obf --solve --shard 2/2
has err "kelvo-games: early.txt: game 1: 30 empty squares; --solve solves up to 24"
expect 1 "$bin/kelvo-solve" --analysis --shard 1/2 -o nofolder/p positions.obf
has err "cannot write the part file nofolder/p"
[ -e p ] && fail "a refused part wrote its part file"
echo "--shard refused where it has no meaning; bad input refused before any work"

# Step 5. The job script, its array tasks run by bash.
expect 0 "$bin/kelvo-batch" slurm review games.txt -o "$work/batched.txt" --parts 3 --cpus 2 \
    --partition short --time 10:00 --dry-run -- --depth 2
cp out job.sh
for line in "#SBATCH --array=0-2" "#SBATCH --cpus-per-task=2" "#SBATCH --partition=short" \
    "#SBATCH --time=10:00" "#SBATCH --chdir=$work" "KELVO_BIN='$bin'"; do
    grep -qxF -- "$line" job.sh || fail "the script lacks $line"
done
[ -e batched.txt.parts ] && fail "--dry-run made the job's folder"
mkdir batched.txt.parts
for task in 0 1 2; do
    SLURM_ARRAY_TASK_ID=$task SLURM_CPUS_PER_TASK=2 bash job.sh || fail "array task $task failed"
done
has batched.txt.parts/log.2 "kelvo-batch part 2/3 on "
has batched.txt.parts/log.2 "kelvo-batch part 2/3 ended with status 0 after "
expect 0 "$bin/kelvo-batch" merge batched.txt.parts/part.{1,2,3}-of-3
cmp -s out review.one || fail "the job script's parts differ from one run"
expect 2 "$bin/kelvo-batch" slurm solve a.obf b.obf -o x --dry-run; has err "solve takes one input file"
expect 2 "$bin/kelvo-batch" slurm review games.txt --dry-run; has err "slurm needs -o OUT"
expect 2 "$bin/kelvo-batch" slurm review games.txt -o x --dry-run -- -j 4; has err "-j is set by kelvo-batch"
expect 2 "$bin/kelvo-batch" slurm table games.txt -o x; has err "no kind of work table"
echo "the job script's array tasks make one run's output"
