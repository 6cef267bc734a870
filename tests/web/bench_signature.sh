#!/usr/bin/env bash
# The search's signature in the web build: kelvo-bench --quick under node
# searches the node count of bench/signature, as the native build does.
#   bench_signature.sh WEB_BIN_DIR SOURCE_DIR
set -euo pipefail
bin="$1"; root="$2"
if ! command -v node >/dev/null 2>&1; then echo "skipped: node is not installed"; exit 77; fi
if [ ! -f "$bin/kelvo-bench.js" ]; then
  echo "skipped: $bin/kelvo-bench.js is not built (emscripten missing? make webbuild builds it)"
  exit 77
fi
# node's own fetch cannot read the module from a file path.
output="$(node --no-experimental-fetch "$bin/kelvo-bench.js" --quick)"
echo "$output"
nodes="$(echo "$output" | tail -n 1 | awk '$1 == "nodes" {print $2}')"
expected="$(awk '$1 == "quick" {print $2}' "$root/bench/signature")"
if [ "$nodes" != "$expected" ]; then
  echo "kelvo-bench --quick under node searched '$nodes' nodes; bench/signature says $expected"
  exit 1
fi
