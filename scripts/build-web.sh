#!/usr/bin/env bash
# Builds the web version with Debian's emscripten:
#   build-web.sh BUILD_DIR PAGE_DIR JOBS [TARGET...]
# configures BUILD_DIR for emscripten, puts the page into PAGE_DIR
# and builds the targets (all of them, the test suites included, when none
# is named). Without emscripten it says so and builds nothing.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"; page="$2"; jobs="$3"; shift 3

if ! command -v em++ >/dev/null 2>&1 || ! command -v node >/dev/null 2>&1; then
  echo "build-web.sh: emscripten or node is not installed: no web build (scripts/install-web-deps.sh installs them)"
  exit 0
fi
# Debian's emscripten runs node tools that need Debian's node modules
# (acorn), which a node from elsewhere does not search by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
node="$(command -v node)"
# emcmake would pass node a flag that node 20 refuses; the toolchain file is
# named directly, and the programs built here run under plain node. Quiet
# as every build is: one summary line, the log in BUILD_DIR/build.log.
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
page="$(mkdir -p "$page" && cd "$page" && pwd)"
targets=()
for target in "$@"; do targets+=(--target "$target"); done
exec "$top/scripts/build.sh" --shows "$page" "$build" "$jobs" \
     -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$node" \
     -DCMAKE_BUILD_TYPE=Release -DKELVO_WEB_PAGE_DIR="$page" "${targets[@]}"
