#!/usr/bin/env bash
# The real kelvo with neither a display nor a terminal (standard input and
# output redirected, no X11 or Wayland): the system error on standard output
# and a failing status, and no SOLK.* file touched.
# Arguments: the bin folder, the source folder.
set -euo pipefail
bin="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$bin/kelvo" < /dev/null > out.txt 2> err.txt || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status, wanted 1"; cat out.txt err.txt; exit 1; }
[ "$(cat out.txt)" = "Erreur 1 : Erreur système !" ] || { echo "FAIL: printed '$(cat out.txt)'"; exit 1; }
[ -z "$(ls SOLK.* 2>/dev/null)" ] || { echo "FAIL: files made: $(ls SOLK.*)"; exit 1; }
echo "no terminal: ok"
