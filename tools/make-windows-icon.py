#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Puts together tamblo.exe's icon, assets/tamblo-windows.ico, from the
pictures tools/make-pictures.py draws: the game's own 32 x 32, 16-colour
icon (assets/tamblo.ico) as the 32-pixel image, and the desktop icons
(assets/icons/tamblo-N.png) at the other sizes Windows shows, 16, 24, 48 and
256 pixels, kept as PNG inside the icon as Windows reads them.

    tools/make-windows-icon.py [ASSETS_DIR]
    tools/make-windows-icon.py --check [ASSETS_DIR]   # is the icon up to date?

Only the PNGs' pixels go in (their text chunks are left out) and an icon
holds no time: the same pictures give the same bytes.
"""
import os
import struct
import sys

PNG_SIZES = (16, 24, 48, 256)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# What a PNG needs to show its pixels; the rest (text) stays out.
KEPT_CHUNKS = (b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND")


def png_pixels_only(data):
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG")
    out, at = [PNG_SIGNATURE], len(PNG_SIGNATURE)
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at:at + 12 + length]
        if kind in KEPT_CHUNKS:
            out.append(chunk)
        at += 12 + length
    return b"".join(out)


def png_entry(data, size):
    width, height, depth = struct.unpack(">IIB", data[16:25])
    if (width, height) != (size, size):
        raise ValueError("the %d-pixel PNG is %d x %d" % (size, width, height))
    colour_type = data[25]
    bits = depth * {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    return size, bits, data


def ico_entries(data):
    """The images of an .ico: (size, bits per pixel, image bytes)."""
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if (reserved, kind) != (0, 1):
        raise ValueError("not an icon")
    entries = []
    for i in range(count):
        width, _, _, _, _, bits, length, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        entries.append((width or 256, bits, data[offset:offset + length]))
    return entries


def icon(assets):
    with open(os.path.join(assets, "tamblo.ico"), "rb") as f:
        own = [e for e in ico_entries(f.read()) if e[0] == 32]
    if len(own) != 1:
        raise ValueError("tamblo.ico holds no single 32-pixel image")
    images = list(own)
    for size in PNG_SIZES:
        with open(os.path.join(assets, "icons", "tamblo-%d.png" % size), "rb") as f:
            images.append(png_entry(png_pixels_only(f.read()), size))
    images.sort(key=lambda e: e[0])
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory, bodies = [], []
    for size, bits, body in images:
        # The palette's size for the 16-colour image; 0 (none) for the rest.
        colours = 16 if bits == 4 else 0
        directory.append(struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(body), offset))
        bodies.append(body)
        offset += len(body)
    return header + b"".join(directory) + b"".join(bodies)


def main(args):
    checking = args[:1] == ["--check"]
    if checking:
        args = args[1:]
    if len(args) > 1:
        print("usage: make-windows-icon.py [--check] [ASSETS_DIR]", file=sys.stderr)
        return 2
    assets = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    try:
        made = icon(assets)
    except (OSError, ValueError, KeyError, struct.error) as error:
        print("make-windows-icon.py: %s" % error, file=sys.stderr)
        return 1
    path = os.path.join(assets, "tamblo-windows.ico")
    if checking:
        try:
            with open(path, "rb") as f:
                same = f.read() == made
        except OSError:
            same = False
        if not same:
            print("make-windows-icon.py: %s is not what the pictures make: run tools/make-windows-icon.py" % path,
                  file=sys.stderr)
            return 1
        return 0
    with open(path, "wb") as f:
        f.write(made)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
