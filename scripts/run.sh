#!/usr/bin/env bash
# Prepares the run folder (shipped data files, an empty games file when none
# is there yet) and starts Kelvo in it. A data file that is not built yet is
# simply left out: Kelvo starts without it.
set -euo pipefail
bin="$(cd "$1" && pwd)"
top="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$top/run"
cd "$top/run"
for f in SOLK.BIB SOLK.OVR; do
  if [ -f "$top/data/$f" ] && ! cmp -s "$top/data/$f" "$f"; then
    cp "$top/data/$f" "$f"
  fi
done
if [ ! -f SOLK.PAR ] && [ -x "$bin/kelvo-newgames" ]; then
  "$bin/kelvo-newgames" SOLK.PAR
fi
if [ ! -x "$bin/kelvo" ]; then
  echo "run.sh: $bin/kelvo was not built" >&2
  exit 1
fi
exec "$bin/kelvo"
