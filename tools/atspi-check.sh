#!/bin/sh
# SPDX-License-Identifier: MIT
# What a screen reader hears of a replay on Qt, through AT-SPI as Orca hears
# it: the window's role and name, its description while the nested-boxes
# game replays, and the description's change when Space pauses it. Runs the
# game on a private Xvfb display with a session bus and an accessibility bus
# of its own; fails unless the window is a frame named "Vexmar Tamblo" whose
# description gives the replay's place, and pausing raises a change.
#   tools/atspi-check.sh [BUILD]      (build by default)
# Needs dbus-daemon, at-spi2-core and python3-pyatspi (Debian's), which the
# test suites do not: this is a check by hand.
set -eu
build=${1:-build}
game="$build/window/tamblo"
recording="$(dirname "$0")/../tests/window/common/nested-boxes.recording"
[ -x "$game" ] || { echo "$0: build the game first (make all)" >&2; exit 2; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "$0: needs python3-pyatspi" >&2; exit 2; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "$0: needs at-spi2-core" >&2; exit 2; }
if [ -z "${TAMBLO_ATSPI_SESSION:-}" ]; then
    TAMBLO_ATSPI_SESSION=1 exec dbus-run-session -- sh "$0" "$@"
fi

. "$(dirname "$0")/private-display.sh"
bus="" pid=""
trap 'kill $pid $bus 2>/dev/null || true; stop_private_display' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
bus=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$game" --replay "$recording" &
pid=$!
/usr/bin/python3 - <<'PYTHON'
import subprocess, sys, time
import pyatspi
from gi.repository import GLib

def window():
    for _ in range(300):  # a loaded machine may take 30 s
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.childCount and "Tamblo" in (app[0].name or ""):
                return app[0]
        time.sleep(0.1)
    return None

frame = window()
if frame is None:
    sys.exit("atspi-check: FAILED: the game's window is not on the accessibility bus")
print("atspi-check: role %s, name %r" % (frame.getRoleName(), frame.name))
print("atspi-check: description %r" % frame.description)
changes = []
pyatspi.Registry.registerEventListener(lambda event: changes.append(event.source.description),
                                       "object:property-change:accessible-description")
loop = GLib.MainLoop()

def pause():
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Tamblo", "windowfocus", "key", "space"])
    return False

def done():
    if any(", paused." in text for text in changes) or time.monotonic() > deadline:
        loop.quit()
        return False
    return True

deadline = time.monotonic() + 30
GLib.timeout_add(300, pause)
GLib.timeout_add(100, done)
loop.run()
paused = [text for text in changes if ", paused." in text]
print("atspi-check: %d description changes; paused: %r" % (len(changes), paused[:1]))
ok = (frame.getRoleName() == "frame" and frame.name == "Vexmar Tamblo"
      and frame.description.startswith("A replay, at ") and paused)
print("atspi-check: %s" % ("ok" if ok else "FAILED"))
sys.exit(0 if ok else 1)
PYTHON
