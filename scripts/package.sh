#!/usr/bin/env bash
# Builds the Debian package kelvo_VERSION_ARCH.deb in FOLDER (a release
# build with Debian's hardening flags, installed under /usr by CPack from
# the same install rules as `cmake --install`), then checks it with lintian:
# an error fails, the warnings and notes are shown. Quiet: one summary line,
# the logs in FOLDER (VERBOSE=1 shows the build, CPack and the fields).
#
#   package.sh FOLDER JOBS
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: package.sh FOLDER JOBS" >&2; exit 1; }
folder="$1"; jobs="$2"
top="$(cd "$(dirname "$0")/.." && pwd)"

# The flags Debian builds its packages with (fortified, stack protector,
# read-only relocations, immediate binding). The identity screen's build date is the last
# commit's, so that the same sources give the same programs.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) -Wno-date-time"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$top" rev-parse --git-dir > /dev/null 2>&1; then
    SOURCE_DATE_EPOCH="$(git -C "$top" log -1 --format=%ct)"
    export SOURCE_DATE_EPOCH
fi
# Debian's games live in /usr/games; their data and manual pages where any
# program's are. The build's summary line is folded into the package's.
built="$("$top/scripts/build.sh" "$folder" "$jobs" -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_STRIP="$top/scripts/debian-strip.sh" \
    -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags")"
# Anything the build says besides its summary (a warning) is shown.
if [ "${VERBOSE:-0}" = 1 ]; then echo "$built"; else echo "$built" | sed '$d'; fi
compiled="$(echo "$built" | tail -n 1 | sed -n 's/.*(\([0-9]* files compiled\).*/\1/p')"

rm -f "$folder"/kelvo_*.deb
(cd "$folder" && cpack -G DEB > cpack.log 2>&1) || { cat "$folder/cpack.log" >&2; exit 1; }
deb="$(ls "$folder"/kelvo_*.deb)"
if [ "${VERBOSE:-0}" = 1 ]; then
    cat "$folder/cpack.log"
    dpkg-deb --field "$deb" Package Version Architecture Depends Installed-Size
fi

# lintian: any error fails; warnings and notes are listed after the summary.
# (Its advice not to run as root is no finding about the package.)
status=0
lintian --fail-on error --info "$deb" > "$folder/lintian.out" 2>&1 || status=$?
grep -v "^running with root privileges is not recommended" "$folder/lintian.out" > "$folder/lintian.log" || true
rm -f "$folder/lintian.out"
tags="no tags"
[ -s "$folder/lintian.log" ] && tags="$(wc -l < "$folder/lintian.log") tags"
version="$(dpkg-deb --field "$deb" Version)"
echo "Kelvo $version packaged: $deb ($(stat -c %s "$deb") bytes, ${compiled:-no files compiled}; lintian: $tags; logs in $folder)"
if [ -s "$folder/lintian.log" ]; then cat "$folder/lintian.log"; fi
[ "$status" -eq 0 ] || { echo "lintian found errors in $deb" >&2; exit 1; }
