#!/bin/sh
# SPDX-License-Identifier: MIT
# Records a won game by really playing it: the game runs under Xvfb with
# --record FILE, tools/play-to-win.py plays it by looking at the window, and
# the window is closed (Alt+F4, through openbox) once the win's message has
# been dismissed, so the recording ends with its 'end' line.
#   tools/record-win.sh FILE [MINUTES]
file="${1:?usage: tools/record-win.sh FILE [MINUTES]}"
minutes="${2:-20}"
. "$(dirname "$0")/xvfb-session.sh"
command -v openbox >/dev/null || { echo "$0: needs openbox (tools/install-deps.sh shots)" >&2; exit 2; }
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 0.5
start_game --record "$file"
status=0
python3 "$(dirname "$0")/play-to-win.py" "$window" "$minutes" || status=$?
xdotool windowactivate --sync "$window" key alt+F4 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill "$wm_pid" 2>/dev/null || true
[ "$status" -eq 0 ] || { echo "$0: no win within $minutes minutes" >&2; exit 1; }
tail -n 1 "$file"
