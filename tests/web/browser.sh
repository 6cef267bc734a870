#!/usr/bin/env bash
# The page in a real browser: tests/web/browser_test.mjs drives Debian's
# headless Chromium through puppeteer-core.
#   browser.sh PAGE_DIR WEB_BIN_DIR
# Skips (77) when node, Chromium, the browser test's npm packages or the
# web build are not there.
set -euo pipefail
page="$1"; bin="$2"
here="$(cd "$(dirname "$0")" && pwd)"
skip() { echo "skipped: $*"; exit 77; }
command -v node >/dev/null 2>&1 || skip "node is not installed"
chromium="${KELVO_CHROMIUM:-$(command -v chromium || true)}"
[ -n "$chromium" ] && [ -x "$chromium" ] ||
  skip "Chromium is not installed (scripts/install-web-deps.sh installs it)"
[ -d "$here/node_modules/puppeteer-core" ] || skip "puppeteer-core is not installed (scripts/install-web-deps.sh)"
[ -f "$page/kelvo.wasm" ] || skip "$page holds no web build (make webbuild)"
exec node "$here/browser_test.mjs" "$chromium" "$page" "$bin"
