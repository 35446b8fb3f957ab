#!/usr/bin/env bash
# Determinism: the same seed and the same touches give the same scene tree, the same
# sounds and the same store, at every scene change of a tour through every activity:
# run twice, and across builds (an optimised and an unoptimised one) when a second
# runner is given.
# Usage: determinism.sh GAME WORK_DIR [OTHER_GAME]
#   OTHER_GAME defaults to the release build's runner when there is one (build/release).
set -u
game=$1
work=$2
other=${3:-}
if [ -z "$other" ] && [ -x build/release/proj.linux/baby_game ] && [ "$(realpath "$game")" != "$(realpath build/release/proj.linux/baby_game)" ]; then
    other=build/release/proj.linux/baby_game
fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() {  # run NAME GAME SEED ARGS...
    local name=$1 bin=$2 seed=$3
    shift 3
    "$bin" --headless --size 48x64 --seed "$seed" --resources Resources --state-hash "$work/$name.hash" "$@" \
        >"$work/$name.log" 2>&1 || fail "$name: exit status $? ($(tail -2 "$work/$name.log"))"
}
start=$(date +%s)

# The tour, recorded from the bot, then replayed from its touches alone.
run tour "$game" 11 --tour --record "$work/tour.replay"
run replay1 "$game" 11 --replay "$work/tour.replay"
run replay2 "$game" 11 --replay "$work/tour.replay"

# Every scene of the activity table (printed by the build next to the runner's folder).
table=$(dirname "$game")/../activities.tsv
[ -s "$table" ] || fail "no activity table at $table (the build writes it)"
scenes=$(awk '$1 == "scene" {print $3}' "$work/replay1.hash" | sort -u | tr '\n' ' ')
for scene in $(awk -F'\t' 'NR > 1 {print $6}' "$table" 2>/dev/null); do
    case " $scenes " in *" $scene "*) ;; *) fail "the tour never reached $scene (scenes: $scenes)" ;; esac
done
[ "$(grep -c "^scene" "$work/replay1.hash")" -ge 15 ] || fail "too few scene changes in the tour: $(wc -l <"$work/replay1.hash")"

diff "$work/replay1.hash" "$work/replay2.hash" >"$work/twice.diff" \
    || fail "the same replay twice differs: $(head -4 "$work/twice.diff")"
# And the bot's own run, whose touches the replay holds.
diff <(grep "^scene" "$work/tour.hash") <(grep "^scene" "$work/replay1.hash") >"$work/record.diff" \
    || fail "the replay differs from the bot's run it was recorded from: $(head -4 "$work/record.diff")"
if [ -n "$other" ]; then
    run other "$other" 11 --replay "$work/tour.replay"
    diff "$work/replay1.hash" "$work/other.hash" >"$work/builds.diff" \
        || fail "$other gives another result: $(head -4 "$work/builds.diff")"
    echo "determinism: compared with $other"
else
    echo "determinism: no second build to compare with (give one, or build the release preset)"
fi

# The comparison can fail: another seed gives another game.
run seed12 "$game" 12 --replay "$work/tour.replay"
if cmp -s "$work/replay1.hash" "$work/seed12.hash"; then fail "another seed gives the same hashes: they prove nothing"; fi

echo "determinism: $(grep -c . "$work/replay1.hash") hash lines, $(( $(date +%s) - start )) s"
tail -1 "$work/replay1.hash"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; files in $work"
    exit 1
fi
echo "determinism: all checks passed"
