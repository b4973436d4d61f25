#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A minute of random play recorded in a desktop port, and its link's length.

    tools/measure-link.py qt TAMBLO TAMBLO_SIM [SECONDS] [SEED]
    tools/measure-link.py wine TAMBLO_EXE TAMBLO_SIM [SECONDS] [SEED]

Runs itself on a private Xvfb display (with openbox, so that a message box
takes the keyboard as it opens, as on a player's desktop), starts the game
with --record, and plays it with xdotool: one action every 60-260 ms, a
paddle move by the mouse, an arrow key, Enter, Space or a click, as random
as a player who does not look, but who closes each message box as soon as it
shows (Enter on the box). Then it closes the window and prints the
link's length (tamblo-sim --link), the compact form's bytes by kind of line,
and where the recording is. The page's counterpart is tests/web/measure-link.mjs.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CLIENT = (370, 392)


def run(args, **kw):
    return subprocess.run([str(a) for a in args], capture_output=True, text=True, **kw)


def xdotool(*args):
    return run(["xdotool", *args]).stdout.split()


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    return condition()


def start(port, program, path, work):
    if port == "qt":
        return subprocess.Popen([program, "--seed", "11", "--record", path], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    wine = shutil.which("wine64") or shutil.which("wine") or "/usr/lib/wine/wine64"
    env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    subprocess.run([wine, "wineboot", "--init"], env=env, capture_output=True)
    return subprocess.Popen([wine, program, "--seed", "11", "--record", path], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def play(window, seconds, rng):
    actions = 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        kind = rng.random()
        box = xdotool("search", "--onlyvisible", "--name", "^Tamblo$")
        if box:  # the player closes a message as soon as it shows
            xdotool("windowactivate", box[-1])
            xdotool("key", "Return")
            xdotool("windowactivate", window)
        elif kind < 0.45:
            xdotool("mousemove", "--window", window, rng.randrange(0, CLIENT[0]), rng.randrange(150, 360))
        elif kind < 0.8:
            xdotool("key", rng.choice(["Left", "Right"]))
        elif kind < 0.9:
            xdotool("key", rng.choice(["Return", "space"]))
        else:
            xdotool("click", "1")
        actions += 1
        time.sleep(rng.uniform(0.06, 0.26))
    return actions


def compact_bytes(sim, path):
    """The compact form's bytes by kind of line: r (a count of foretold ticks),
    t (a tick the clock did not foretell), k, m, p (keys, moves, presses),
    x (a dismissal), the rest."""
    compact = run([sim, "--compact", path]).stdout.splitlines()[2:]
    kinds = {}
    for line in compact:
        words = line.split()
        kind = words[0] if words[0] in ("r", "e", "c") or len(words) < 2 else words[1]
        if kind.lstrip("-").isdigit():
            kind = "m" if len(words) == 3 else "t"  # "D X Y" or "D N"
        if kind in ("<", ">", "^", "v"):
            kind = "k"
        count, size = kinds.get(kind, (0, 0))
        kinds[kind] = (count + 1, size + len(line) + 1)
    return kinds


def main():
    if "TAMBLO_MEASURE_DISPLAY" not in os.environ:
        command = ('. "$0/private-display.sh"; trap stop_private_display EXIT; '
                   'openbox --sm-disable >/dev/null 2>&1 & wm=$!; sleep 1; '
                   'TAMBLO_MEASURE_DISPLAY=1 "$@"; status=$?; kill $wm; exit $status')
        return subprocess.call(["sh", "-c", command, HERE, sys.executable] + sys.argv)
    port, program, sim = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 60
    rng = random.Random(int(sys.argv[5]) if len(sys.argv) > 5 else 1)
    work = tempfile.mkdtemp(prefix="tamblo-link-", dir=os.environ.get("TAMBLO_MEASURE_DIR"))
    path = os.path.join(work, "minute.recording")
    game = start(port, program, path, work)
    try:
        window = wait_for(lambda: (xdotool("search", "--onlyvisible", "--name", "^Vexmar Tamblo$") or [None])[0], 60)
        if not window:
            sys.exit("measure-link: the game's window did not show")
        xdotool("windowactivate", "--sync", window)
        actions = play(window, seconds, rng)
        if port == "qt":
            game.terminate()  # ends the game as closing its window does, with a box open too
        else:
            xdotool("windowactivate", window)
            xdotool("key", "alt+F4")
            wait_for(lambda: (xdotool("search", "--onlyvisible", "--name", "^Tamblo$") or [None])[0], 5)
            xdotool("key", "Return")  # a box open over the window: it closes, then the window
            xdotool("windowactivate", window)
            xdotool("key", "alt+F4")
        game.wait(30)
    finally:
        if game.poll() is None:
            game.kill()
    link = run([sim, "--link", path]).stdout.strip()
    events = sum(1 for line in open(path) if " Form" in line)
    print("%s: %d actions, %d reached the game; the link is %d characters" % (port, actions, events, len(link)))
    print("compact form: " + ", ".join("%s %d lines %d bytes" % (k, c, b)
                                      for k, (c, b) in sorted(compact_bytes(sim, path).items())))
    print("recording: " + path)


sys.exit(main())
