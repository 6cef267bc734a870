#!/usr/bin/env bash
# The builds compile without a warning: counts the compiler's, the linker's
# and CMake's warnings in each build log given (scripts/build.sh writes
# them: the release build, the web build) and fails on any. A log that is
# not there (that build was not made) is passed by with a line saying so;
# when none is there the check is skipped (exit 77).
#   warnings.sh LOG...
set -euo pipefail
checked=0
failed=0
for log in "$@"; do
    if [ ! -f "$log" ]; then
        echo "no build log $log: that build was not made"
        continue
    fi
    checked=$((checked + 1))
    compiled="$(grep -c "Building CXX object" "$log" || true)"
    warnings="$(grep -cE "(^|[ :])warning:|CMake Warning" "$log" || true)"
    echo "$log: $warnings warnings, $compiled files compiled"
    if [ "$warnings" -ne 0 ]; then
        grep -E -A3 "(^|[ :])warning:|CMake Warning" "$log" | head -n 40
        failed=1
    fi
done
[ "$checked" -gt 0 ] || { echo "no build log: skipped"; exit 77; }
[ "$failed" -eq 0 ] || { echo "FAIL: the builds above have warnings"; exit 1; }
echo "warnings: none"
