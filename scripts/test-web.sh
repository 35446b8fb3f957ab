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

# The bot's run through the whole game, recorded by the desktop runner (the debug build
# the other tests use), while the page builds: the browser test plays its touches again.
runner=${BABY_RUNNER:-build/debug/proj.linux/baby_game}
if [ ! -x "$runner" ]; then
  echo "== web: the desktop runner ($runner)"
  cmake --preset debug >/dev/null
  cmake --build --preset debug --target baby_game activities_tsv -j "$(nproc)"
fi
bot=build/web-bot
rm -rf "$bot"
mkdir -p "$bot"
seed=7
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$runner" --headless --autoplay --seed "$seed" --lang en \
  --store "$bot/store.json" --record "$bot/touches.txt" >"$bot/runner.log" 2>&1 &
recording=$!

echo "== web: build"
bash proj.web/build.sh Release
if ! wait "$recording"; then
  tail -20 "$bot/runner.log"
  echo "web: the bot's run in the desktop runner failed ($bot/runner.log)" >&2
  exit 1
fi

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
NODE_PATH=$modules/node_modules node proj.web/tests/browser_test.js --root build/web --shots build/web-shots \
  --bot-script "$bot/touches.txt" --bot-log "$bot/runner.log" --bot-seed "$seed" \
  --activities "$(dirname "$runner")/../activities.tsv"
