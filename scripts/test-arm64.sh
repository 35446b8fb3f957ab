#!/usr/bin/env bash
# The game on the phone's processor: builds the engine, the game and the desktop runner for
# arm64 (cmake/aarch64-linux-gnu.cmake, warnings as errors, into build/arm64), plays the tour
# through every scene and the autoplay under qemu's user-mode emulator, and compares them
# with the amd64 runner of the same checkout: every state-hash line, every screenshot of the
# tour pixel by pixel, and the amd64 tour's recorded touches replayed on arm64. Exits non-zero when anything differs.
# Usage: scripts/test-arm64.sh [AMD64_RUNNER]   (default: the debug build's runner, built
# when missing). SIZE=WxH sets the screenshots' size (default 192x256).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/install-deps.sh arm64
bash scripts/arm64-sysroot.sh build/arm64-sysroot
sysroot=$(realpath build/arm64-sysroot)
jobs=${JOBS:-$(nproc)}

echo "== arm64: configure and build"
cmake --no-warn-unused-cli -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DBABY_ARM64_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBABY_WERROR=ON -DBABY_TESTS=OFF -DBABY_BENCH=OFF >/dev/null
cmake --build build/arm64 -j "$jobs" --target baby_game
arm=(qemu-aarch64-static -L "$sysroot" build/arm64/proj.linux/baby_game)

x86=${1:-build/debug/proj.linux/baby_game}
if [ ! -x "$x86" ]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug -j "$jobs" --target baby_game activities_tsv
fi

work=build/arm64-run
rm -rf "$work" && mkdir -p "$work"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() {  # run NAME RUNNER... -- ARGS...
  local name=$1
  shift
  local cmd=()
  while [ "$1" != "--" ]; do cmd+=("$1"); shift; done
  shift
  local t0=$(date +%s)
  "${cmd[@]}" --headless --size "${SIZE:-192x256}" --seed 11 --resources Resources \
    --state-hash "$work/$name.hash" "$@" >"$work/$name.log" 2>&1 \
    || fail "$name: exit status $? ($(tail -2 "$work/$name.log"))"
  echo "$name: $(( $(date +%s) - t0 )) s"
}

echo "== arm64: the tour under emulation, against amd64"
run x86-tour "$x86" -- --tour --record "$work/tour.replay" --screenshot-dir "$work/shots-x86" --screenshot-every 300
run arm-tour "${arm[@]}" -- --tour --screenshot-dir "$work/shots-arm64" --screenshot-every 300
run x86-replay "$x86" -- --replay "$work/tour.replay"
run arm-replay "${arm[@]}" -- --replay "$work/tour.replay"
# The playthrough the runner's --autoplay plays (every activity once), by its own bot.
run x86-autoplay "$x86" -- --autoplay
run arm-autoplay "${arm[@]}" -- --autoplay

scenes=$(awk '$1 == "scene" {print $3}' "$work/arm-tour.hash" | sort -u | tr '\n' ' ')
# The front screens and every scene of the activity table (printed by the build beside the
# amd64 runner's folder).
table=$(dirname "$x86")/../activities.tsv
[ -s "$table" ] || fail "no activity table at $table (the build writes it)"
for scene in SplashScreen Main_Screen Level_screen $(awk -F'\t' 'NR > 1 {print $6}' "$table" 2>/dev/null); do
  case " $scenes " in *" $scene "*) ;; *) fail "the arm64 tour never reached $scene (scenes: $scenes)" ;; esac
done
diff "$work/x86-tour.hash" "$work/arm-tour.hash" >"$work/tour.diff" \
  || fail "the tour differs on arm64: $(head -4 "$work/tour.diff")"
diff "$work/x86-replay.hash" "$work/arm-replay.hash" >"$work/replay.diff" \
  || fail "the amd64 recording replays differently on arm64: $(head -4 "$work/replay.diff")"
diff "$work/x86-autoplay.hash" "$work/arm-autoplay.hash" >"$work/autoplay.diff" \
  || fail "the autoplay differs on arm64: $(head -4 "$work/autoplay.diff")"
/usr/bin/python3 tests/arm64/compare_shots.py "$work/shots-x86" "$work/shots-arm64" || fail "screenshots differ"

echo "arm64: $(grep -c . "$work/arm-tour.hash") state-hash lines, $(( $(date +%s) - start )) s in all"
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; files in $work"
  exit 1
fi
echo "arm64: the same on both processors"
