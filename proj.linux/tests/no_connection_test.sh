#!/usr/bin/env bash
# Runs on this machine stay on it: a default run of the runner (the main screen built, its
# usage hit due) looks up no name and opens no network connection; a named host, and only
# that, is reached; a host value that fails its check turns the hits off.
# Usage: no_connection_test.sh BABY_GAME CONNECT_PROBE_LIBRARY WORK_DIR
set -u
game=$1
probe=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The sanitizer build wants its runtime first; the probe only wraps three libc calls.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# run NAME [ENV=VALUE...] -- [FLAGS...]: 2.5 s headless (the splash hands over at 2 s).
run() {
    local name=$1; shift
    local vars=()
    while [ "$1" != "--" ]; do vars+=("$1"); shift; done
    shift
    : >"$work/$name.net"
    env -u BABY_ANALYTICS_HOST "${vars[@]}" CONNECT_PROBE_LOG="$work/$name.net" LD_PRELOAD="$probe" \
        "$game" --headless --frames 150 "$@" >"$work/$name.log" 2>&1 || fail "$name: the run failed: $(tail -3 "$work/$name.log")"
    grep -q '^runner: game,' "$work/$name.log" || fail "$name: the game did not run"
}

# The probe sees what a named host gets: without this the checks below prove nothing.
run named -- --analytics-host 127.0.0.1:9
grep -q '^connect 127.0.0.1:9$' "$work/named.net" || fail "named: no connection to 127.0.0.1:9 was seen: $(cat "$work/named.net")"
grep -v '127.0.0.1' "$work/named.net" | grep -q . && fail "named: traffic beyond the named host: $(cat "$work/named.net")"
grep -q '^POST test1 completed' "$work/named.log" || fail "named: the hit was not answered"

run from_environment BABY_ANALYTICS_HOST=127.0.0.1:9 --
grep -q '^connect 127.0.0.1:9$' "$work/from_environment.net" || fail "from_environment: the variable's host was not reached"

# The default run: nothing at all, one line saying the hits are off, the main screen on.
run default --
[ -s "$work/default.net" ] && fail "default: the run reached the network: $(cat "$work/default.net")"
[ "$(grep -c 'usage hits are off' "$work/default.log")" -eq 1 ] || fail "default: \"usage hits are off\" is not logged once"
grep -q 'POST test1' "$work/default.log" && fail "default: a hit was sent"

# Values that fail the check: hits off, never the build's host.
for bad in '127.0.0.1:' '127.0.0.1/evil' '-127.0.0.1'; do
    run bad_flag -- --analytics-host "$bad"
    [ -s "$work/bad_flag.net" ] && fail "--analytics-host $bad: the run reached the network: $(cat "$work/bad_flag.net")"
    grep -q 'usage hits are off' "$work/bad_flag.log" || fail "--analytics-host $bad: not reported"
    run bad_variable "BABY_ANALYTICS_HOST=$bad" --
    [ -s "$work/bad_variable.net" ] && fail "BABY_ANALYTICS_HOST=$bad: the run reached the network: $(cat "$work/bad_variable.net")"
    grep -q 'usage hits are off' "$work/bad_variable.log" || fail "BABY_ANALYTICS_HOST=$bad: not reported"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; files in $work"
    exit 1
fi
echo "no_connection: all checks passed"
