#!/usr/bin/env bash
# Every content file in the names list, missing, cut in half and replaced by junk, each
# replayed through the scenes that use it (see tests/faults/content_faults.py).
# Usage: scripts/content_faults.sh [BUILD_DIR] [JOBS]   (default build/debug, 6 jobs)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
exec /usr/bin/python3 tests/faults/content_faults.py "$build/proj.linux/baby_game" /tmp/baby_content_faults --all --jobs "${2:-6}"
