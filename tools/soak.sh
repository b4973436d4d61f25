#!/bin/bash
# SPDX-License-Identifier: MIT
# Plays the game under Xvfb for MINUTES with random input: pointer moves inside
# and outside the window, every mouse button, the arrows and Enter, and the
# game's message boxes closed by Enter, Esc or Space or left open for a while
# so that later ones nest over them. Every 30 s it prints a sample:
#   SECONDS RESIDENT_KB OPEN_BOXES
# It fails (status 1) if the game dies, if the window stops repainting (the
# skull moves on every 50 ms tick, so a live window never shows the same
# picture for seconds), or if resident memory keeps growing while no box is
# open.
#   tools/soak.sh MINUTES [SAMPLES_FILE]
# SOAK_SEED=N repeats a run's input; SOAK_SAMPLE_SECONDS changes the 30 s.
minutes="${1:-}"
samples="${2:-/dev/null}"
case "$minutes" in
    '' | *[!0-9]*) echo "usage: tools/soak.sh MINUTES [SAMPLES_FILE]" >&2; exit 2 ;;
esac

seed="${SOAK_SEED:-$(date +%s)}"
sample_every="${SOAK_SAMPLE_SECONDS:-30}"
RANDOM=$seed
. "$(dirname "$0")/xvfb-session.sh"

# Memory may rise while boxes are open and stay at its high-water mark after
# they close; that is one step up. A leak goes on rising: the lowest
# box-free sample of each third of the run (after the first minute, when the
# game is still settling) above that of the third before it, each time by more
# than this:
growth_allowance_kb=256

fail() {
    echo "soak: FAILED after $(( $(date +%s) - start ))s: $*" >&2
    exit 1
}

alive() {
    kill -0 "$game_pid" 2>/dev/null
}

# The message boxes are the program's other top-level windows, titled "Tamblo";
# the game window is "Vexmar Tamblo". Stacking order: the last is on top.
boxes() {
    timeout 10 xdotool search --onlyvisible --name '^Tamblo$' 2>/dev/null || true
}

screen_sum() {
    timeout 10 import -silent -window root rgb:- | md5sum
}

# A live window repaints within a few seconds; a hung one never does.
check_answers() {
    local first give_up
    first=$(screen_sum) || fail "the X server does not answer"
    give_up=$(( $(date +%s) + 10 ))
    while [ "$(date +%s)" -lt "$give_up" ]; do
        sleep 0.2
        alive || return 0
        [ "$(screen_sum)" != "$first" ] && return 0
    done
    fail "the window has not repainted for 10 s (hung)"
}

random_below() {
    echo $(( RANDOM % $1 ))
}

# How long the box now on top stays open: mostly briefly, sometimes long
# enough for the next flame to land and open another over it.
hold_seconds() {
    case $(random_below 10) in
        0 | 1 | 2 | 3 | 4) random_below 4 ;;
        5 | 6 | 7) echo $(( 3 + $(random_below 12) )) ;;
        *) echo $(( 15 + $(random_below 30) )) ;;
    esac
}

top_box=""
close_at=0

# One random action of the player.
play_once() {
    local top
    top=$(boxes | tail -n 1)
    if [ -n "$top" ] && [ "$top" != "$top_box" ]; then
        top_box=$top
        close_at=$(( $(date +%s) + $(hold_seconds) ))
    fi
    if [ -n "$top" ] && [ "$(date +%s)" -ge "$close_at" ]; then
        keys=(Return Escape space)
        xdotool windowfocus "$top" key "${keys[$(random_below 3)]}" 2>/dev/null || true
        top_box=""
        return
    fi
    case $(random_below 10) in
        0 | 1 | 2) xdotool mousemove --window "$window" "$(random_below 370)" "$(random_below 392)" ;;
        3) xdotool mousemove "$(random_below 800)" "$(random_below 600)" ;;
        4) xdotool mousemove "$(( window_x + $(random_below 490) - 60 ))" "$(( window_y + $(random_below 492) - 50 ))" ;;
        5 | 6) xdotool click "$(( $(random_below 9) + 1 ))" ;;
        7) xdotool key Left Left Left ;;
        8) xdotool key Right Right Right ;;
        9) xdotool key Return ;;
    esac 2>/dev/null || true
    # Without a window manager nobody gives the focus back after a box closes.
    [ -z "$top" ] && xdotool windowfocus "$window" 2>/dev/null || true
}

check_growth() {
    awk -v allow="$growth_allowance_kb" '
        BEGIN { n = 0 }
        $1 >= 60 && $3 == 0 { t[n] = $1; rss[n] = $2; n++ }
        END {
            if (n < 3) exit 0
            span = t[n - 1] - t[0]
            for (i = 0; i < n; i++) {
                third = span ? int(3 * (t[i] - t[0]) / span) : 0
                if (third > 2) third = 2
                if (!(third in low) || rss[i] < low[third]) low[third] = rss[i]
            }
            if ((0 in low) && (1 in low) && (2 in low) && low[1] > low[0] + allow && low[2] > low[1] + allow) {
                printf "resident memory with no box open keeps growing: %d, %d, %d kB\n", low[0], low[1], low[2]
                exit 1
            }
        }' "$1"
}

start_game
eval "$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^\([XY]\)=/window_\1=/p' | tr XY xy)"
start=$(date +%s)
end=$(( start + minutes * 60 ))
next_sample=$start
next_check=$(( start + 10 ))
record=$(mktemp)
trap 'rm -f "$record"; cleanup' EXIT
echo "soak: seed $seed, $minutes min; samples: seconds resident_kB open_boxes"
while :; do
    now=$(date +%s)
    if ! alive; then
        wait "$game_pid" && status=0 || status=$?
        fail "the game exited with status $status"
    fi
    if [ "$now" -ge "$next_sample" ]; then
        rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null) || continue
        open=$(boxes | wc -l)
        echo "$(( now - start )) $rss $open" | tee -a "$record" "$samples"
        next_sample=$(( next_sample + sample_every ))
    fi
    [ "$now" -ge "$end" ] && break
    if [ "$now" -ge "$next_check" ]; then
        check_answers
        next_check=$(( now + 10 ))
    fi
    play_once
    sleep "0.$(( $(random_below 4) + 1 ))"
done
reason=$(check_growth "$record") || fail "$reason"
echo "soak: passed: $(wc -l <"$record") samples, the game alive and answering throughout"
