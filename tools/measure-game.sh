#!/bin/sh
# SPDX-License-Identifier: MIT
# Measures the running game under Xvfb over 20 s of play: CPU time (user+sys)
# and resident memory of the process, then the punctuality of the 20 ms timer
# and the time to first paint (bench/window_timing). Options after SECONDS go
# to the game and to window_timing, e.g. --record FILE to measure recording.
#   tools/measure-game.sh [SECONDS [GAME OPTIONS...]]
seconds="${1:-20}"
[ $# -gt 0 ] && shift
. "$(dirname "$0")/xvfb-session.sh"

start_game "$@"
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
before=$(cpu)
xdotool key Return
end=$(( $(date +%s) + seconds ))
x=40
while [ "$(date +%s)" -lt "$end" ]; do
    xdotool mousemove --window "$window" "$x" 300
    x=$(( (x + 37) % 330 ))
    sleep 0.25
done
after=$(cpu)
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status")
awk -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" -v rss="$rss" 'BEGIN {
    printf "game: %.2f s CPU (user+sys) over %d s = %.2f%% of one core; resident %.1f MB\n",
        t / hz, s, 100 * t / hz / s, rss / 1024 }'
kill "$game_pid"; game_pid=""
"$BUILD/bench/window_timing" "$seconds" "$@"
