#!/usr/bin/env bash
# Builds the game and plays it: in a window where there is a display, otherwise headless
# with screenshots written to build/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build

cmake --preset release -DBABY_TESTS=OFF -DBABY_BENCH=OFF >/dev/null
cmake --build --preset release -j "$(nproc)" --target baby_game

game=build/release/proj.linux/baby_game
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
mkdir -p build/screenshots
echo "No display found: playing headless; screenshots go to build/screenshots/"
exec "$game" --headless --autoplay --screenshot-dir build/screenshots "$@"
