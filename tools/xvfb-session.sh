# SPDX-License-Identifier: MIT
# Sourced by the screenshot and measuring scripts: starts a private Xvfb
# display and stops it (and the game) on exit.
set -eu
: "${BUILD:=build}"
GAME="$BUILD/window/tamblo"
[ -x "$GAME" ] || { echo "$0: build the game first (make all)" >&2; exit 2; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null \
    || { echo "$0: needs Xvfb, xdotool and ImageMagick (tools/install-deps.sh shots)" >&2; exit 2; }

export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
# Xvfb picks a free display itself and names it: two sessions choosing a
# number from the lock files at the same moment would take the same one.
Xvfb -displayfd 3 -screen 0 800x600x24 -noreset 3>"$XDG_RUNTIME_DIR/display" >/dev/null 2>&1 &
xvfb_pid=$!
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$XDG_RUNTIME_DIR/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$XDG_RUNTIME_DIR/display")"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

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
