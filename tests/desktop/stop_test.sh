#!/bin/sh
# SPDX-License-Identifier: MIT
# The game told to stop, as a player's system tells it, while it records:
#   - kill (TERM), Ctrl-C (INT) and the end of the session (HUP) end it as
#     closing its window does: status 0, and a whole recording with its last
#     line that tamblo-sim replays with status 0;
#   - kill -9 loses at most the line being written: every line before it is
#     whole and replays;
#   - a recording into a pipe whose reader has gone ends the recording with
#     one line, and the game goes on.
# Usage: stop_test.sh TAMBLO TAMBLO_SIM WORK_DIR   (QT_QPA_PLATFORM=offscreen)
set -u
tamblo=$1 sim=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits up to 10 s for process $1 to end; kills it and fails if it does not.
wait_for() {
    tries=0
    while kill -0 "$1" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ]; then
            kill -s KILL "$1"
            fail "$2: the game did not stop"
            break
        fi
        sleep 0.1
    done
    wait "$1" 2>/dev/null
}

# Waits up to 20 s for a line matching $2 in file $1.
wait_for_line() {
    tries=0
    until grep -q "$2" "$1" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || return 1
        sleep 0.1
    done
}

# Starts the game recording to $1, lets it play $2 seconds once it has
# started (however loaded the machine), sends signal $3 and waits for it; its
# status in $status.
play_and_stop() {
    # A script's background job starts with Ctrl-C ignored, which the game
    # respects: this one hears it as it would in a terminal.
    env --default-signal=INT "$tamblo" --record "$1" 2>"$1.err" &
    pid=$!
    wait_for_line "$1" ' FormCreate ' || fail "SIG$3: the game did not start"
    sleep "$2"
    kill -s "$3" "$pid"
    wait_for "$pid" "SIG$3"
    status=$?
}

for signal in TERM INT HUP; do
    recording="$work/stopped-by-$signal.recording"
    play_and_stop "$recording" 1.5 "$signal"
    [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status, expected 0"
    tail -n 1 "$recording" | grep -q '^[0-9]* end board=' || fail "SIG$signal: the recording has no end line"
    "$sim" "$recording" >/dev/null 2>"$work/sim.err" || fail "SIG$signal: tamblo-sim: $(cat "$work/sim.err")"
done

# kill -9: no end line, but nothing lost before the last whole line, and
# every line whole.
recording="$work/killed.recording"
play_and_stop "$recording" 1.5 KILL
ticks=$(grep -c ' Timer2Timer ' "$recording")
[ "$ticks" -ge 5 ] || fail "KILL: only $ticks skull ticks reached the file"
"$sim" "$recording" >/dev/null 2>"$work/sim.err"
grep -q "the recording stops without 'end'" "$work/sim.err" \
    || fail "KILL: tamblo-sim did not replay every line: $(cat "$work/sim.err")"

# A pipe whose reader stops after 200 bytes: the game says so once the
# writes fail, and plays on.
# The pipe is a named one, so that the game is this script's own child and
# its process id is known: no other run's game is ever signalled.
mkfifo "$work/pipe"
head -c 200 <"$work/pipe" >/dev/null &
reader=$!
"$tamblo" --record /dev/stdout >"$work/pipe" 2>"$work/pipe.err" &
pid=$!
wait_for_line "$work/pipe.err" 'writing' || true
sleep 0.5
if ! kill -0 "$pid" 2>/dev/null; then
    fail "pipe: the game died when the pipe's reader went: $(cat "$work/pipe.err")"
else
    kill -s TERM "$pid"
    wait_for "$pid" "pipe"
    grep -q "^tamblo: writing '/dev/stdout' failed: Broken pipe; the game goes on unrecorded$" "$work/pipe.err" \
        || fail "pipe: no one-line message: $(cat "$work/pipe.err")"
fi
kill "$reader" 2>/dev/null
wait "$reader" 2>/dev/null

[ "$failures" -eq 0 ] && echo "stop_test: all passed"
exit "$failures"
