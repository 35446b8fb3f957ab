#!/usr/bin/env bash
# Two runners play the same whole autoplays and tours (seeds 3 and 11, and seed 5 in a
# 600 x 1000 window, so the layout factors differ on the two axes); their state hashes and
# every screenshot must be the same to the byte. For a change that must not alter what the
# game does: build the code before it in a worktree of its own and give both runners.
# Usage: scripts/compare-builds.sh BEFORE_RUNNER AFTER_RUNNER [WORK_DIR]
set -u
cd "$(dirname "$0")/.."
before=$1
after=$2
work=${3:-/tmp/baby_compare_builds}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
rm -rf "$work" && mkdir -p "$work"
failures=0
run() {  # run NAME RUNNER ARGS...
    local name=$1 game=$2
    shift 2
    mkdir -p "$work/$name/shots"
    "$game" --headless --resources Resources --state-hash "$work/$name/hash" --screenshot-dir "$work/$name/shots" \
        --screenshot-every 60 "$@" >"$work/$name/log" 2>&1 || { echo "FAIL: $name exited with $?"; failures=$((failures + 1)); }
}
for seed in 3 11 5; do
    size=()
    [ "$seed" = 5 ] && size=(--size 600x1000)
    for mode in autoplay tour; do
        run "before_${mode}_$seed" "$before" --seed "$seed" "--$mode" "${size[@]}" &
        run "after_${mode}_$seed" "$after" --seed "$seed" "--$mode" "${size[@]}" &
    done
    wait
    for mode in autoplay tour; do
        b=$work/before_${mode}_$seed a=$work/after_${mode}_$seed
        if cmp -s "$b/hash" "$a/hash"; then
            echo "$mode, seed $seed: state hashes the same ($(wc -l <"$b/hash") lines)"
        else
            echo "FAIL: $mode, seed $seed: the state hashes differ"; failures=$((failures + 1))
        fi
        if diff -rq "$b/shots" "$a/shots" >"$work/${mode}_$seed.diff"; then
            echo "$mode, seed $seed: $(ls "$b/shots" | wc -l) screenshots the same to the byte"
        else
            echo "FAIL: $mode, seed $seed: screenshots differ: $(head -2 "$work/${mode}_$seed.diff")"; failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] && echo "compare-builds: the same" || { echo "$failures check(s) failed; files in $work"; exit 1; }
