#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays a whole game through tamblo-sim and prints a script that wins it.

The paddle follows the ball as it comes down and dodges falling flames. Used
to regenerate tests/sim/golden/win.script:

    tools/make-win-script.py build/sim/tamblo-sim > tests/sim/golden/win.script
"""
import subprocess
import sys

WIN = "notice Congratulations. You win!"


def run(sim, script):
    out = subprocess.run([sim], input=script, capture_output=True, text=True, check=True).stdout
    return out


def state(line):
    fields = dict(f.split("=") for f in line.split()[2:])
    nums = lambda k: [int(v) for v in fields[k].split(",")]
    return {"ball": nums("ball"), "board": nums("board"), "flame": nums("flame"),
            "angle": int(fields["angle"]), "timers": fields["timers"]}


def paddle_x(s):
    ball_left = s["ball"][0]
    # Catch the ball 70 pixels in: outside the steep zone, far from both ends.
    x = ball_left - 70
    flame_left, flame_top, visible = s["flame"]
    if visible and flame_top > 200 and x - 33 <= flame_left < x + 105:
        x = ball_left - 10 if flame_left < ball_left else ball_left - 100
    return max(-32768, min(32767, x))


def main():
    sim = sys.argv[1]
    script = ["# SPDX-License-Identifier: MIT", "# A whole game won by a paddle that follows the ball (tools/make-win-script.py).", "key 13"]
    for _ in range(20000):
        out = run(sim, "\n".join(script) + "\n")
        if WIN in out:
            print("\n".join(script))
            return 0
        if "notice" in out:
            print("lost", file=sys.stderr)
            return 1
        s = state(out.splitlines()[-1])
        if s["ball"][1] > 230 and 0 < s["angle"] < 180:
            script.append(f"move {paddle_x(s)} 0")
            script.append("wait 20")
        else:
            script.append("wait 100")
    return 1


sys.exit(main())
