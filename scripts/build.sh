#!/usr/bin/env bash
# Configures and builds one build folder quietly: CMake's output goes to
# FOLDER/build.log and a short summary is printed instead; on failure the
# compiler's errors and the log's name. VERBOSE=1 shows CMake's own output.
#
#   build.sh [--shows WHAT] FOLDER JOBS [CMAKE-OPTION...] [--target TARGET]...
#
# --shows names what the summary says was built (the programs in
# FOLDER/bin unless told); each --target builds that target only.
set -euo pipefail
shows=""
if [ "${1:-}" = --shows ]; then shows="$2"; shift 2; fi
[ $# -ge 2 ] || { echo "usage: build.sh [--shows WHAT] FOLDER JOBS [CMAKE-OPTION...] [--target TARGET]..." >&2; exit 1; }
folder="$1"; jobs="$2"; shift 2
top="$(cd "$(dirname "$0")/.." && pwd)"
shows="${shows:-$folder/bin}"
options=()
targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then targets+=(--target "$2"); shift 2; else options+=("$1"); shift; fi
done

if [ "${VERBOSE:-0}" = 1 ]; then
    cmake -S "$top" -B "$folder" "${options[@]}"
    exec cmake --build "$folder" -j "$jobs" "${targets[@]}"
fi

mkdir -p "$folder"
log="$folder/build.log"
start=$SECONDS
if ! { cmake -S "$top" -B "$folder" "${options[@]}" && cmake --build "$folder" -j "$jobs" "${targets[@]}"; } > "$log" 2>&1; then
    echo "The build in $folder failed:" >&2
    # The compiler's and CMake's complaints, else the end of the log.
    if grep -qE "error:|CMake Error|Error [0-9]" "$log"; then
        grep -E -A4 "error:|CMake Error|Error [0-9]" "$log" | head -n 60 >&2
    else
        tail -n 30 "$log" >&2
    fi
    echo "(all of it in $log; VERBOSE=1 shows it as it happens)" >&2
    exit 1
fi
# A build has no warnings; should one come back, it is shown.
grep -E -A4 "warning:|CMake Warning" "$log" || true
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$folder/CMakeCache.txt")"
compiled="$(grep -c "Building CXX object" "$log" || true)"
echo "Kelvo $version built in $shows ($compiled files compiled, $((SECONDS - start)) s; log in $log)"
