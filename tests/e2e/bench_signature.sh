#!/usr/bin/env bash
# The search's signature: kelvo-bench --quick searches the same number of
# nodes on every run and in every build, the number in bench/signature.
set -euo pipefail
bin="$1"; root="$2"
first="$("$bin/kelvo-bench" --quick | tail -n 1 | awk '{print $2}')"
second="$("$bin/kelvo-bench" --quick | tail -n 1 | awk '{print $2}')"
expected="$(awk '$1 == "quick" {print $2}' "$root/bench/signature")"
if [ "$first" != "$second" ]; then
  echo "two runs searched $first and $second nodes"; exit 1
fi
if [ "$first" != "$expected" ]; then
  echo "kelvo-bench --quick searched $first nodes; bench/signature says $expected"
  echo "(a change of the search changes the signature: update bench/signature with it)"
  exit 1
fi
