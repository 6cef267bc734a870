#!/usr/bin/env bash
# Runs one unit-test suite of the web build under node:
#   run_suite.sh SUITE.js [GTEST ARGUMENTS...]
# Skips (77) when node or the web build is not there.
set -euo pipefail
suite="$1"; shift
if ! command -v node >/dev/null 2>&1; then echo "skipped: node is not installed"; exit 77; fi
if [ ! -f "$suite" ]; then
  echo "skipped: $suite is not built (emscripten missing? make webbuild builds it)"
  exit 77
fi
# Scratch folders of this suite alone: each test removes its own, and
# this folder goes afterwards.
TMPDIR="$(mktemp -d "${TMPDIR:-/tmp}/kelvo-web-suite-XXXXXX")"
export TMPDIR
trap 'chmod -R u+rwx "$TMPDIR" 2>/dev/null; rm -rf "$TMPDIR"' EXIT
node "$suite" "$@"
left="$(find "$TMPDIR" -mindepth 1 -maxdepth 1 | wc -l)"
if [ "$left" -ne 0 ]; then
  find "$TMPDIR" -mindepth 1 -maxdepth 1
  echo "FAILED: the suite left $left scratch folders"
  exit 1
fi
