#!/usr/bin/env bash
# Installs what the web build and its tests need, but only what is missing.
# Uses sudo when not run as root.
#
#   install-web-deps.sh build        building the page: Debian's emscripten
#                                    (the compiler and its node-based tools)
#   install-web-deps.sh build test   and the page's tests: Debian's Chromium
#                                    and the browser test's npm packages at
#                                    the versions of tests/web/package-lock.json
#
# No browser is downloaded: the test drives the Chromium installed here.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  echo "usage: install-web-deps.sh GROUP...   (groups: build, test)" >&2
  exit 1
}

[ $# -gt 0 ] || usage
packages=()
browser_test=0
for group in "$@"; do
  case "$group" in
  build) packages+=(emscripten node-acorn nodejs) ;;
  test) packages+=(npm chromium); browser_test=1 ;;
  *) echo "install-web-deps.sh: unknown group '$group'" >&2; usage ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    # A node from elsewhere (with its own npm) does as well as Debian's.
    case "$p" in nodejs | npm) command -v "${p/nodejs/node}" >/dev/null 2>&1 && continue ;; esac
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

# The browser test's packages, exactly as locked; again only when missing
# or when the lock changed since the last install.
[ "$browser_test" = 1 ] || exit 0
web="$top/tests/web"
stamp="$web/node_modules/.package-lock.json"
if [ ! -f "$stamp" ] || [ "$web/package-lock.json" -nt "$stamp" ]; then
  (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts)
fi
