#!/bin/sh
# SPDX-License-Identifier: MIT
# The game's recordings are never destroyed without a word, as a player runs
# the program:
#   - an existing file, or the file being replayed (by another name too), is
#     refused with status 2 and left exactly as it was;
#   - while one game records to a file, a second one recording to it is
#     refused, even with --overwrite, and the first ends its recording whole;
#   - a replay from a pipe nobody writes to, or of /dev/zero, is refused at
#     once instead of waiting or reading on.
# Usage: kept_recording_test.sh TAMBLO TAMBLO_SIM WORK_DIR   (QT_QPA_PLATFORM=offscreen)
set -u
tamblo=$1 sim=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the game with the arguments after $1 for at most 20 s; fails unless it
# exits 2 with exactly the line $1 on standard error.
refused() {
    expected=$1
    shift
    timeout 20 "$tamblo" "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 2 ] || fail "$*: exit status $status, expected 2"
    [ "$(cat "$work/err")" = "$expected" ] || fail "$*: said '$(cat "$work/err")', expected '$expected'"
}

kept="$work/kept.recording"
printf 'tamblo-recording 1\nseed 1\n# a game the player keeps\n' >"$kept"
cp "$kept" "$work/original"
ln -s kept.recording "$work/other name.recording"
refused "tamblo: cannot record to '$kept': the file exists (--overwrite replaces it)" --record "$kept"
refused "tamblo: cannot record to '$work/other name.recording': it is the file being replayed" \
    --replay "$kept" --record "$work/other name.recording" --overwrite
cmp -s "$kept" "$work/original" || fail "a refused file was changed"

# Waits up to 20 s for a line matching $2 in file $1.
wait_for_line() {
    tries=0
    until grep -q "$2" "$1" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || return 1
        sleep 0.1
    done
}

recording="$work/two.recording"
"$tamblo" --seed 3 --record "$recording" 2>"$work/first.err" &
pid=$!
if wait_for_line "$recording" ' FormCreate '; then
    refused "tamblo: cannot record to '$recording': another program is recording to it" \
        --record "$recording" --overwrite
else
    fail "the first game did not start: $(cat "$work/first.err")"
fi
kill -s TERM "$pid"
wait "$pid"
[ "$(grep -c ' end ' "$recording")" -eq 1 ] || fail "the first recording has not one end line"
"$sim" "$recording" >/dev/null 2>"$work/sim.err" || fail "the first recording does not replay: $(cat "$work/sim.err")"

mkfifo "$work/pipe"
refused "tamblo: nothing to replay in '$work/pipe': it is a pipe, and nobody wrote to it" --replay "$work/pipe"
refused "tamblo: '/dev/zero': line 1: not a Tamblo recording (the first line must be 'tamblo-recording 1')" \
    --replay /dev/zero

[ "$failures" -eq 0 ] && echo "kept_recording_test: all passed"
exit "$failures"
