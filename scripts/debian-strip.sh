#!/usr/bin/env bash
# The strip of a Debian package's programs, as Debian's own packaging tools
# do it: the symbols and, beside them, the compiler's notes (.comment,
# .note) that no program needs. CPack calls it for every installed program.
set -euo pipefail
exec strip --remove-section=.comment --remove-section=.note "$@"
