#!/usr/bin/env bash
# End-to-end checks of the built runner, headless: flags, replay errors, and that a
# recorded session replayed with the same seed gives the same log.
# Usage: runner_test.sh BABY_GAME WORK_DIR
set -u
game=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The runner's own lines name files and seeds; the application's lines are what must repeat.
app_log() { grep -v '^runner: ' "$1"; }
events() { grep -v '^[[:space:]]*#' "$1" | grep -v '^[[:space:]]*$'; }

# --- flags -----------------------------------------------------------------------------
"$game" --help >"$work/help.txt" 2>&1 || fail "--help exits non-zero"
grep -q -- '--replay FILE' "$work/help.txt" || fail "--help does not describe --replay"
if "$game" --demo --headless --no-such-flag >"$work/bad_flag.txt" 2>&1; then fail "an unknown flag is accepted"; fi
grep -q 'no-such-flag' "$work/bad_flag.txt" || fail "the unknown flag is not named"
if "$game" --demo --headless --frames ten >/dev/null 2>&1; then fail "--frames ten is accepted"; fi
# A surface the renderer cannot hold is refused with the reason, not a crash in SDL.
"$game" --headless --frames 5 --size 7600x7600 >"$work/huge.txt" 2>&1
[ $? -eq 1 ] || fail "--size 7600x7600 does not end with status 1: $(tail -3 "$work/huge.txt")"
grep -q '7600 x 7600 output is larger than the software renderer draws' "$work/huge.txt" || fail "--size 7600x7600: no reason given"

# --- malformed replay lines: reported with their line number, non-zero exit ------------
check_bad_replay() {
    local name=$1 line=$2 body=$3
    printf '%b' "$body" >"$work/$name.txt"
    "$game" --demo --headless --replay "$work/$name.txt" >"$work/$name.out" 2>&1
    local status=$?
    [ "$status" -ne 0 ] || fail "$name: a malformed replay runs (status 0)"
    grep -q "line $line:" "$work/$name.out" || fail "$name: line $line is not reported: $(cat "$work/$name.out")"
}
check_bad_replay unknown_kind 3 '# comment\n\n12 jump 3 4\n'
check_bad_replay bad_frame 1 'x down 1 2\n'
check_bad_replay missing_y 2 '1 down 1 2\n5 down 1\n'
check_bad_replay back_with_position 1 '5 back 7 8\n'
check_bad_replay backwards 2 '50 down 1 2\n10 up 1 2\n'
check_bad_replay not_a_number 1 '5 move 1 two\n'
check_bad_replay finger_too_big 2 '1 down 1 2 3\n5 up 1 2 10\n'
check_bad_replay finger_not_a_number 1 '5 down 1 2 x\n'
check_bad_replay finger_and_more 1 '5 down 1 2 3 4\n'
check_bad_replay back_with_finger 1 '5 back 1\n'
if "$game" --demo --headless --replay "$work/does-not-exist.txt" >/dev/null 2>&1; then fail "a missing replay file runs"; fi

# --- whitespace-only lines are blank, whatever the whitespace ------------------------------
printf '\v\n\f\n \t\v\f\r\n5 down 10 10\n\v\n6 up 10 10\n' >"$work/blank_lines.txt"
"$game" --demo --headless --replay "$work/blank_lines.txt" >"$work/blank_lines.out" 2>&1 \
    || fail "a replay with whitespace-only lines does not run: $(tail -3 "$work/blank_lines.out")"

# --- record and replay -----------------------------------------------------------------
cat >"$work/script.txt" <<'SCRIPT'
# taps in the sky and a drag across the grass
10 down 200 700   # a tap
14 up 200 700
40 down 600.5 650.25
41 up 600.5 650.25
70 down 100 300
75 move 250 320
80 move 400 300
85 move 550 320
90 move 700 340
95 up 700 340
120 back
130 down 384 512
131 up 384 512
SCRIPT
"$game" --demo --headless --seed 42 --frames 200 --replay "$work/script.txt" --record "$work/rec1.txt" >"$work/run1.log" 2>&1 \
    || fail "the scripted run failed: $(tail -3 "$work/run1.log")"
"$game" --demo --headless --seed 42 --frames 200 --replay "$work/rec1.txt" --record "$work/rec2.txt" >"$work/run2.log" 2>&1 \
    || fail "replaying the recording failed: $(tail -3 "$work/run2.log")"
stars=$(grep -c '^demo: star' "$work/run1.log")
[ "$stars" -ge 4 ] || fail "the replay did not drive touches into the demo ($stars stars)"
grep -q '^demo: back key' "$work/run1.log" || fail "the replayed back key did not arrive"
if grep -E 'not found|could not|cannot' "$work/run1.log"; then fail "the demo misses content"; fi
diff <(app_log "$work/run1.log") <(app_log "$work/run2.log") >"$work/log.diff" \
    || fail "the replayed recording logs differently: $(head -5 "$work/log.diff")"
diff <(events "$work/rec1.txt") <(events "$work/rec2.txt") >/dev/null || fail "a recording of a replay differs from it"
diff <(events "$work/script.txt" | awk '{print $1, $2, $3, $4}' | sed 's/ *$//') <(events "$work/rec1.txt") >"$work/rec.diff" \
    || fail "the recording is not the script's events: $(head -5 "$work/rec.diff")"
"$game" --demo --headless --seed 43 --frames 200 --replay "$work/rec1.txt" >"$work/run3.log" 2>&1
if diff -q <(app_log "$work/run1.log") <(app_log "$work/run3.log") >/dev/null; then
    fail "another seed gives the same log: the comparison above proves nothing"
fi

# --- several fingers: each line's finger is its own; a line without one is finger 0 -----
printf '10 down 100 700 2\n12 down 300 700\n14 move 320 700\n16 up 320 700\n18 move 120 700 2\n20 up 120 700 2\n22 up 1 1 2\n' >"$work/fingers.txt"
"$game" --demo --headless --seed 42 --frames 40 --replay "$work/fingers.txt" --record "$work/fingers_rec.txt" >"$work/fingers.log" 2>&1 \
    || fail "the two-finger replay failed: $(tail -3 "$work/fingers.log")"
[ "$(grep -c 'runner: ignored' "$work/fingers.log")" -eq 1 ] || fail "two fingers down at once are not both taken: $(grep ignored "$work/fingers.log")"
grep -q 'finger 2 is not down' "$work/fingers.log" || fail "lifting a finger twice is not refused"
diff <(events "$work/fingers.txt") <(events "$work/fingers_rec.txt") >/dev/null \
    || fail "the recording does not keep the finger ids: $(cat "$work/fingers_rec.txt")"

# --- --resources: that folder alone -------------------------------------------------------
if "$game" --headless --frames 5 --resources "$work/no-such-folder" >"$work/nores.log" 2>&1; then
    fail "--resources with a missing folder runs"
fi
grep -q 'no-such-folder' "$work/nores.log" || fail "the missing content folder is not named"
mkdir -p "$work/empty_resources"
"$game" --headless --frames 30 --resources "$work/empty_resources" >"$work/emptyres.log" 2>&1 \
    || fail "an empty content folder stops the game: $(tail -3 "$work/emptyres.log")"
grep -q 'Splash_ipad_Potrait@Normal.png' "$work/emptyres.log" \
    || fail "with an empty content folder the splash picture is still found elsewhere: $(head -5 "$work/emptyres.log")"

# --- screenshots and autoplay ------------------------------------------------------------
is_png() { [ -s "$1" ] && [ "$(head -c 4 "$1" | tail -c 3)" = "PNG" ]; }
"$game" --demo --headless --frames 30 --screenshot-at "5:$work/at5.png" --screenshot-at "20:$work/at20.png" \
    --screenshot "$work/end.png" >"$work/shots.log" 2>&1 || fail "the screenshot run failed"
for f in at5 at20 end; do is_png "$work/$f.png" || fail "$f.png is not a PNG"; done
cmp -s "$work/at5.png" "$work/at20.png" && fail "the demo does not move between frames 5 and 20"
"$game" --demo --headless --autoplay --screenshot-dir "$work/shots" --screenshot-every 60 >"$work/autoplay.log" 2>&1 \
    || fail "the autoplay run failed: $(tail -3 "$work/autoplay.log")"
is_png "$work/shots/frame_000000.png" || fail "no periodic screenshot"
is_png "$work/shots/scene_01.png" || fail "no screenshot of the first scene"
grep -q '^demo: star' "$work/autoplay.log" || fail "autoplay touched nothing"

# --- the default application (the game once it is built in) starts headless -------------
"$game" --headless --frames 60 --screenshot "$work/default.png" >"$work/default.log" 2>&1 \
    || fail "the default application does not run headless: $(tail -3 "$work/default.log")"
grep -Eq '^runner: (game|engine demo),' "$work/default.log" || fail "the runner does not say what it runs"
is_png "$work/default.png" || fail "no screenshot of the default application"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; files in $work"
    exit 1
fi
echo "runner: all checks passed"
