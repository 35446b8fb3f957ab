#!/usr/bin/env bash
# The long fuzz runs: every target of the fuzz preset (libFuzzer, ASan + UBSan, the whole
# tree instrumented) for at least RUNS inputs, split over WORKERS processes that share one
# corpus; then the coverage the whole corpus reaches. Prints one line per target.
# Usage: tests/fuzz/run_long.sh [RUNS] [WORKERS] [TARGET...]
#   (build first: cmake --preset fuzz && cmake --build --preset fuzz)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-1000000}
workers=${2:-3}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ParticleDescription Skeleton Atlas Png Store Replay Squeeze UsageHitAnswer)
bin=build/fuzz/tests
out=build/fuzz/long
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
per_worker=$(( (runs + workers - 1) / workers ))
status=0
for target in "${targets[@]}"; do
    corpus=$out/$target/corpus
    mkdir -p "$corpus" "$out/$target/crashes"
    start=$(date +%s)
    pids=()
    for w in $(seq 1 "$workers"); do
        # The skeletons' seeds are large; their mutations need not be.
        extra=()
        [ "$target" = Skeleton ] && extra=(-max_len=16384)
        "$bin/fuzz_$target" -runs="$per_worker" -seed="$w" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
            -artifact_prefix="$out/$target/crashes/" "${extra[@]}" \
            -seed_inputs=@"$bin/fuzz/fuzz_$target.seeds" "$corpus" >"$out/$target/worker_$w.log" 2>&1 &
        pids+=($!)
    done
    failed=0
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    seconds=$(( $(date +%s) - start ))
    total=0
    for w in $(seq 1 "$workers"); do
        n=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$target/worker_$w.log" | awk '{print $2}')
        total=$(( total + ${n:-0} ))
    done
    # What the whole corpus reaches, read back once without mutating.
    coverage=$("$bin/fuzz_$target" -runs=0 "$corpus" 2>&1 | grep -o 'INITED cov: [0-9]* ft: [0-9]*' | tail -1 || true)
    verdict=ok
    if [ "$failed" -ne 0 ]; then verdict="FAULT (see $out/$target)"; status=1; fi
    echo "$target: $total runs in ${seconds}s over $workers workers, corpus $(ls "$corpus" | wc -l) inputs, ${coverage#INITED } : $verdict"
done
exit $status
