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

# start_game [GAME OPTIONS...]
start_game() {
    "$GAME" "$@" &
    game_pid=$!
    window=""
    for _ in $(seq 50); do
        window=$(xdotool search --name "Vexmar Tamblo" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "$0: the game window did not appear" >&2; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}
