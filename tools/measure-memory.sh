#!/bin/sh
# SPDX-License-Identifier: MIT
# The game's resident memory against a bare Qt window drawing the same
# pictures (bench/bare_window), RUNS times over in one Xvfb display, each
# program after SECONDS of the same play (Enter, then the pointer sweeping
# the window). Prints each run, then the lowest, median and highest of the
# game, the bare window and their difference, in MB. Options after SECONDS go
# to the game.
#   tools/measure-memory.sh [RUNS [SECONDS [GAME OPTIONS...]]]
runs="${1:-5}"
seconds="${2:-10}"
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
case "$runs$seconds" in
    *[!0-9]* | '') echo "usage: tools/measure-memory.sh [RUNS [SECONDS [GAME OPTIONS...]]]" >&2; exit 2 ;;
esac
. "$(dirname "$0")/xvfb-session.sh"
BARE="$BUILD/bench/bare_window"
[ -x "$BARE" ] || { echo "$0: build the benchmarks first (-DTAMBLO_BENCH=ON)" >&2; exit 2; }

results=$(mktemp)
trap 'rm -f "$results"; cleanup' EXIT
for run in $(seq "$runs"); do
    start_game "$@"
    play "$seconds"
    game=$(resident_kb)
    boxes=$(open_boxes)
    stop_program
    start_program "Bare window" "$BARE"
    play "$seconds"
    bare=$(resident_kb)
    stop_program
    echo "$game $bare" >>"$results"
    awk -v r="$run" -v g="$game" -v b="$bare" -v n="$boxes" 'BEGIN {
        printf "run %d: game %.1f MB (%d message box%s open), bare window %.1f MB, difference %.1f MB\n",
            r, g / 1024, n, n == 1 ? "" : "es", b / 1024, (g - b) / 1024 }'
done
# Lowest, median and highest of column $1 of the results.
spread() {
    sort -n | awk -v what="$1" '{ v[NR] = $1 } END {
        printf "%-12s lowest %.1f  median %.1f  highest %.1f MB\n", what, v[1] / 1024, v[int((NR + 1) / 2)] / 1024, v[NR] / 1024 }'
}
awk '{ print $1 }' "$results" | spread game:
awk '{ print $2 }' "$results" | spread "bare window:"
awk '{ print $1 - $2 }' "$results" | spread difference:
