#!/usr/bin/env bash
# The test programs leave nothing in the temporary folder: the unit tests
# of the files folder, all in one process (each test's scratch folders go
# when it ends), and a test that fails inside a read-only scratch folder.
set -euo pipefail
bin="$1"
work="$(mktemp -d)"; trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
leftovers() { find "$work/tmp" -mindepth 1 -maxdepth 1 | wc -l; }
mkdir "$work/tmp"

TMPDIR="$work/tmp" "$bin/test_files" \
  --gtest_filter='DataFile.*:GameFile.*:Journal.*:SavedFile.*:Settings.*' > "$work/passing" 2>&1 ||
  { cat "$work/passing"; echo "FAILED: the unit tests failed"; exit 1; }
ran="$(grep -c '^\[       OK \]' "$work/passing")"
[ "$ran" -ge 10 ] || { echo "FAILED: only $ran tests ran"; exit 1; }
[ "$(leftovers)" -eq 0 ] || { ls "$work/tmp"; echo "FAILED: $ran passing tests left folders"; exit 1; }

if TMPDIR="$work/tmp" "$bin/test_files" --gtest_also_run_disabled_tests \
     --gtest_filter='ScratchFolder.DISABLED_FailsInsideItsFolders' > "$work/failing" 2>&1; then
  cat "$work/failing"; echo "FAILED: the test meant to fail passed"; exit 1
fi
grep -q 'failing on purpose in' "$work/failing" || { cat "$work/failing"; exit 1; }
[ "$(leftovers)" -eq 0 ] || { ls -R "$work/tmp"; echo "FAILED: a failed test left its folders"; exit 1; }
echo "passed: $ran tests and a failing one left no scratch folder"
