# SPDX-License-Identifier: MIT
# Sourced by the screenshot and measuring scripts: starts a private Xvfb
# display and stops it (and the game) on exit.
set -eu
: "${BUILD:=build}"
GAME="$BUILD/window/tamblo"
[ -x "$GAME" ] || { echo "$0: build the game first (make all)" >&2; exit 2; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null \
    || { echo "$0: needs Xvfb, xdotool and ImageMagick (tools/install-deps.sh shots)" >&2; exit 2; }

. "$(dirname "$0")/private-display.sh"
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    stop_private_display
}
trap cleanup EXIT

# start_program TITLE PROGRAM [OPTIONS...]: starts it and waits for its
# window, titled TITLE; sets game_pid and window.
start_program() {
    title="$1"
    shift
    "$@" &
    game_pid=$!
    window=""
    for _ in $(seq 50); do
        window=$(xdotool search --name "$title" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "$0: the window \"$title\" did not appear" >&2; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# start_game [GAME OPTIONS...]
start_game() {
    start_program "Vexmar Tamblo" "$GAME" "$@"
}

# stop_program: ends what start_program started and waits until it has gone,
# so that its window is not found again.
stop_program() {
    kill "$game_pid" 2>/dev/null || true
    # Until it has ended (a zombie, not yet waited for, has), then by force.
    for _ in $(seq 50); do
        grep -qs '^State:[[:space:]]*[RSD]' "/proc/$game_pid/status" || break
        sleep 0.1
    done
    kill -9 "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

# play SECONDS: Enter, then the pointer crosses the window in steps every
# 0.25 s, as a player chasing the ball would move it.
play() {
    xdotool key Return
    play_end=$(( $(date +%s) + $1 ))
    x=40
    while [ "$(date +%s)" -lt "$play_end" ]; do
        xdotool mousemove --window "$window" "$x" 300
        x=$(( (x + 37) % 330 ))
        sleep 0.25
    done
}

# resident_kb: what the started program holds in memory now (VmRSS).
resident_kb() {
    awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status"
}

# open_boxes: how many of the game's message boxes are on the screen (they
# are titled "Tamblo"; the game window is "Vexmar Tamblo").
open_boxes() {
    xdotool search --onlyvisible --name '^Tamblo$' 2>/dev/null | wc -l
}
