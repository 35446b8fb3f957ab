#!/usr/bin/env bash
# Builds and runs every test: the normal (debug) build, then the AddressSanitizer +
# UndefinedBehaviorSanitizer build, the fuzz slices, the arm64 build under emulation and the
# web page in a browser. Exits
# non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
# Sound and video run on dummy drivers: tests need no sound card and no display.
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1

for preset in debug asan; do
  echo "== ${preset}: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== ${preset}: tests"
  ctest --preset "$preset" -j "$jobs" --timeout 600
done

# A slice of every fuzz target: clang's libFuzzer, ASan + UBSan, a few seconds each from
# its seed corpus (the long runs: tests/fuzz/run_long.sh).
echo "== fuzz: configure and build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
echo "== fuzz: slices"
ctest --preset fuzz -j "$jobs" --timeout 120

# The phone's processor: the arm64 build plays the tour under emulation and must give the
# same state hashes and screenshots as the debug build above.
JOBS=$jobs bash scripts/test-arm64.sh build/debug/proj.linux/baby_game

# The web page: built with emscripten and played in headless Chromium.
bash scripts/test-web.sh
