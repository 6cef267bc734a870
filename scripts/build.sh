#!/usr/bin/env bash
# Configures and builds one build folder quietly: CMake's output goes to
# FOLDER/build.log and a short summary is printed instead; on failure the
# compiler's errors and the log's name. VERBOSE=1 shows CMake's own output.
#
#   build.sh FOLDER JOBS [CMAKE-OPTION...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: build.sh FOLDER JOBS [CMAKE-OPTION...]" >&2; exit 1; }
folder="$1"; jobs="$2"; shift 2
top="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${VERBOSE:-0}" = 1 ]; then
    cmake -S "$top" -B "$folder" "$@"
    exec cmake --build "$folder" -j "$jobs"
fi

mkdir -p "$folder"
log="$folder/build.log"
start=$SECONDS
if ! { cmake -S "$top" -B "$folder" "$@" && cmake --build "$folder" -j "$jobs"; } > "$log" 2>&1; then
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
grep -E -A4 "warning:" "$log" || true
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$folder/CMakeCache.txt")"
compiled="$(grep -c "Building CXX object" "$log" || true)"
echo "Kelvo $version built in $folder/bin ($compiled files compiled, $((SECONDS - start)) s; log in $log)"
