#!/usr/bin/env bash
# kelvo-batch on a one-node Slurm cluster started and stopped by the check
# itself (scripts/cluster-check.sh, as `make cluster-check` runs it):
# skipped with its reason when not root or when Slurm cannot start.
set -euo pipefail
exec bash "$2/scripts/cluster-check.sh" "$1"
