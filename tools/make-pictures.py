#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the game's five pictures and the desktop icons, and writes them to
assets/.

    tools/make-pictures.py [ASSETS_DIR]
    tools/make-pictures.py --check [ASSETS_DIR]   # do the files match the drawing?

paddle.bmp  60 x 15, 24-bit: a vertical red-to-blue band, one colour a row
ball.bmp     7 x 7,  24-bit: a navy disc on white (white is see-through)
skull.bmp   32 x 32, 16 colours: skull and crossed bones on a framed grey tile
paddle-105x15.bmp, skull-79x79.bmp  the paddle and the skull stretched, nearest
            pixel, to the size the window shows them at: every port draws
            these at their natural size, so no two ports can stretch them
            differently
flame.ico   32 x 32, 16 colours with a mask: flames rising from a dark blue base
tamblo.ico  32 x 32, 16 colours with a mask: the application icon, a shiny blue
            ball with its grey shadow
icons/tamblo-N.png  the same icon for desktops, drawn afresh at N x N pixels
            (16, 24, 32, 48, 64, 128, 256) with smooth edges, 32-bit RGBA
icons/tamblo.svg    the same icon as scalable shapes

Every pixel is drawn here; change a shape below and run the script again.
"""
import math
import os
import struct
import sys
import zlib

# The standard 16-colour palette.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, NAVY, SILVER, GREY = 0, 1, 4, 7, 8
RED, YELLOW, BLUE, AQUA, WHITE = 9, 11, 12, 14, 15
CLEAR = -1  # see-through, in icons

PADDLE_ROWS = [
    (233, 0, 16), (213, 0, 30), (191, 0, 47), (165, 0, 65), (139, 0, 84),
    (112, 0, 103), (86, 0, 122), (62, 0, 140), (41, 0, 155), (23, 0, 168),
    (9, 0, 178), (23, 0, 168), (41, 0, 155), (62, 0, 140), (86, 0, 122),
]
BALL_ROWS = [3, 5, 7, 7, 7, 5, 3]
NAVY_RGB = (0, 0, 128)
WHITE_RGB = (255, 255, 255)


# --- file formats -----------------------------------------------------------

def bmp_file(pixel_data, width, height, bits, palette=b""):
    header_size = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixel_data),
                       2835, 2835, len(palette) // 4, 0)
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixel_data), 0, 0, header_size)
    return file_header + info + palette + pixel_data


def rows_24bit(rgb_rows):
    out = b""
    for row in reversed(rgb_rows):  # bottom-up
        line = b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in row)
        out += line + b"\0" * (-len(line) % 4)
    return out


def rows_4bit(index_rows):
    out = b""
    for row in reversed(index_rows):
        row = list(row) + [0] * (len(row) % 2)  # an odd width ends in half a byte
        line = bytes((max(row[i], 0) << 4) | max(row[i + 1], 0) for i in range(0, len(row), 2))
        out += line + b"\0" * (-len(line) % 4)
    return out


def mask_rows(index_rows):
    out = b""
    for row in reversed(index_rows):
        bits = 0
        for x, value in enumerate(row):
            if value == CLEAR:
                bits |= 1 << (31 - x)
        out += struct.pack(">I", bits)
    return out


def palette_bytes():
    return b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in PALETTE)


def ico_file(index_rows):
    size = len(index_rows)
    image = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, 0, 0, 0, 16, 0)
    image += palette_bytes() + rows_4bit(index_rows) + mask_rows(index_rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_file(rgba_rows):
    height, width = len(rgba_rows), len(rgba_rows[0])
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + png_chunk(b"tEXt", b"Comment\0SPDX-License-Identifier: MIT; drawn by tools/make-pictures.py")
            + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))


def png_pixels(data):
    """The header and the uncompressed pixel rows of a PNG file: what a
    comparison should look at, whatever zlib made of them."""
    pos, header, pixels = 8, b"", b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            pixels += body
        pos += 12 + length
    return header, zlib.decompress(pixels)


# --- drawing ----------------------------------------------------------------

def canvas(fill, size=32):
    return [[fill] * size for _ in range(size)]


def ellipse(img, cx, cy, rx, ry, colour):
    for y, row in enumerate(img):
        for x in range(len(row)):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                row[x] = colour


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = colour


def thick_line(img, x0, y0, x1, y1, width, colour):
    for y, row in enumerate(img):
        for x in range(len(row)):
            px, py = x + 0.5, y + 0.5
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
            if math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= width / 2:
                row[x] = colour


def outline(img, inside, colour, background):
    """Paints `colour` on background pixels that touch a pixel in `inside`."""
    size = len(img)
    marks = []
    for y in range(size):
        for x in range(size):
            if img[y][x] != background:
                continue
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if 0 <= nx < size and 0 <= ny < size and img[ny][nx] in inside:
                    marks.append((x, y))
                    break
    for x, y in marks:
        img[y][x] = colour


def bone(img, x0, y0, x1, y1):
    thick_line(img, x0, y0, x1, y1, 3.2, WHITE)
    for (x, y) in ((x0, y0), (x1, y1)):
        ox, oy = (1.6, -1.6) if (x < 16) == (y < 16) else (1.6, 1.6)
        ellipse(img, x - ox + 0.3, y + oy * 0.2, 2.0, 2.0, WHITE)
        ellipse(img, x + ox * 0.2, y - oy + 0.3, 2.0, 2.0, WHITE)


def skull():
    img = canvas(SILVER)
    bone(img, 5.5, 5.5, 26.5, 26.5)
    bone(img, 26.5, 5.5, 5.5, 26.5)
    outline(img, {WHITE}, GREY, SILVER)
    # The cranium and the jaw.
    ellipse(img, 16, 13, 8.5, 8.5, WHITE)
    rect(img, 11, 18, 20, 23, WHITE)
    outline(img, {WHITE}, BLACK, SILVER)
    outline(img, {WHITE}, BLACK, GREY)
    # Shading down the right side of the cranium.
    for y in range(6, 24):
        for x in range(18, 26):
            if img[y][x] == WHITE and img[y][x + 1] == BLACK:
                img[y][x] = SILVER
    # Eye sockets, nose and teeth.
    ellipse(img, 12.5, 14, 2.6, 2.4, BLACK)
    ellipse(img, 19.5, 14, 2.6, 2.4, BLACK)
    img[13][12] = GREY
    img[13][19] = GREY
    for y, (x0, x1) in zip(range(17, 20), ((16, 16), (15, 16), (15, 17))):
        rect(img, x0, y, x1, y, BLACK)
    rect(img, 12, 21, 19, 21, BLACK)
    for x in range(12, 20, 2):
        img[22][x] = BLACK
    # The tile's frame: dark outside, a bevel inside.
    for i in range(32):
        img[0][i] = img[31][i] = img[i][0] = img[i][31] = BLACK
        if 0 < i < 31:
            img[1][i] = img[i][1] = WHITE
            img[30][i] = img[i][30] = GREY
    return img


def flame():
    img = canvas(CLEAR)
    # Three tongues, the middle one tallest: red outside, yellow within.
    tongues = [(16, 2, 5.2), (9, 9, 4.0), (23, 7, 4.0), (12.5, 13, 3.5), (19.5, 12, 3.5)]
    base = 25
    for colour, scale in ((RED, 1.0), (YELLOW, 0.55)):
        for cx, tip, half in tongues:
            top = tip + (1 - scale) * (base - tip) * 0.6
            for y in range(32):
                if not top <= y + 0.5 <= base:
                    continue
                t = (y + 0.5 - top) / (base - top)  # 0 at the tip, 1 at the base
                w = half * scale * math.sin(t * math.pi * 0.62) + 0.6
                sway = 1.5 * math.sin(t * 5.0 + cx) * (1 - t)
                for x in range(32):
                    if abs(x + 0.5 - (cx + sway)) <= w:
                        img[y][x] = colour
    outline(img, {RED}, MAROON, CLEAR)
    # The dark blue base the flames rise from.
    rect(img, 6, 25, 25, 28, NAVY)
    rect(img, 5, 26, 26, 27, NAVY)
    rect(img, 8, 29, 23, 29, NAVY)
    rect(img, 7, 26, 24, 26, BLUE)
    return img


# The application icon as ellipses on a 32-unit square, bottom to top:
# centre x, centre y, radius x, radius y, colour.
APP_ICON_SHAPES = [
    (19.5, 25.5, 11.0, 5.0, GREY),     # the shadow, lower right
    (14.5, 14.5, 11.5, 11.5, NAVY),    # the ball's dark rim
    (13.8, 13.8, 10.3, 10.3, BLUE),
    (10.5, 10.0, 4.2, 3.4, AQUA),      # the shine
    (9.8, 9.2, 1.9, 1.5, WHITE),
]
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]


def app_icon():
    img = canvas(CLEAR)
    for cx, cy, rx, ry, colour in APP_ICON_SHAPES:
        ellipse(img, cx, cy, rx, ry, colour)
    return img


def app_icon_rgba(size):
    """The icon at `size` pixels: each pixel the average of a grid of samples,
    so that edges are smooth at every size instead of blown-up squares."""
    grid = 8 if size <= 64 else 4
    scale = 32.0 / size
    offsets = [(i + 0.5) / grid for i in range(grid)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = g = b = a = 0
            for oy in offsets:
                for ox in offsets:
                    px, py = (x + ox) * scale, (y + oy) * scale
                    for cx, cy, rx, ry, colour in reversed(APP_ICON_SHAPES):
                        if ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1:
                            cr, cg, cb = PALETTE[colour]
                            r, g, b, a = r + cr, g + cg, b + cb, a + 1
                            break
            if a:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / grid ** 2)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def app_icon_svg():
    shapes = "".join(
        '  <ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#%02x%02x%02x"/>\n' % ((cx, cy, rx, ry) + PALETTE[colour])
        for cx, cy, rx, ry, colour in APP_ICON_SHAPES)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            "<!-- SPDX-License-Identifier: MIT -->\n"
            "<!-- Drawn by tools/make-pictures.py: the shiny blue ball with its grey shadow. -->\n"
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            + shapes + "</svg>\n").encode()


def paddle():
    rows = []
    for y, (r, g, b) in enumerate(PADDLE_ROWS):
        row = []
        for x in range(60):
            wobble = ((x * 7 + y * 3) % 5 == 0) - ((x * 3 + y * 5) % 7 == 0)  # -1, 0 or +1
            row.append((max(0, min(255, r + wobble)), g, max(0, min(255, b - wobble))))
        rows.append(row)
    return rows


def ball():
    rows = []
    for count in BALL_ROWS:
        pad = (7 - count) // 2
        rows.append([WHITE_RGB] * pad + [NAVY_RGB] * count + [WHITE_RGB] * pad)
    return rows


def stretched(rows, width, height):
    """Nearest pixel: each target pixel takes the source pixel under its centre,
    the one to the left or above where the centre falls on a boundary (as Qt
    has always stretched them, so the Qt window looks as it did)."""
    src_h, src_w = len(rows), len(rows[0])
    return [[rows[((2 * y + 1) * src_h - 1) // (2 * height)][((2 * x + 1) * src_w - 1) // (2 * width)]
             for x in range(width)] for y in range(height)]


PADDLE_SHOWN = (105, 15)
SKULL_SHOWN = 79


def pictures():
    files = {
        "paddle-105x15.bmp": bmp_file(rows_24bit(stretched(paddle(), *PADDLE_SHOWN)), *PADDLE_SHOWN, 24),
        "skull-79x79.bmp": bmp_file(rows_4bit(stretched(skull(), SKULL_SHOWN, SKULL_SHOWN)), SKULL_SHOWN,
                                    SKULL_SHOWN, 4, palette_bytes()),
        "paddle.bmp": bmp_file(rows_24bit(paddle()), 60, 15, 24),
        "ball.bmp": bmp_file(rows_24bit(ball()), 7, 7, 24),
        "skull.bmp": bmp_file(rows_4bit(skull()), 32, 32, 4, palette_bytes()),
        "flame.ico": ico_file(flame()),
        "tamblo.ico": ico_file(app_icon()),
        os.path.join("icons", "tamblo.svg"): app_icon_svg(),
    }
    for size in ICON_SIZES:
        files[os.path.join("icons", "tamblo-%d.png" % size)] = png_file(app_icon_rgba(size))
    return files


def same_picture(name, drawn, on_disk):
    if name.endswith(".png"):
        return png_pixels(drawn) == png_pixels(on_disk)
    return drawn == on_disk


def check(out, files):
    """Exit status 1, naming each file, when the files differ from the drawing."""
    status = 0
    for name, data in files.items():
        path = os.path.join(out, name)
        try:
            with open(path, "rb") as f:
                on_disk = f.read()
        except OSError as error:
            print("make-pictures.py: %s: %s" % (path, error.strerror), file=sys.stderr)
            status = 1
            continue
        if not same_picture(name, data, on_disk):
            print("make-pictures.py: %s differs from its drawing; run tools/make-pictures.py" % path,
                  file=sys.stderr)
            status = 1
    return status


def main():
    args = sys.argv[1:]
    checking = args[:1] == ["--check"]
    if checking:
        args = args[1:]
    if len(args) > 1 or any(a.startswith("-") for a in args):
        print("usage: make-pictures.py [--check] [ASSETS_DIR]", file=sys.stderr)
        return 2
    out = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "assets")
    files = pictures()
    if checking:
        return check(out, files)
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
