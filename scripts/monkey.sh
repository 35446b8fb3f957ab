#!/usr/bin/env bash
# The long monkey run: the monkey tests with many more events, in parallel shards with
# their own seeds. Every run of every shard is checked every frame as in CI.
# Usage: scripts/monkey.sh [BUILD_DIR] [SHARDS] [EVENTS_PER_RUN]
# (default build/asan, 4 shards, 20000 events per run: about 1.2 million events in all,
# 15 runs a shard: from launch, inside each of the 8 activity scenes, over 6 finished ones)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
shards=${2:-4}
events=${3:-20000}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
out=$(mktemp -d /tmp/baby_monkey.XXXXXX)
start=$(date +%s)
for ((i = 0; i < shards; ++i)); do
  BABY_MONKEY_EVENTS=$events BABY_MONKEY_SEEDS=1 BABY_MONKEY_FIRST_SEED=$((1000 + i)) \
    "$build/tests/monkey_tests" >"$out/shard_$i.log" 2>&1 &
done
status=0
for job in $(jobs -p); do wait "$job" || status=1; done
total_events=0; total_frames=0
for ((i = 0; i < shards; ++i)); do
  grep -E 'Failure|ERROR|runtime error|FAILED  \]' -A3 "$out/shard_$i.log" | head -40
  line=$(grep '^monkey: ' "$out/shard_$i.log" | tail -1)
  [ -n "$line" ] || { echo "shard $i: no totals (it crashed?)"; continue; }
  total_events=$((total_events + $(echo "$line" | awk '{print $2}')))
  total_frames=$((total_frames + $(echo "$line" | awk '{print $5}')))
done
echo "monkey: $shards shards, $total_events events over $total_frames frames in $(( $(date +%s) - start )) s; logs in $out"
[ "$status" -eq 0 ] && echo "monkey: no faults" || echo "monkey: FAULTS (see above)"
exit $status
