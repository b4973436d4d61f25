#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the application icon at the sizes a web app manifest names, for
the page to be installed like an app:

    tools/web-icons.py OUT_DIR

icon-192.png, icon-512.png  the icon that tools/make-pictures.py draws for
            the desktops (the shiny blue ball), drawn afresh at that size
            with smooth edges, 32-bit RGBA

Only the standard library is needed.
"""
import os
import runpy
import sys
import types

SIZES = (192, 512)


def load_drawing_tool():
    """tools/make-pictures.py, which draws the icon at any size."""
    here = os.path.dirname(os.path.abspath(__file__))
    return types.SimpleNamespace(**runpy.run_path(os.path.join(here, "make-pictures.py"), run_name="make_pictures"))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: web-icons.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    tool = load_drawing_tool()
    for size in SIZES:
        with open(os.path.join(out, "icon-%d.png" % size), "wb") as f:
            f.write(tool.png_file(tool.app_icon_rgba(size)))


if __name__ == "__main__":
    main()
