#!/usr/bin/env bash
# The web build's speed beside the native one, in one run: kelvo-bench
# natively, then the web build's kelvo-bench in headless Chromium; the node
# counts must be equal, and the last line gives the ratio of nodes/s.
#   web-bench.sh NATIVE_BIN WEB_BIN [--quick]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
native_bin="$1"; web_bin="$2"; option="${3:-}"
chromium="${KELVO_CHROMIUM:-$(command -v chromium)}"
native="$("$native_bin/kelvo-bench" $option | tail -n 1)"
browser="$(node "$top/tests/web/bench_browser.mjs" "$chromium" "$web_bin" $option | tail -n 1)"
echo "native:   $native"
echo "chromium: $browser"
read -r _ native_nodes _ native_nps _ <<< "$native"
read -r _ browser_nodes _ browser_nps _ <<< "$browser"
if [ "$native_nodes" != "$browser_nodes" ]; then
  echo "the node counts differ"; exit 1
fi
awk -v b="$browser_nps" -v n="$native_nps" 'BEGIN { printf "nodes/s in Chromium / native: %.2f\n", b / n }'
