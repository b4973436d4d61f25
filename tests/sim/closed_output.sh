#!/bin/sh
# SPDX-License-Identifier: MIT
# The real tamblo-sim on outputs that fail: a full disk stops a long run at
# once with one line of error and status 2; a reader that goes away ends it
# quietly, as it does other command-line tools. `timeout` turns a run that
# would go on simulating for nobody into a failure.
# usage: closed_output.sh TAMBLO_SIM
set -u
sim="$1"
long="wait 2000000000"
fail() { echo "closed_output.sh: $*" >&2; exit 1; }

err=$(printf '%s\n' "$long" | timeout 5 "$sim" 2>&1 >/dev/full)
status=$?
[ "$status" -eq 2 ] || fail "/dev/full: status $status, expected 2"
[ "$err" = "tamblo-sim: error writing the output" ] || fail "/dev/full: said '$err'"

first=$( (printf '%s\n' "$long" | timeout 5 "$sim"; echo "status $?" >&2) 2>/tmp/closed-output.$$ | head -n 1)
status=$(cat /tmp/closed-output.$$); rm -f /tmp/closed-output.$$
case "$status" in
    "status 124") fail "| head -1: still running after 5 s" ;;
esac
case "$first" in
    "0 FormCreate "*) ;;
    *) fail "| head -1: first line '$first'" ;;
esac
echo "closed_output.sh: both runs stopped"
