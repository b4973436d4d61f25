#!/bin/sh
# SPDX-License-Identifier: MIT
# Measures the running game under Xvfb over 20 s of play: CPU time (user+sys)
# and resident memory of the process; then, in the same display and after the
# same play, the resident memory of a bare Qt window drawing the same pictures
# (bench/bare_window) and how far the game is above it; then the punctuality
# of the 20 ms timer and the time to first paint (bench/window_timing).
# Options after SECONDS go to the game and to window_timing, e.g. --record
# FILE to measure recording.
#   tools/measure-game.sh [SECONDS [GAME OPTIONS...]]
seconds="${1:-20}"
[ $# -gt 0 ] && shift
. "$(dirname "$0")/xvfb-session.sh"
BARE="$BUILD/bench/bare_window"
[ -x "$BARE" ] || { echo "$0: build the benchmarks first (-DTAMBLO_BENCH=ON)" >&2; exit 2; }

start_game "$@"
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
before=$(cpu)
play "$seconds"
after=$(cpu)
rss=$(resident_kb)
boxes=$(open_boxes)
stop_program
awk -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" -v rss="$rss" -v n="$boxes" 'BEGIN {
    printf "game: %.2f s CPU (user+sys) over %d s = %.2f%% of one core; resident %.1f MB (%d message box%s open)\n",
        t / hz, s, 100 * t / hz / s, rss / 1024, n, n == 1 ? "" : "es" }'

start_program "Bare window" "$BARE"
play "$seconds"
bare=$(resident_kb)
stop_program
awk -v rss="$rss" -v bare="$bare" 'BEGIN {
    printf "bare Qt window: resident %.1f MB; the game is %.1f MB above it\n", bare / 1024, (rss - bare) / 1024 }'

"$BUILD/bench/window_timing" "$seconds" "$@"
