#!/usr/bin/env bash
# The browser build's tests: builds the page (scripts/web.sh build), then drives it in Debian's
# Chromium, headless, with puppeteer-core (the system's browser; none is downloaded). The menu's
# first frame is compared with the desktop's drawing of it when build/doubloon-bay is there.
# Screenshots of the menu and level 1 at a phone's size go to build-web/screenshots/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${DOUBLOON_BAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/doubloon-bay-web}"
"$root/scripts/web.sh" build
extra=(chromium)
command -v node >/dev/null 2>&1 || extra+=(nodejs)
command -v npm >/dev/null 2>&1 || extra+=(npm)
"$root/scripts/setup.sh" "${extra[@]}"

# The test's node modules live in the cache, installed from the lock file when it changes.
modules="$cache/node"
mkdir -p "$modules"
if ! cmp -s "$root/tests/web/browser/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules" ]; then
  cp "$root/tests/web/browser/package.json" "$root/tests/web/browser/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
cd "$root/tests/web/browser"
NODE_PATH="$modules/node_modules" node --test page_test.js
