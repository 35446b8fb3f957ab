#!/usr/bin/env bash
# Builds the web page into build/web (index.html, baby_game.js, .wasm and .data): the
# libraries first (build-deps.sh, once, into the cache folder), then the game.
# Usage: proj.web/build.sh [Release|Debug]
set -euo pipefail
cd "$(dirname "$0")/.."
type=${1:-Release}
jobs=${BABY_WEB_JOBS:-$(nproc)}

prefix=$(bash proj.web/build-deps.sh | tail -1)
export EM_CACHE=$(dirname "$prefix")/emcache EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs

if [ ! -f build/web/CMakeCache.txt ]; then
  emcmake cmake -S proj.web -B build/web -G Ninja -DCMAKE_BUILD_TYPE="$type" -DBABY_WEB_PREFIX="$prefix" >/dev/null
else
  cmake -S proj.web -B build/web -DCMAKE_BUILD_TYPE="$type" -DBABY_WEB_PREFIX="$prefix" >/dev/null
fi
cmake --build build/web -j "$jobs"
echo "web page: build/web/index.html"
