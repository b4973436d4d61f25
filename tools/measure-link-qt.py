#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A minute of random play in the Qt window, and the length of its link.

Starts tamblo --record on a private Xvfb display, plays it with xdotool (one
action every 60-260 ms: a paddle move by the mouse, an arrow key, Enter or a
click), closes it, and prints the recording's link length as tamblo-sim
--link gives it, with the compact form's lines counted by kind.

Usage: measure-link-qt.py BUILD_DIR [SECONDS] [SEED]
"""
import os
import random
import subprocess
import sys
import tempfile
import time

build = sys.argv[1]
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
here = os.path.dirname(os.path.abspath(__file__))


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def main():
    work = tempfile.mkdtemp(prefix="tamblo-link-")
    path = os.path.join(work, "minute.recording")
    # The display, as the tests start theirs.
    display = subprocess.Popen(
        ["sh", "-c", '. "$0"; echo "$DISPLAY"; echo "$XDG_RUNTIME_DIR"; exec sleep 100000',
         os.path.join(here, "private-display.sh")], stdout=subprocess.PIPE, text=True)
    env = dict(os.environ)
    env["DISPLAY"] = display.stdout.readline().strip()
    env["XDG_RUNTIME_DIR"] = display.stdout.readline().strip()
    env["QT_QPA_PLATFORM"] = "xcb"
    game = subprocess.Popen([os.path.join(build, "window/tamblo"), "--record", path], env=env)
    try:
        window = None
        for _ in range(300):
            found = run(["xdotool", "search", "--onlyvisible", "--name", "Tamblo"], env=env).stdout.split()
            if found:
                window = found[0]
                break
            time.sleep(0.1)
        if not window:
            sys.exit("the window did not show")
        run(["xdotool", "windowfocus", "--sync", window], env=env)
        geometry = dict(w.split("=") for w in run(["xdotool", "getwindowgeometry", "--shell", window],
                                                   env=env).stdout.split() if "=" in w)
        left, top = int(geometry["X"]), int(geometry["Y"])
        end = time.monotonic() + seconds
        actions = 0
        while time.monotonic() < end:
            kind = rng.random()
            if kind < 0.5:
                run(["xdotool", "mousemove", str(left + rng.randrange(0, 370)), str(top + rng.randrange(200, 340))],
                    env=env)
            elif kind < 0.8:
                run(["xdotool", "key", rng.choice(["Left", "Right"])], env=env)
            elif kind < 0.9:
                run(["xdotool", "key", "Return"], env=env)
            else:
                run(["xdotool", "click", "1"], env=env)
            actions += 1
            time.sleep(rng.uniform(0.06, 0.26))
        game.terminate()
        game.wait(30)
    finally:
        if game.poll() is None:
            game.kill()
        display.terminate()
    link = run([os.path.join(build, "sim/tamblo-sim"), "--link", path]).stdout.strip()
    lines = open(path).read().splitlines()
    kinds = {}
    for line in lines:
        words = line.split()
        if len(words) > 1:
            key = words[1] if words[1] != "Timer" else "Timer" + words[2]
            kinds[key] = kinds.get(key, 0) + 1
    print("actions %d, recording %d lines, link %d characters" % (actions, len(lines), len(link)))
    print("lines by kind: " + ", ".join("%s %d" % kv for kv in sorted(kinds.items())))
    print("recording: " + path)


main()
