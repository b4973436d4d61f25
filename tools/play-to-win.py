#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the game in a running window, as a player would, until it wins.

It looks at the window many times a second (Xlib's XGetImage), finds the ball,
the falling flame and the strength bar by their colours, and moves the pointer
with the XTest extension: the paddle goes where the ball will come down, with
the ball meeting it in its steep zone, and keeps out from under a flame.
Launches with a click, dismisses each message with Enter and, once a game has
been won, closes the window.
    tools/play-to-win.py WINDOW_ID [MINUTES]
Used by tools/record-win.sh under Xvfb with a window manager (for Alt+F4).
"""
import ctypes
import subprocess
import sys
import time

WIDTH, HEIGHT = 370, 392
BOARD_TOP, BOARD_WIDTH, BALL_SIZE = 362, 105, 7
POINTER_Y = 330  # between the skull's lowest reach (280) and the paddle

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")


class XImage(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("width", "height", "xoffset", "format")] + [
        ("data", ctypes.c_void_p)] + [(name, ctypes.c_int) for name in (
            "byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad", "depth",
            "bytes_per_line", "bits_per_pixel")]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

ZPIXMAP, ALL_PLANES = 2, 0xFFFFFFFF


class Window:
    def __init__(self, window_id):
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("play-to-win: cannot open the display")
        self.window = window_id
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        x11.XTranslateCoordinates(self.display, window_id, x11.XDefaultRootWindow(self.display), 0, 0,
                                  ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
        self.origin = (x.value, y.value)

    def grab(self):
        image = x11.XGetImage(self.display, self.window, 0, 0, WIDTH, HEIGHT, ALL_PLANES, ZPIXMAP)
        if not image:
            return None
        img = image.contents
        data = ctypes.string_at(img.data, img.bytes_per_line * img.height)
        pitch = img.bytes_per_line
        x11.XFree(img.data)
        x11.XFree(image)
        return Frame(data, pitch)

    def move(self, x, y):
        xtst.XTestFakeMotionEvent(self.display, -1, self.origin[0] + x, self.origin[1] + y, 0)
        x11.XFlush(self.display)

    def click(self, x, y):
        self.move(x, y)
        xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        x11.XFlush(self.display)


class Frame:
    """One look at the window: 32-bit pixels, blue green red x."""

    def __init__(self, data, pitch):
        self.data, self.pitch = data, pitch

    def pixels(self, bgr, last_row):
        """(x, y) of every pixel of exactly this colour above last_row."""
        found, start, end = [], 0, last_row * self.pitch
        while True:
            i = self.data.find(bgr, start, end)
            if i < 0:
                return found
            if i % 4 == 0:
                found.append(((i % self.pitch) // 4, i // self.pitch))
            start = i + 1

    def bar_width(self):
        row = 380 * self.pitch
        for x in range(WIDTH):
            if self.data[row + 4 * x: row + 4 * x + 3] != b"\x00\x00\x00":
                return x
        return WIDTH

    def flame(self):
        """The flame's box (left, right, bottom), from its red and yellow."""
        fire = self.pixels(b"\x00\x00\xff", 355) + self.pixels(b"\x00\xff\xff", 355)
        if len(fire) < 10:
            return None
        xs = [p[0] for p in fire]
        ys = [p[1] for p in fire]
        return min(xs), max(xs), max(ys) + 6

    def ball(self, flame):
        navy = self.pixels(b"\x80\x00\x00", HEIGHT)
        if flame:
            navy = [p for p in navy if not (flame[0] - 8 <= p[0] <= flame[1] + 8 and p[1] <= flame[2] + 6)]
        if not navy:
            return None
        return min(p[0] for p in navy), min(p[1] for p in navy)


def reflect(x):
    span = WIDTH - BALL_SIZE
    x %= 2 * span
    return x if x <= span else 2 * span - x


def message_open():
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tamblo$"],
                            capture_output=True, text=True)
    return result.stdout.split()


def choose_board(land_x, flame, flame_near):
    """Where to put the paddle's left end so the ball lands 30 in from it
    (the steep zone), keeping clear of a flame that is coming down."""
    preferred = land_x - 30
    candidates = range(max(0, land_x - 100), min(WIDTH - BOARD_WIDTH, land_x - 2) + 1)
    if flame and flame_near:
        left, right = flame[0] - 8, flame[1] + 8
        safe = [b for b in candidates if b + BOARD_WIDTH <= left or b > right]
        if not safe:  # no catch without the flame: save the paddle
            safe = [b for b in range(0, WIDTH - BOARD_WIDTH + 1) if b + BOARD_WIDTH <= left or b > right]
        candidates = safe or list(candidates)
    if not candidates:
        return max(0, min(WIDTH - BOARD_WIDTH, preferred))
    return min(candidates, key=lambda b: abs(b - preferred))


def play(window_id, minutes):
    window = Window(window_id)
    deadline = time.time() + 60 * minutes
    last_ball, last_time, still_since = None, 0.0, time.time()
    last_bar, last_check, target = 370, 0.0, None
    won = False
    while time.time() < deadline:
        now = time.time()
        if now - last_check > 0.25:
            last_check = now
            boxes = message_open()
            if boxes:
                won = last_bar <= 20
                print(f"message after a bar of {last_bar}: {'a win' if won else 'game over'}", flush=True)
                time.sleep(0.7)
                subprocess.run(["xdotool", "windowactivate", "--sync", boxes[0], "key", "Return"])
                time.sleep(0.3)
                if won:
                    return True
                last_bar, last_ball = 370, None
                continue
        frame = window.grab()
        if frame is None:
            time.sleep(0.05)
            continue
        bar = frame.bar_width()
        if bar > 0:
            last_bar = bar
        flame = frame.flame()
        ball = frame.ball(flame)
        if ball is None:
            time.sleep(0.005)
            continue
        if last_ball and ball != last_ball:
            still_since = now
        elif last_ball is None:
            still_since = now
        velocity = None
        if last_ball and now > last_time:
            dt = now - last_time
            velocity = ((ball[0] - last_ball[0]) / dt, (ball[1] - last_ball[1]) / dt)
        flame_near = flame is not None and flame[2] > 230
        pointer_y = POINTER_Y if not flame or not flame[2] - 45 <= POINTER_Y <= flame[2] + 5 else 290
        if ball[1] == BOARD_TOP - BALL_SIZE and (velocity is None or abs(velocity[1]) < 20):
            board = ball[0] - 50
            if flame_near and not board + BOARD_WIDTH <= flame[0] - 8 and not board > flame[1] + 8:
                board = choose_board(board + 30, flame, True)  # the docked ball goes along
                window.move(board, pointer_y)
                still_since = now
            elif now - still_since > 0.3:  # docked: launch from where it rests
                window.click(max(0, board), pointer_y)
                still_since = now
            last_ball, last_time = ball, now
            time.sleep(0.02)
            continue
        land_x = ball[0]
        if velocity and velocity[1] > 20:
            land_x = int(reflect(ball[0] + velocity[0] * (BOARD_TOP - BALL_SIZE - ball[1]) / velocity[1]))
        board = choose_board(land_x, flame, flame_near)
        if board != target:
            target = board
            window.move(board, pointer_y + (board % 3))
        last_ball, last_time = ball, now
        time.sleep(0.004)
    return won


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: play-to-win.py WINDOW_ID [MINUTES]")
    sys.exit(0 if play(int(sys.argv[1]), float(sys.argv[2]) if len(sys.argv) > 2 else 15) else 1)
