#!/bin/sh
# SPDX-License-Identifier: MIT
# The game under a real window manager (openbox on Xvfb), as a player sees
# it: the window's class matches the desktop entry, the window is centred
# with its frame and can be neither resized nor maximised, and the message
# at the end of a game is centred the same way.
#   window_manager_test.sh GAME DESKTOP_FILE
set -eu
game=$1
desktop_file=$2
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

. "$(dirname "$0")/../../tools/private-display.sh"
wm_pid=""
game_pid=""
cleanup() {
    # Under set -e a failed kill (the game already gone) would end the
    # clean-up there and leave Xvfb running.
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    stop_private_display
}
trap cleanup EXIT
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# Waits up to a minute for a visible window whose name is exactly $1, and
# prints its id.
find_window() {
    for _ in $(seq 600); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [ -n "$found" ] && xprop -id "$found" _NET_FRAME_EXTENTS | grep -q '='; then
            sleep 1  # let the window settle where it is going
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Where window $1's frame stands on the 800 x 600 screen: sets left, right,
# top, bottom (the gaps to each edge) and size.
measure_frame() {
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    set -- "$1" $extents
    info=$(xwininfo -id "$1")
    x=$(echo "$info" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(echo "$info" | sed -n 's/^ *Absolute upper-left Y: *//p')
    w=$(echo "$info" | sed -n 's/^ *Width: *//p')
    h=$(echo "$info" | sed -n 's/^ *Height: *//p')
    left=$((x - $2)); top=$((y - $4)); right=$((800 - (x + w + $3))); bottom=$((600 - (y + h + $5)))
    size="$w x $h"
}

# Checks that window $1, frame included, is centred on the screen. On a busy
# machine the window manager may still be placing it: give it a few seconds.
check_centred() {
    for _ in $(seq 20); do
        measure_frame "$1"
        if [ $((left - right)) -le 1 ] && [ $((right - left)) -le 1 ] \
            && [ $((top - bottom)) -le 1 ] && [ $((bottom - top)) -le 1 ]; then
            break
        fi
        sleep 0.25
    done
    echo "  frame of $size window: $left px from the left, $right from the right, $top from the top, $bottom from the bottom"
    [ $((left - right)) -le 1 ] && [ $((right - left)) -le 1 ] || fail "not centred across"
    [ $((top - bottom)) -le 1 ] && [ $((bottom - top)) -le 1 ] || fail "not centred down"
}

"$game" &
game_pid=$!
window=$(find_window "Vexmar Tamblo") || { echo "FAILED: the game window did not appear"; exit 1; }
echo "game window:"
check_centred "$window"

class=$(xprop -id "$window" WM_CLASS | sed 's/.*", "//; s/"$//')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
echo "  class $class; the desktop entry says StartupWMClass=$startup_class"
[ "$class" = "$startup_class" ] || fail "the window's class is not the desktop entry's"

actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
echo "  $actions"
case "$actions" in *RESIZE* | *MAXIMIZE*) fail "the window can be resized or maximised" ;; esac

# The player may move it; it stays there.
xdotool windowmove --sync "$window" 40 30
sleep 0.5
moved=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | tr '\n' ' ')
echo "  moved by the player to $moved"
[ "${moved%% *}" -lt 100 ] || fail "the window went back after the player moved it"
xdotool windowmove --sync "$window" 215 113  # back to the centre, for the message box

# Launch the ball, take the paddle away, and wait for the game to end.
xdotool mousemove --window "$window" 60 300 click 1
sleep 0.3
xdotool mousemove --window "$window" 330 300
box=$(find_window "Tamblo") || { echo "FAILED: no message at the end of the game"; exit 1; }
echo "message box:"
check_centred "$box"

[ "$failures" -eq 0 ] || exit 1
echo "all well"
