#!/usr/bin/env bash
# Determinism across builds: builds the debug and the release preset and replays the tour
# with both runners (see tests/faults/determinism.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in debug release; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "${JOBS:-6}" --target baby_game
done
exec bash tests/faults/determinism.sh build/debug/proj.linux/baby_game /tmp/baby_determinism build/release/proj.linux/baby_game
