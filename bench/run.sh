#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them: one engine frame on the null renderer,
# the SDL drawing on the software renderer, and the SDL drawing on OpenGL in an Xvfb
# display started here; then every other benchmark program (each scene of the game, memory
# after round trips, the skeleton, the particles, the bath). Prints all figures and the
# ratios; last the start-up of the game against a minimal SDL program (bench/startup.py).
# Usage: bench/run.sh [--quick]; BENCH_JOBS sets the build's parallel jobs (6).
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=5
min_time=0.5
startup_runs=21
if [ "${1:-}" = "--quick" ]; then repetitions=1; min_time=0.1; startup_runs=7; fi

cmake --preset release -DBABY_BENCH=ON >/dev/null
# Every benchmark program: one per bench/*_bench.cpp (the GLES 2 one only where GLES 2 is
# built), and the start-up yardstick.
targets=(minimal_sdl)
for source in bench/*_bench.cpp; do
    name=$(basename "$source" .cpp)
    [ "$name" = gles2_draw_bench ] || targets+=("$name")
done
jobs="${BENCH_JOBS:-6}"
cmake --build --preset release -j "$jobs" --target "${targets[@]}" >/dev/null
cmake --build --preset release -j "$jobs" --target gles2_draw_bench >/dev/null 2>&1 || true  # only where GLES 2 is built
bin=build/release/bench
out=build/release/bench-results
mkdir -p "$out"
flags=(--benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" --benchmark_counters_tabular=true
       --benchmark_enable_random_interleaving=true
       --benchmark_out_format=json)
if [ "$repetitions" -gt 1 ]; then flags+=(--benchmark_report_aggregates_only=true); fi

echo "== engine frame (null renderer)"
"$bin/engine_frame_bench" "${flags[@]}" --benchmark_out="$out/engine_frame.json"

echo "== SDL drawing: software renderer (headless)"
env -u DISPLAY "$bin/sdl_draw_bench" "${flags[@]}" --benchmark_out="$out/sdl_software.json"

echo "== SDL drawing: OpenGL (Mesa) under Xvfb"
display=""
for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
xvfb_pid=""
cleanup() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -n "$display" ] && command -v Xvfb >/dev/null; then
    Xvfb "$display" -screen 0 1280x1100x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    DISPLAY="$display" SDL_VIDEODRIVER=x11 "$bin/sdl_draw_bench" "${flags[@]}" --benchmark_filter=opengl \
        --benchmark_out="$out/sdl_opengl.json"
    echo "== bath frame: OpenGL (Mesa) under Xvfb"
    DISPLAY="$display" SDL_VIDEODRIVER=x11 "$bin/bath_bench" "${flags[@]}" --benchmark_filter=opengl \
        --benchmark_out="$out/bath_opengl.json"
    echo "== every scene: OpenGL (Mesa) under Xvfb"
    DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$bin/scenes_bench" "${flags[@]}" \
        --benchmark_filter=opengl --benchmark_out="$out/scenes_opengl.json"
    cleanup
    xvfb_pid=""
else
    echo "(no Xvfb: OpenGL cases skipped)"
fi

if [ -x "$bin/gles2_draw_bench" ]; then
    echo "== GLES 2 drawing (the Android back-end): Mesa through EGL, no display"
    env -u DISPLAY "$bin/gles2_draw_bench" "${flags[@]}" --benchmark_out="$out/gles2.json"
fi

for program in "$bin"/*_bench; do
    name=$(basename "$program")
    case "$name" in engine_frame_bench|sdl_draw_bench|gles2_draw_bench) continue ;; esac
    echo "== $name"
    program_flags=("${flags[@]}")
    # One long run per case (100 round trips): repetitions would only repeat it.
    if [ "$name" = roundtrip_bench ]; then program_flags=(--benchmark_counters_tabular=true --benchmark_out_format=json); fi
    env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" "${program_flags[@]}" --benchmark_out="$out/$name.json"
done

if command -v python3 >/dev/null; then
    python3 bench/summarise.py "$out"

    # Start-up: `baby_game --headless --frames 1` and bench/minimal_sdl in turn, on SDL's
    # dummy drivers: launch to the first presented frame, and the whole process.
    echo "== start-up against a minimal SDL program"
    cmake --build --preset release -j "$jobs" --target baby_game >/dev/null
    python3 bench/startup.py --runs "$startup_runs"
    # Two frames: the sound device opens on the second, so the exit also closes it.
    python3 bench/startup.py --runs "$startup_runs" --game "build/release/proj.linux/baby_game --headless --frames 2"
fi
