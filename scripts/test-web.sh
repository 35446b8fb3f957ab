#!/usr/bin/env bash
# Builds the web page and plays it in headless Chromium (proj.web/tests/browser_test.js):
# pictures of every step go to build/web-shots/. Exits non-zero when anything fails.
# The libraries (proj.web/build-deps.sh) and the test's npm packages (pinned in
# proj.web/tests/package-lock.json) are kept in the cache folder and built or fetched once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web

cache=${BABY_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/baby-web}
export BABY_WEB_CACHE=$cache

echo "== web: build"
bash proj.web/build.sh Release

# puppeteer-core as the lock file pins it, in a folder named after the lock file.
lock=proj.web/tests/package-lock.json
modules=$cache/npm-$(sha256sum "$lock" proj.web/tests/package.json | sha256sum | cut -c1-16)
if [ ! -f "$modules/done" ]; then
  echo "== web: npm packages ($lock)"
  rm -rf "$modules"
  mkdir -p "$modules"
  cp proj.web/tests/package.json "$lock" "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
  touch "$modules/done"
fi

echo "== web: browser test"
NODE_PATH=$modules/node_modules node proj.web/tests/browser_test.js --root build/web --shots build/web-shots
