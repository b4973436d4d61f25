#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Converts the game's pictures in assets/ into what the web page draws:
PNG files at the size the game shows them, so that the browser never scales
a picture itself.

    tools/web-pictures.py ASSETS_DIR OUT_DIR

paddle.png  105 x 15, from paddle-105x15.bmp
ball.png      7 x 7, its white (the bottom-left pixel's colour) see-through
skull.png    79 x 79, from skull-79x79.bmp
flame.png    32 x 32, see-through where the icon's mask says so
tamblo.ico   the application icon, as the page's icon

The paddle and the skull come stretched already, by tools/make-pictures.py,
as every port draws them: nothing is scaled here. Only the standard library
is needed.
"""
import os
import runpy
import shutil
import struct
import sys
import types


def load_drawing_tool():
    """tools/make-pictures.py, which writes PNG files as well."""
    here = os.path.dirname(os.path.abspath(__file__))
    return types.SimpleNamespace(**runpy.run_path(os.path.join(here, "make-pictures.py"), run_name="make_pictures"))


def fail(message):
    sys.exit("web-pictures.py: " + message)


def read_dib(data, offset, height_in_header=None):
    """The rows (top first) of RGB pixels of a device-independent bitmap at
    `offset`, and the offset just after its pixels."""
    (size, width, height, _planes, bits, compression, _image_size, _xppm, _yppm,
     colours, _important) = struct.unpack_from("<IiiHHIIiiII", data, offset)
    if compression != 0 or bits not in (4, 24):
        fail("only uncompressed 4-bit and 24-bit pictures are read")
    if height_in_header:
        height = height_in_header
    palette = []
    pos = offset + size
    if bits == 4:
        for i in range(colours or 16):
            b, g, r, _ = struct.unpack_from("<BBBB", data, pos + 4 * i)
            palette.append((r, g, b))
        pos += 4 * (colours or 16)
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for y in range(abs(height)):
        line = data[pos + y * stride:pos + (y + 1) * stride]
        if bits == 24:
            rows.append([(line[3 * x + 2], line[3 * x + 1], line[3 * x]) for x in range(width)])
        else:
            rows.append([palette[(line[x // 2] >> (4 if x % 2 == 0 else 0)) & 15] for x in range(width)])
    pos += abs(height) * stride
    if height > 0:
        rows.reverse()  # stored bottom-up
    return rows, pos


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        fail(f"{path}: not a BMP file")
    rows, _ = read_dib(data, 14)
    return [[pixel + (255,) for pixel in row] for row in rows]


def read_ico(path):
    """The first picture of an icon, with its mask's holes see-through."""
    with open(path, "rb") as f:
        data = f.read()
    _reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1 or count < 1:
        fail(f"{path}: not an icon")
    _w, _h, _c, _r, _p, _b, _size, offset = struct.unpack_from("<BBBBHHII", data, 6)
    height = struct.unpack_from("<i", data, offset + 8)[0] // 2
    rows, pos = read_dib(data, offset, height)
    width = len(rows[0])
    stride = ((width + 31) // 32) * 4
    mask = []
    for y in range(height):
        line = data[pos + y * stride:pos + (y + 1) * stride]
        mask.append([(line[x // 8] >> (7 - x % 8)) & 1 for x in range(width)])
    mask.reverse()
    return [[rows[y][x] + ((0,) if mask[y][x] else (255,)) for x in range(width)] for y in range(height)]


def clear_colour(rows, colour):
    return [[(0, 0, 0, 0) if pixel[:3] == colour else pixel for pixel in row] for row in rows]


def main():
    if len(sys.argv) != 3:
        fail("usage: web-pictures.py ASSETS_DIR OUT_DIR")
    assets, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    ball = read_bmp(os.path.join(assets, "ball.bmp"))
    pictures = {
        "paddle.png": read_bmp(os.path.join(assets, "paddle-105x15.bmp")),
        "ball.png": clear_colour(ball, ball[-1][0][:3]),
        "skull.png": read_bmp(os.path.join(assets, "skull-79x79.bmp")),
        "flame.png": read_ico(os.path.join(assets, "flame.ico")),
    }
    png_file = load_drawing_tool().png_file
    for name, rows in pictures.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(png_file(rows))
    shutil.copyfile(os.path.join(assets, "tamblo.ico"), os.path.join(out, "tamblo.ico"))


if __name__ == "__main__":
    main()
