#!/bin/sh
# SPDX-License-Identifier: MIT
# A player loses the ball and walks away for three days, leaving the
# "Game Over" box open. The game runs on a private Xvfb display under
# faketime, its clocks (the monotonic one its timers go by among them) sped
# up SPEED times, so days of game time pass in minutes. Each flame that
# lands on the unmoving paddle opens another box over the others; the game
# stops opening them at its limit. Every few seconds this samples the boxes
# on screen and the game's resident memory and stack, and fails if the game
# dies or stops repainting, if more boxes open than the limit, if the limit
# is never reached, or if resident memory grows by more than GROWTH_KB once
# it is.
#   tools/long-box-test.sh [HOURS [SPEED]]
# HOURS of game time (72), SPEED (1000: 72 hours take 4.3 minutes). Above
# about 1000 the game cannot keep up with its timers on one core and skips
# ticks, as Qt does when a timer is late. BUILD names the build (build).
set -eu
hours=${1:-72}
speed=${2:-1000}
for number in "$hours" "$speed"; do
    case "$number" in '' | *[!0-9]* | 0) echo "usage: tools/long-box-test.sh [HOURS [SPEED]], whole numbers" >&2; exit 2 ;; esac
done
: "${BUILD:=build}"
: "${GROWTH_KB:=2048}"
GAME="$BUILD/window/tamblo"
[ -x "$GAME" ] || { echo "$0: build the game first (make all)" >&2; exit 2; }
for tool in faketime Xvfb xdotool import; do
    command -v $tool >/dev/null || { echo "$0: needs $tool (tools/install-deps.sh soak)" >&2; exit 2; }
done
# The game's own limit, written once in the rules.
limit=$(sed -n 's/.*MaxOpenNotices = \([0-9]*\);.*/\1/p' "$(dirname "$0")/../game/playfield.h")
[ -n "$limit" ] || { echo "$0: MaxOpenNotices not found in game/playfield.h" >&2; exit 2; }

. "$(dirname "$0")/private-display.sh"
wrapper_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$wrapper_pid" ] && kill "$wrapper_pid" 2>/dev/null || true
    stop_private_display
}
trap cleanup EXIT
fail() {
    echo "long-box-test: FAILED: $*" >&2
    exit 1
}

# faketime runs the game as its child. Monotonic time is faked too (the
# default, spelt out): Qt's timers go by it. The multi-threaded library,
# since Qt starts threads of its own.
FAKETIME_DONT_FAKE_MONOTONIC=0 faketime -m -f "+0 x$speed" "$GAME" &
wrapper_pid=$!
started=$(date +%s)
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "Vexmar Tamblo" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the game window did not appear"
game_pid=$(pgrep -P "$wrapper_pid" -n) || game_pid=$wrapper_pid
# The ball goes off and is lost under the unmoving paddle: the first box.
xdotool key --window "$window" Return

memory() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$game_pid/status"; }
# Clock ticks of processor time the game has used: it goes on rising while
# the game's timers fire.
cpu() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
# The skull steps on every tick, beside the boxes or under them: a live
# game never shows the same screen for long.
screen_sum() { timeout 10 import -silent -window root rgb:- | md5sum; }
repainting() {
    first=$(screen_sum)
    for _ in $(seq 50); do
        sleep 0.1
        [ "$(screen_sum)" != "$first" ] && return 0
    done
    return 1
}
boxes() { xdotool search --onlyvisible --name '^Tamblo$' 2>/dev/null | wc -l; }

wall=$(( (hours * 3600 + speed - 1) / speed ))
interval=$(( wall / 60 ))
[ "$interval" -ge 1 ] || interval=1
echo "long-box-test: $hours hours of game time at x$speed, about ${wall}s; the game's limit is $limit boxes"
echo "game-hours boxes rss-kB stack-kB"
limit_rss=""
limit_cpu=""
limit_hours=""
peak_boxes=0
elapsed=0
while [ "$elapsed" -lt "$wall" ]; do
    sleep "$interval"
    kill -0 "$game_pid" 2>/dev/null || fail "the game died after $elapsed s"
    elapsed=$(( $(date +%s) - started ))
    game_hours=$(( elapsed * speed / 3600 ))
    open=$(boxes)
    rss=$(memory VmRSS)
    stack=$(memory VmStk)
    echo "$game_hours $open $rss $stack"
    [ "$open" -gt "$peak_boxes" ] && peak_boxes=$open
    [ "$open" -le "$limit" ] || fail "$open boxes open, past the limit of $limit"
    if [ -z "$limit_rss" ] && [ "$open" -eq "$limit" ]; then
        limit_rss=$rss
        limit_hours=$game_hours
        limit_cpu=$(cpu)
    fi
done
end_rss=$rss
kill -0 "$game_pid" 2>/dev/null || fail "the game died at the end"
[ -n "$limit_rss" ] || fail "the boxes never reached the limit ($peak_boxes at most)"
[ "$(cpu)" -gt "$limit_cpu" ] || fail "the game stopped running once the limit was reached"
repainting || fail "the game stopped repainting"
echo "long-box-test: limit of $limit boxes reached by $limit_hours h of game time at $limit_rss kB;" \
    "$(( elapsed * speed / 3600 )) h at $end_rss kB, stack $stack kB, ${elapsed}s of wall time"
[ $(( end_rss - limit_rss )) -le "$GROWTH_KB" ] \
    || fail "resident memory grew by $(( end_rss - limit_rss )) kB after the limit (more than $GROWTH_KB kB)"
echo "long-box-test: passed"
