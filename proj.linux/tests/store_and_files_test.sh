#!/usr/bin/env bash
# The runner against what a device's disk and a child's fingers can hold: a settings file
# that cannot be read for a moment, two instances on one settings file, settings paths
# that are not plain files, no settings folder at all, content files of a terabyte, and a
# finger far outside the window. Nothing stored may be lost, and nothing may crash.
# Usage: store_and_files_test.sh BABY_GAME WORK_DIR
set -u
game=$1
work=$2
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { timeout 300 "$game" --headless --seed 7 "$@"; }

# --- a passing error while the settings are opened leaves them as they are ---------------
if strace -o /dev/null true 2>/dev/null; then
    printf '{"Completlevel": 4}' >"$work/emfile.json"
    # (LeakSanitizer cannot run under ptrace; the sanitizer build checks leaks everywhere else.)
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
        strace -f -o /dev/null -P "$work/emfile.json" -e trace=openat -e inject=openat:error=EMFILE:when=1 \
        "$game" --headless --frames 30 --store "$work/emfile.json" >"$work/emfile.log" 2>&1 \
        || fail "a passing EMFILE stops the game: $(tail -3 "$work/emfile.log")"
    [ "$(cat "$work/emfile.json")" = '{"Completlevel": 4}' ] || fail "a passing EMFILE changed the settings: $(cat "$work/emfile.json")"
    [ ! -e "$work/emfile.json.corrupt-1" ] || fail "a passing EMFILE set the settings aside"
    [ "$(grep -c 'emfile.json.*kept in memory only' "$work/emfile.log")" -eq 1 ] \
        || fail "a passing EMFILE is not said in one line: $(grep emfile "$work/emfile.log")"
else
    echo "skipped: strace cannot trace here (the file store's own test injects the error)"
fi

# --- two instances on one settings file: the second reads it only ------------------------
store=$work/shared.json
printf '{"Completlevel": 2}' >"$store"
"$game" --headless --frames 100000000 --store "$store" >"$work/first.log" 2>&1 &
first=$!
for _ in $(seq 1 600); do grep -q '^runner: scene SplashScreen' "$work/first.log" && break; sleep 0.1; done
grep -q '^runner: scene SplashScreen' "$work/first.log" || fail "the first instance did not start: $(tail -3 "$work/first.log")"
before=$(cat "$store")
# The second one picks French in the language pop-up, a choice it would store.
run --replay "$fixtures/language-choice.replay" --frames 600 --store "$store" >"$work/second.log" 2>&1 \
    || fail "the second instance does not run: $(tail -3 "$work/second.log")"
[ "$(grep -c 'open in another instance of the game' "$work/second.log")" -eq 1 ] \
    || fail "the second instance does not say once that it only reads: $(grep -i store "$work/second.log")"
grep -q 'LanguageID IsLocalAppLanguage true 1' "$work/second.log" || fail "the second instance did not pick French"
[ "$(cat "$store")" = "$before" ] || fail "the second instance wrote over the first one's settings: $(cat "$store")"
grep -q '"Completlevel": 2' "$store" || fail "the progress went: $(cat "$store")"
kill -KILL "$first"  # headless, it takes no quit event; it is idle on the main screen
wait "$first" 2>/dev/null
# Alone, the same run keeps its choice.
run --replay "$fixtures/language-choice.replay" --frames 600 --store "$store" >"$work/alone.log" 2>&1 \
    || fail "a run alone on the settings does not run: $(tail -3 "$work/alone.log")"
grep -q 'another instance' "$work/alone.log" && fail "the lock outlived the first instance"
grep -q '"MyMultiLanguageID": 1' "$store" && grep -q '"IsLocalAppLanguage": true' "$store" \
    || fail "a run alone does not store its choice: $(cat "$store")"

# --- --store at what is not a plain file: refused, untouched ------------------------------
mkdir "$work/a_folder"
mkfifo "$work/a_fifo"
ln -s /dev/null "$work/a_device"  # a link, so that a fault here cannot replace /dev/null itself
for target in a_folder a_fifo a_device; do
    timeout 60 "$game" --headless --frames 5 --store "$work/$target" >"$work/$target.log" 2>&1
    status=$?
    [ "$status" -eq 2 ] || fail "--store at $target ends with status $status, not 2: $(tail -2 "$work/$target.log")"
    grep -q "runner: --store \"$work/$target\" is a" "$work/$target.log" || fail "--store at $target: no reason given"
done
[ -d "$work/a_folder" ] && [ -z "$(ls "$work/a_folder")" ] || fail "the folder was changed"
[ -p "$work/a_fifo" ] || fail "the FIFO was replaced"
[ -L "$work/a_device" ] && [ -c /dev/null ] || fail "the link to the device was replaced"
[ "$(ls "$work" | grep -c 'corrupt\|\.tmp')" -eq 0 ] || fail "something was set aside: $(ls "$work")"

# --- a window run with nowhere to keep its settings says so -------------------------------
env -u XDG_DATA_HOME HOME=/dev/null/home timeout 120 "$game" --frames 5 >"$work/nowhere.log" 2>&1 \
    || fail "a window run with no settings folder does not run: $(tail -3 "$work/nowhere.log")"
[ "$(grep -c 'progress will not be kept' "$work/nowhere.log")" -eq 1 ] \
    || fail "a window run with no settings folder does not say so once: $(head -5 "$work/nowhere.log")"

# --- content files of a terabyte, and a settings file of 4 GiB -----------------------------
resources=$work/links
mkdir "$resources"
for f in Resources/*; do ln -s "$PWD/$f" "$resources/$(basename "$f")"; done
for f in Home_ipad_bg.png note_green.plist; do
    rm "$resources/$f"
    truncate -s 1T "$resources/$f" 2>/dev/null || truncate -s 8G "$resources/$f"
done
printf '{"Completlevel": 3}' >"$work/huge.json"
truncate -s 4G "$work/huge.json"
run --resources "$resources" --frames 400 --store "$work/huge.json" --screenshot "$work/huge.png" >"$work/huge.log" 2>&1 \
    || fail "huge content files stop the game (status $?): $(tail -3 "$work/huge.log")"
for f in Home_ipad_bg.png note_green.plist; do
    [ "$(grep -c "$f.* bytes, over the" "$work/huge.log")" -eq 1 ] || fail "the huge $f is not refused in one line: $(grep "$f" "$work/huge.log")"
done
grep -q 'runner: scene Main_Screen' "$work/huge.log" || fail "the main screen did not come with huge files"
[ "$(stat -c %s "$work/huge.json.corrupt-1" 2>/dev/null)" = "$((4 << 30))" ] || fail "the 4 GiB settings file was not kept aside"

# --- a finger far outside the window, in the sleep ------------------------------------------
run --replay "$fixtures/far-finger.replay" --frames 900 --screenshot "$work/far.png" >"$work/far.log" 2>&1 \
    || fail "a finger at (-6e37, -1e20) stops the game (status $?): $(tail -3 "$work/far.log")"
grep -q 'runner: scene Phase6_sleep_view' "$work/far.log" || fail "the far finger did not reach the sleep"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; files in $work"
    exit 1
fi
echo "store and files: all checks passed"
