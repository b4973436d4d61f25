#!/bin/sh
# SPDX-License-Identifier: MIT
# Plays the game under Xvfb and saves a picture of the window in play, the
# ball in flight and the first flame falling, to docs/screenshot.png (or the
# file named).
#   tools/take-screenshot.sh [OUT.png]
out="${1:-docs/screenshot.png}"
. "$(dirname "$0")/xvfb-session.sh"

start_game
# The paddle wanders while the skull gets ready to drop its first flame...
for x in 40 80 120 160 200 160 120 80 60; do
    xdotool mousemove --window "$window" "$x" 300
    sleep 1
done
# ...then the ball goes up, a second before the drop.
xdotool mousemove --window "$window" 100 300 click 1
sleep 1.1
import -window "$window" "$out"
echo "saved $out"
