#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Windows build of the game, tested under Wine on a private Xvfb display.

    tools/test-windows.py WINDOWS_BUILD LINUX_BUILD

WINDOWS_BUILD holds tamblo.exe and the installer (make windows-installer);
LINUX_BUILD the native tamblo-sim and the Qt window (make test-windows builds
both). Each check prints one line, "ok" or "FAIL"; the exit status is 1 when
any failed. Wine runs in a prefix of its own under WINDOWS_BUILD.

Checks: the program's imports are system DLLs only; the command line's table
of good and bad input; without a display, a window refused in one line; the
window's caption and client size; its first frame against the Qt window's,
pixel for pixel but for the label's text; at 96, 120, 144, 168 and 192 dpi,
every pixel of the client area painted, the label's text whole inside
it, and at 192 dpi the 96 dpi window doubled, pixel for pixel; real play
through the pointer and keys, down to a second message box over the first;
what the player's OK, Esc and close box do to a box a replay holds; a
replay that differs at its first event;
a game recorded here replays in tamblo-sim; the session's end and Ctrl-C
in the console the game was started from end its recording; the golden
recording replays to
the same playfield as in tamblo-sim; the installer installs, answers and
uninstalls without a trace.
"""
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def window_definitions():
    """The window's numbers and texts (name: value) as game/client_area.h
    and window/core/window_definition.h define them: plain numbers,
    strings and boxes ({left, top, width, height})."""
    text = ""
    for path in ("game/client_area.h", "window/core/window_definition.h"):
        with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
            text += f.read()
    found = {name: int(value) for name, value in re.findall(r"constexpr [\w:]+ (\w+) = (\d+);", text)}
    found.update(re.findall(r'constexpr const char\* (\w+) = "([^"]*)";', text))
    found.update((name, tuple(int(v) for v in values.split(",")))
                 for name, values in re.findall(r"constexpr Rect (\w+)\{([\d, ]+)\};", text))
    return found


DEFINED = window_definitions()
ALLOWED_DLLS = {"advapi32.dll", "comctl32.dll", "gdi32.dll", "kernel32.dll", "msimg32.dll", "msvcrt.dll",
                "shell32.dll", "user32.dll", "winmm.dll", "ole32.dll"}
CAPTION = DEFINED["Caption"]
CLIENT = (DEFINED["ClientAreaWidth"], DEFINED["ClientAreaHeight"])
DENSITIES = (96, 120, 144, 168, 192)  # dots per inch: 100 % to 200 %
# The maker's address on the bar, the label's box cut to the bar: fonts differ here.
LABEL = (DEFINED["LabelRect"][0], CLIENT[1] - DEFINED["BarHeight"], DEFINED["LabelRect"][2], DEFINED["BarHeight"])
PADDLE_TOP_ROW = (233, 0, 16)
VERSION = None  # from tamblo.exe's CMake cache

failures = []


def report(ok, what):
    print("windows: %s: %s" % ("ok" if ok else "FAIL", what), flush=True)
    if not ok:
        failures.append(what)
    return ok


def run(args, text=True, **kwargs):
    return subprocess.run(args, capture_output=True, text=text, **kwargs)


class Wine:
    def __init__(self, prefix):
        self.wine = shutil.which("wine64") or shutil.which("wine") or "/usr/lib/wine/wine64"
        self.server = os.path.join(os.path.dirname(self.wine), "wineserver")
        if not os.path.exists(self.server):
            self.server = shutil.which("wineserver") or "wineserver"
        self.prefix = prefix
        if not os.path.exists(os.path.join(prefix, "system.reg")):
            os.makedirs(prefix, exist_ok=True)
            subprocess.run([self.wine, "wineboot", "--init"], env=self.env, capture_output=True)
            subprocess.run([self.server, "-w"], env=self.env, capture_output=True)

    @property
    def env(self):  # the display as it is now
        return dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")

    def run(self, args, timeout=60, cwd=None):
        return subprocess.run([self.wine] + args, env=self.env, capture_output=True, timeout=timeout, cwd=cwd)

    def start(self, args):
        return subprocess.Popen([self.wine] + args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def stop_all(self):
        subprocess.run([self.server, "-k"], env=self.env, capture_output=True)


def xdotool(*args):
    return run(["xdotool"] + [str(a) for a in args]).stdout.split()


def wait_for(condition, seconds, step=0.1):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(step)
    return condition()


# The game window's title: its caption, and during a replay where it stands.
GAME_WINDOW = "(%s|.* \u2013 Tamblo|.*, Esc takes over)" % re.escape(CAPTION)


def windows_named(name):
    return xdotool("search", "--onlyvisible", "--name", "^%s$" % name)


def window_named(name):
    found = windows_named(name)
    return found[0] if found else None


def window_size(window):
    """The window's width and height, as X has them."""
    geometry = dict(word.split("=") for word in xdotool("getwindowgeometry", "--shell", window) if "=" in word)
    return int(geometry["WIDTH"]), int(geometry["HEIGHT"])


def shot(window, path):
    subprocess.run(["import", "-window", str(window), path], check=True, capture_output=True)
    return path


def pixel(path, x, y):
    text = run(["convert", path, "-format", "%%[fx:int(255*p{%d,%d}.r)],%%[fx:int(255*p{%d,%d}.g)],"
                "%%[fx:int(255*p{%d,%d}.b)]" % (x, y, x, y, x, y), "info:"]).stdout
    return tuple(int(v) for v in text.split(","))


def differing_pixels(a, b, region=None):
    """How many pixels differ, within region (x, y, w, h) if given."""
    args = ["compare", "-metric", "AE"]
    if region:
        crop = "%dx%d+%d+%d" % (region[2], region[3], region[0], region[1])
        args = ["compare", "-metric", "AE", "-extract", crop]
    result = run(args + [a, b, "null:"])
    return int(float(result.stderr.split()[0]))


def masked(path, region, out):
    x, y, w, h = region
    subprocess.run(["convert", path, "-fill", "magenta", "-draw", "rectangle %d,%d %d,%d" % (x, y, x + w - 1, y + h - 1),
                    out], check=True)
    return out


def lines(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()
    except OSError:
        return []


def events_after(path, marker):
    """The recording's lines after the first line holding marker."""
    all_lines = lines(path)
    for i, line in enumerate(all_lines):
        if marker in line:
            return all_lines[i + 1:]
    return []


class Game:
    """tamblo.exe running under Wine, its window found (or, when something
    else comes first, found later with find_window())."""

    def __init__(self, wine, args, window_first=True):
        self.process = wine.start(args)
        self.window = None
        if window_first:
            self.find_window()

    def find_window(self):
        """Waits for the game's window and gives it the keyboard; the window."""
        self.window = wait_for(lambda: window_named(GAME_WINDOW), 30)
        if self.window:
            wait_for(lambda: run(["xdotool", "windowfocus", self.window]).returncode == 0, 5)
        return self.window

    def move(self, x, y):
        xdotool("mousemove", "--window", self.window, x, y)

    def click(self, x, y):
        self.move(x, y)
        xdotool("click", 1)

    def key(self, name):
        xdotool("key", name)

    def close(self):
        """Alt+F4, as the player closes the window; the exit status."""
        if self.window and self.process.poll() is None:
            run(["xdotool", "windowfocus", self.window])
            xdotool("key", "alt+F4")
        try:
            return self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return self.process.wait()


# --- the checks -----------------------------------------------------------------

def check_imports(exe):
    dump = run(["x86_64-w64-mingw32-objdump", "-p", exe]).stdout
    dlls = sorted(set(d.lower() for d in re.findall(r"DLL Name: (\S+)", dump)))
    foreign = [d for d in dlls if d not in ALLOWED_DLLS]
    report(dlls and not foreign, "tamblo.exe imports only system DLLs (%s)%s"
           % (", ".join(dlls), "; not these: " + ", ".join(foreign) if foreign else ""))
    print("windows: tamblo.exe is %d bytes" % os.path.getsize(exe))


def check_manifest(windows_build):
    """Windows refuses to start a program whose manifest is malformed, where
    Wine lets it pass: its XML and its version are checked here."""
    import xml.etree.ElementTree as ElementTree
    path = os.path.join(windows_build, "window", "win32", "tamblo.manifest")
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        report(False, "the manifest %s: %s" % (path, error))
        return
    v1 = "{urn:schemas-microsoft-com:asm.v1}"
    version = root.find(v1 + "assemblyIdentity").get("version", "")
    text = open(path).read()
    report(re.fullmatch(r"\d+\.\d+\.\d+\.\d+", version) and version.startswith(VERSION + ".")
           and "PerMonitorV2" in text and "Microsoft.Windows.Common-Controls" in text and "supportedOS" in text
           and re.search(r"<longPathAware[^>]*>true</longPathAware>", text),
           "the manifest is well-formed XML, version %s, per-monitor v2, common controls 6, long paths" % version)


# Arguments, exit status, standard output (a pattern), standard error (exactly).
COMMAND_LINE = [
    (["--version"], 0, r"tamblo {version}\r?\n", ""),
    (["-v"], 0, r"tamblo {version}\r?\n", ""),
    (["--help"], 0, r"Usage: tamblo \[options\]\r?\n(.|\n)*--seed(.|\n)*--exit-state(.|\n)*", ""),
    (["/?"], 0, r"Usage: tamblo \[options\]\r?\n(.|\n)*--seed(.|\n)*--exit-state(.|\n)*", ""),  # as Windows programs do
    (["-?"], 0, r"Usage: tamblo \[options\]\r?\n(.|\n)*--seed(.|\n)*--exit-state(.|\n)*", ""),
    (["/?x"], 2, "", None),  # not the help's word: a file's name, which Windows cannot open
    (["--frobnicate"], 2, "", "tamblo: unknown option '--frobnicate' (try --help)"),
    (["-q"], 2, "", "tamblo: unknown option '-q' (try --help)"),
    (["--colour=red"], 2, "", "tamblo: unknown option '--colour' (try --help)"),
    (["--record"], 2, "", "tamblo: '--record' needs a value (try --help)"),
    (["--record", ""], 2, "", "tamblo: '--record' needs a file name, got an empty one (try --help)"),
    (["--record="], 2, "", "tamblo: '--record' needs a file name, got an empty one (try --help)"),
    (["--replay", ""], 2, "", "tamblo: '--replay' needs a file name, got an empty one (try --help)"),
    (["level2", "extra"], 2, "", "tamblo: unexpected argument 'extra' (try --help)"),
    (["--version=2"], 2, "", "tamblo: '--version' takes no value (try --help)"),
    (["--seed", "x"], 2, "", "tamblo: '--seed' takes a whole number from 0 to 4294967295, got 'x' (try --help)"),
    (["--seed", "4294967296"], 2, "", "tamblo: '--seed' takes a whole number from 0 to 4294967295, got '4294967296' (try --help)"),
    (["--seed", "-1"], 2, "", "tamblo: '--seed' takes a whole number from 0 to 4294967295, got '-1' (try --help)"),
    (["--seed"], 2, "", "tamblo: '--seed' needs a value (try --help)"),
    (["--seed", "1.5"], 2, "", "tamblo: '--seed' takes a whole number from 0 to 4294967295, got '1.5' (try --help)"),
    (["--seed", "12junk"], 2, "", "tamblo: '--seed' takes a whole number from 0 to 4294967295, got '12junk' (try --help)"),
    (["-platform", "x"], 2, "", "tamblo: unknown option '-platform' (try --help)"),  # Qt's alone
    (["--exit-state", "x"], 2, "", "tamblo: '--exit-state' goes only with '--replay' (try --help)"),
    (["--overwrite"], 2, "", "tamblo: '--overwrite' goes only with '--record' (try --help)"),
    (["--", "x", "y"], 2, "", "tamblo: unexpected argument 'y' (try --help)"),
    (["--seed=5", "x"], 2, "",
     "tamblo: '--seed' does not go with '--replay': the recording carries its own seed (try --help)"),
    (["{work}/no such file.recording"], 2, "", None),  # a file alone is replayed, as with --replay
    (["--replay", "{work}/no such file.recording"], 2, "", None),
    (["--replay", "{work}"], 2, "", "tamblo: cannot open '{work}': is a directory"),
    (["--replay", "{work}/not-a-recording.txt"], 2, "", None),
    (["--record", "{work}/no-such-dir/x.recording"], 2, "", None),
]


def check_command_line(wine, exe, work):
    # From a folder deeper than any cut a message might make, so that every
    # row names its files whole wherever the checkout lies.
    deep = os.path.join(work, "a folder as deep as the recordings a player keeps", "for later", "rows")
    os.makedirs(deep, exist_ok=True)
    with open(os.path.join(deep, "not-a-recording.txt"), "w") as f:
        f.write("hello\n")
    for args, status, out_pattern, err in COMMAND_LINE:
        args = [a.replace("{work}", deep) for a in args]
        result = wine.run([exe] + args, cwd=deep)
        out = result.stdout.decode("utf-8", "replace")
        got_err = result.stderr.decode("utf-8", "replace").replace("\r\n", "\n")
        ok = result.returncode == status and re.fullmatch(out_pattern.replace("{version}", re.escape(VERSION)), out)
        if err is None:
            ok = ok and got_err.startswith("tamblo: ") and got_err.count("\n") == 1
        else:
            expected = err.replace("{work}", deep)
            ok = ok and got_err == (expected + "\n" if expected else "")
        report(bool(ok), "tamblo.exe %s: exit %d, %r" % (" ".join(repr(a) for a in args), result.returncode,
                                                         (out + got_err).strip()[:90]))


# A recording never destroyed without a word: each refused with one line and
# status 2 before anything is written, the file left as it was.
DEVICE_NAMES = ["nul.recording", "AUX.recording", "con", "Prn.txt", "com1.recording", "LPT9.tar.gz",
                "games/aux.recording", "games\\nul.recording"]


def check_recordings_kept(wine, exe, sim, work):
    folder = os.path.join(work, "kept")
    os.makedirs(os.path.join(folder, "games"), exist_ok=True)
    kept = "tamblo-recording 1\nseed 1\n# a game the player keeps\n"

    def refused(args, name, why, what):
        result = wine.run([exe] + args, cwd=folder)
        err = result.stderr.decode("utf-8", "replace").replace("\r\n", "\n")
        expected = "tamblo: cannot record to '%s': %s\n" % (name.replace("\\", "\\\\"), why)
        return report(result.returncode == 2 and err == expected, "%s: exit %d, %r" % (what, result.returncode, err))

    path = os.path.join(folder, "existing.recording")
    with open(path, "w") as f:
        f.write(kept)
    refused(["--record", "existing.recording"], "existing.recording", "the file exists (--overwrite replaces it)",
            "an existing file is refused")
    # The same file, spelt in upper case: the files are compared, not the names.
    refused(["--replay", "existing.recording", "--record", "EXISTING.RECORDING", "--overwrite"], "EXISTING.RECORDING",
            "it is the file being replayed", "the file replayed, spelt otherwise, is refused with --overwrite")
    report(open(path).read() == kept, "the refused file is left as it was")
    for name in DEVICE_NAMES:
        refused(["--record", name], name, "Windows takes that name for a device, not a file",
                "a device's name is refused: %s" % name)
    full = wine.run([exe, "--record", "Z:\\dev\\full"], cwd=folder)
    err = full.stderr.decode("utf-8", "replace")
    said = re.fullmatch(r"tamblo: cannot write 'Z:\\\\dev\\\\full': ([^\r\n]+)\r?\n", err)
    report(full.returncode == 2 and said is not None and said.group(1) != "Bad file descriptor",
           "a full disk is said in the system's words: %r" % err.strip())

    # While one game records, a second one recording to the same file is refused.
    two = os.path.join(folder, "two.recording")
    game = Game(wine, [exe, "--seed", "3", "--record", two])
    if report(game.window is not None, "the first recording game starts"):
        wait_for(lambda: any(" FormCreate " in l for l in lines(two)), 20)
        refused(["--record", two, "--overwrite"], two, "another program is recording to it",
                "a second program recording to the same file is refused")
        status = game.close()
        ok, what = ends_whole(sim, two)
        report(status == 0 and ok and lines(two)[:2] == ["tamblo-recording 1", "seed 3"]
               and sum(" end " in l for l in lines(two)) == 1, "the first recording ends whole: %s" % what)
    # --overwrite replaces it whole once it is free.
    game = Game(wine, [exe, "--seed", "4", "--record", two, "--overwrite"])
    status = game.close() if game.window else -1
    ok, what = ends_whole(sim, two)
    report(status == 0 and ok and lines(two)[:2] == ["tamblo-recording 1", "seed 4"],
           "--overwrite replaces the recording whole: %s" % what)


def check_write_failing_mid_game(wine, exe, work):
    """A write that fails mid-game (a file-size limit stands in for a full
    disk) is told once in an error box, with the system's reason on standard
    error too, and the game goes on."""
    path = os.path.join(work, "limited.recording")
    subprocess.run([wine.server, "-p"], env=wine.env, capture_output=True)  # no Wine process of its own under the limit

    def limited():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (600, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))

    process = subprocess.Popen([wine.wine, exe, "--seed", "3", "--record", path], env=wine.env,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=limited)
    game = Game.__new__(Game)
    game.process, game.window = process, None
    window = game.find_window()
    box = wait_for(lambda: window_named("Tamblo"), 30, 0.2)
    report(window is not None and box is not None, "a write failing mid-game opens an error box over the game")
    time.sleep(1)  # the game goes on meanwhile: no second box may come
    boxes = windows_named("Tamblo")
    report(len(boxes) == 1 and process.poll() is None, "the failure is told once (%d boxes) and the game goes on"
           % len(boxes))
    while window_named("Tamblo"):
        run(["xdotool", "windowfocus", window_named("Tamblo")])
        xdotool("key", "Return")
        time.sleep(0.3)
    status = game.close()
    err = process.stderr.read().decode("utf-8", "replace").replace("\r\n", "\n")
    said = re.fullmatch(r"tamblo: writing '%s' failed: (.+); the game goes on unrecorded\n" % re.escape(path), err)
    report(status == 0 and said is not None and "Bad file descriptor" not in err,
           "the failure is said once on standard error, with the system's reason: exit %s, %r" % (status, err.strip()))
    subprocess.run([wine.server, "-k"], env=wine.env, capture_output=True)


# What a program started from the desktop (no console, no standard handles)
# shows in a box: the caption, then the text in a box's voice, a file's name
# as the player wrote it; the console's lines stay the terminal's (above).
BOXES = [
    (["--frobnicate"], 2, "Tamblo\nUnknown option '--frobnicate'.\n\nStart tamblo with /? to see its options."),
    (["--replay", "C:\\Spiele\\fehlt-\u00e4-\u65e5.recording"], 2,
     "Tamblo\nCannot open 'C:\\Spiele\\fehlt-\u00e4-\u65e5.recording': No such file or directory."),
    (["/?"], 0, "Tamblo\nUsage: tamblo [options]\ntamblo [options] <file>\n\nTamblo: steer the paddle with the mouse or the arrow keys, launch the "
                "ball with Enter or a mouse button, and bounce it at the skull until its strength bar is empty. Dodge "
                "the flames it drops.\n\nOptions:\n\n-h, --help\nShow this help and exit.\n\n"),
    (["-?"], 0, "Tamblo\nUsage: tamblo [options]\ntamblo [options] <file>\n\n"),
]


def windows_path(path):
    """Wine's name for a path of this system: its Z: drive is the root."""
    return "Z:" + path.replace("/", "\\")


def check_boxes(wine, exe, work):
    source = os.path.join(SOURCE, "tests", "windows", "box_reader.cpp")
    reader = os.path.join(work, "box_reader.exe")
    compiler = shutil.which("x86_64-w64-mingw32-g++-posix") or shutil.which("x86_64-w64-mingw32-g++")
    built = compiler and run([compiler, "-O2", "-municode", "-mwindows", "-static", "-o", reader, source]).returncode == 0
    if not report(bool(built), "the program that reads a box is built"):
        return
    for n, (args, status, expected) in enumerate(BOXES):
        out = os.path.join(work, "box-%d.txt" % n)
        result = wine.run([reader, windows_path(out), windows_path(exe)] + args, timeout=90)
        shown = open(out, encoding="utf-8").read() if os.path.exists(out) else "(no box)"
        report(result.returncode == status and (shown == expected or (status == 0 and shown.startswith(expected))),
               "tamblo.exe %s from the desktop: exit %d, a box reading %r" % (" ".join(args), result.returncode,
                                                                               shown[:160]))


def check_without_a_display(wine, exe):
    """Without a display Wine can make no window: the program says so in one
    line and exits 1, instead of running on with no window to close."""
    wine.stop_all()  # a Wine started without a display, from the start
    env = dict(wine.env)
    env.pop("DISPLAY", None)
    try:
        result = subprocess.run([wine.wine, exe, "--seed", "3"], env=env, capture_output=True, timeout=90)
        status, err = result.returncode, result.stderr.decode("utf-8", "replace").replace("\r\n", "\n")
    except subprocess.TimeoutExpired:
        status, err = None, "still running after 90 s"
    wine.stop_all()
    report(status == 1 and re.fullmatch(r"tamblo: cannot create the game window \(system error \d+\)\n", err),
           "without a display: exit %s, %r" % (status, err.strip()))


def check_unicode_paths(wine, exe, work):
    """A recording under a name with non-ASCII letters is written, and read back."""
    folder = os.path.join(work, "Spiel ä ö ü ğ 游戏")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "partie été.recording")
    game = Game(wine, [exe, "--seed", "3", "--record", path])
    time.sleep(1)
    status = game.close() if game.window else -1
    report(status == 0 and lines(path)[:2] == ["tamblo-recording 1", "seed 3"] and " end " in lines(path)[-1],
           "a recording to a path with non-ASCII letters")
    bad = wine.run([exe, "--replay", "partie manquée.recording"], cwd=folder)
    report(bad.returncode == 2 and "partie manqu\\xc3\\xa9e" in bad.stderr.decode("utf-8", "replace"),
           "a missing file with non-ASCII letters is named in the error")


def hold_recording(work):
    """A recording that holds the game at its first frame for ten minutes."""
    path = os.path.join(work, "first-frame.recording")
    with open(path, "w") as f:
        f.write("tamblo-recording 1\nseed 1\n0 FormCreate b9a1b9695e60622a\n600000 Timer2Timer 0000000000000000\n")
    return path


def check_first_frame(wine, exe, qt, work):
    hold = hold_recording(work)
    game = Game(wine, [exe, "--replay", hold])
    if not report(game.window is not None, "the window appears, captioned %r" % CAPTION):
        return
    size = window_size(game.window)
    report(size == CLIENT, "its client area is %d x %d" % size)
    xdotool("mousemove", 0, 0)
    time.sleep(1)
    win_shot = shot(game.window, os.path.join(work, "first-frame-win32.png"))
    game.close()
    qt_shot = qt_first_frame(qt, hold, work)
    if not qt_shot:
        return
    outside = differing_pixels(masked(win_shot, LABEL, os.path.join(work, "a.png")),
                               masked(qt_shot, LABEL, os.path.join(work, "b.png")))
    inside = differing_pixels(win_shot, qt_shot, LABEL)
    report(outside == 0, "first frame: %d pixels differ from the Qt window's outside the label; "
           "%d of the label's %d differ (its font)" % (outside, inside, LABEL[2] * LABEL[3]))


def qt_first_frame(qt, hold, work):
    """The Qt window's first frame (once a run), or None when it failed."""
    path = os.path.join(work, "first-frame-qt.png")
    if os.path.exists(path):
        return path
    if not os.access(qt, os.X_OK):
        report(False, "the Qt window %s to compare with is missing" % qt)
        return None
    qt_game = subprocess.Popen([qt, "--replay", hold], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    qt_window = wait_for(lambda: window_named(GAME_WINDOW), 30)
    time.sleep(1)
    qt_shot = shot(qt_window, path) if qt_window else None
    qt_game.terminate()
    qt_game.wait()
    if not report(qt_shot is not None, "the Qt window's first frame"):
        return None
    return qt_shot


def rgb_picture(path):
    """Width, height and the RGB bytes of a picture, row by row."""
    width, height = (int(v) for v in run(["identify", "-format", "%w %h", path]).stdout.split())
    return width, height, run(["convert", path, "-depth", "8", "rgb:-"], text=False).stdout


def unpainted_pixels(device, logical, dpi):
    """The device pixels of a window drawn at `dpi` that show none of the
    logical frame's pixels near the one under them (a stretch may take its
    neighbour), outside the label, whose font differs from the Qt frame's."""
    width, height, got = device
    frame_width, frame_height, want = logical
    label_x, label_y, label_w, label_h = LABEL
    bad = []
    for y in range(height):
        ly = y * 96 // dpi
        for x in range(width):
            lx = x * 96 // dpi
            if label_x - 1 <= lx <= label_x + label_w and ly >= label_y - 1:
                continue
            here = got[3 * (y * width + x):3 * (y * width + x) + 3]
            near = ((lx + dx, ly + dy) for dy in (0, -1, 1) for dx in (0, -1, 1))
            if not any(0 <= fx < frame_width and 0 <= fy < frame_height
                       and want[3 * (fy * frame_width + fx):3 * (fy * frame_width + fx) + 3] == here
                       for fx, fy in near):
                bad.append((x, y))
    return bad


def label_ink_columns(device, dpi):
    """The logical columns of the label where a window drawn at `dpi` shows
    the lime text of the full bar (smoothed edges count, dimmer)."""
    width, height, data = device
    x0, y0, w, h = LABEL
    columns = set()
    for y in range(y0 * dpi // 96, min(height, -(-(y0 + h) * dpi // 96))):
        for x in range(x0 * dpi // 96, min(width, -(-(x0 + w) * dpi // 96))):
            r, g, b = data[3 * (y * width + x):3 * (y * width + x) + 3]
            if g > 100 and r < 100 and b < 100:
                columns.add(x * 96 // dpi)
    return columns


def check_label_whole(device, dpi):
    """The maker's address ends inside its label: its last letter reaches
    the label's last quarter, and no ink touches the label's last column,
    where a text too wide for it would be cut."""
    columns = label_ink_columns(device, dpi)
    last = LABEL[0] + LABEL[2] - 1
    reaches = bool(columns) and max(columns) >= LABEL[0] + 3 * LABEL[2] // 4
    report(reaches and last not in columns,
           "at %d dpi the label's text ends whole inside it (ink in columns %s to %s; its last is %d)"
           % (dpi, min(columns, default="-"), max(columns, default="-"), last))


def shows_paddle(path, logical, dpi):
    """Whether the middle of the paddle (60, 368) shows the paddle there, or
    a row beside, in a window drawn at `dpi`."""
    width, _, data = rgb_picture(path)
    x, y = (-(-v * dpi // 96) for v in (60, 368))
    here = data[3 * (y * width + x):3 * (y * width + x) + 3]
    frame_width, _, want = logical
    return any(want[3 * (row * frame_width + 60):3 * (row * frame_width + 60) + 3] == here for row in (367, 368, 369))


def check_every_pixel_painted(wine, exe, qt, work):
    """At every usual density, whole and fractional, the client area is
    the logical one times the scale, rounded up, and every one of its pixels
    is painted with the first frame (the Qt window's) scaled. At a whole
    multiple of 96 dpi the window is the 96 dpi one scaled, pixel for pixel."""
    hold = hold_recording(work)
    reference = qt_first_frame(qt, hold, work)
    if not reference:
        return
    logical = rgb_picture(reference)
    desktop = r"HKCU\Control Panel\Desktop"
    for dpi in DENSITIES:
        wine.run(["reg", "add", desktop, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"])
        wine.stop_all()  # the new density is read as Wine starts
        try:
            game = Game(wine, [exe, "--replay", hold])
            if not report(game.window is not None, "at %d dpi: the window appears" % dpi):
                continue
            xdotool("mousemove", 0, 0)
            path = os.path.join(work, "every-pixel-%ddpi.png" % dpi)
            # The paddle's middle shows once the first frame is painted.
            wait_for(lambda: shows_paddle(shot(game.window, path), logical, dpi), 30, 0.2)
            device = rgb_picture(shot(game.window, path))
            game.close()
            want = tuple(-(-v * dpi // 96) for v in CLIENT)
            report(device[:2] == want, "at %d dpi the client area is %d x %d (%d x %d wanted)"
                   % ((dpi,) + device[:2] + want))
            check_label_whole(device, dpi)
            bad = unpainted_pixels(device, logical, dpi)
            report(not bad, "at %d dpi every client pixel is painted (%d are not%s)"
                   % (dpi, len(bad), ", first " + str(bad[:4]) if bad else ""))
            if dpi != 96 and dpi % 96 == 0:
                check_whole_multiple(path, os.path.join(work, "every-pixel-96dpi.png"), dpi, work)
        finally:
            wine.run(["reg", "delete", desktop, "/v", "LogPixels", "/f"])
            wine.stop_all()


def check_whole_multiple(path, base, dpi, work):
    """The shot at `dpi` against `base`, the shot at 96 dpi, scaled."""
    if not report(os.path.exists(base), "at %d dpi: the 96 dpi window to compare with" % dpi):
        return
    scaled = os.path.join(work, "every-pixel-96dpi-scaled-%d.png" % dpi)
    subprocess.run(["convert", base, "-filter", "point", "-resize", "%d%%" % (100 * dpi // 96), scaled], check=True)
    differing = differing_pixels(path, scaled)
    report(differing == 0, "at %d dpi the first frame is the 96 dpi one scaled (%d pixels differ)" % (dpi, differing))


def paddle_left(path, y=362):
    """The first column of the paddle's top row, or None."""
    row = run(["convert", path, "-crop", "%dx1+0+%d" % (CLIENT[0], y), "-depth", "8", "rgb:-"], text=False).stdout
    for x in range(len(row) // 3):
        r, g, b = row[3 * x:3 * x + 3]
        if abs(r - PADDLE_TOP_ROW[0]) <= 1 and g == 0 and abs(b - PADDLE_TOP_ROW[2]) <= 1:
            return x
    return None


def playfield_now(sim, recording):
    """The playfield as the game recorded so far left it, from tamblo-sim."""
    states = [l for l in run([sim, recording]).stdout.splitlines() if " board=" in l]
    if not states:
        return {}
    return dict(word.split("=", 1) for word in states[-1].split() if "=" in word)


def lose_the_ball(game, sim, recording):
    """Keeps the paddle on the other side from the ball until it is lost. A
    flame landing on the paddle meanwhile ends the game too ("Game Over!"):
    then the box is closed and the ball launched again."""
    deadline = time.monotonic() + 90
    while time.monotonic() < deadline:
        notices = [l for l in lines(recording) if " notice " in l]
        if any(l.endswith(" notice Game Over") for l in notices):
            return True
        if notices and len(notices) > len([l for l in lines(recording) if l.endswith(" dismiss")]):
            game.key("Return")  # a flame's "Game Over!": close it, launch again
            time.sleep(0.5)
            game.key("Return")
            continue
        field = playfield_now(sim, recording)
        ball_x = int(field.get("ball", "0,0").split(",")[0])
        game.move(265 if ball_x < 185 else 0, 330)  # below the skull's reach
        time.sleep(0.15)
    return False


def check_play_to_a_lost_ball(wine, exe, sim, work):
    recording = os.path.join(work, "lost-ball.recording")
    game = Game(wine, [exe, "--seed", "7", "--record", recording])
    if not game.window:
        report(False, "play: the window appears")
        return
    game.move(150, 250)
    time.sleep(0.5)
    left = paddle_left(shot(game.window, os.path.join(work, "moved.png")))
    report(left == 150, "play: moving the pointer to x 150 moves the paddle there on the screen (at %s)" % left)
    game.key("Return")
    time.sleep(1)
    flights = [l for l in lines(recording) if " Timer1Timer " in l]
    report(len(flights) > 10, "play: Enter launches the ball (%d ball ticks in its first second)" % len(flights))
    opened = lose_the_ball(game, sim, recording)
    # The recording notes the box as it is asked for; its window comes a moment later.
    if not report(opened and wait_for(lambda: window_named("Tamblo"), 10), "play: the lost ball opens \"Game Over\""):
        game.close()
        return
    box = window_named("Tamblo")
    before = shot(game.window, os.path.join(work, "under-box-1.png"))
    time.sleep(1)
    after = shot(game.window, os.path.join(work, "under-box-2.png"))
    report(differing_pixels(before, after) > 0, "play: the skull goes on moving under the box")
    game.move(300, 60)
    game.click(300, 60)
    xdotool("click", 3)
    game.key("Left")
    game.key("Right")
    time.sleep(0.5)
    during = events_after(recording, " notice Game Over")
    reached = [l for l in during if re.search(r" Form(Mouse|Key)", l)]
    report(not reached and any(" Timer2Timer " in l for l in during),
           "play: keys and clicks do not reach the game while the box is open%s" % (": " + reached[0] if reached else ""))
    run(["xdotool", "windowfocus", box])

    def dismissed():
        if any(l.endswith(" dismiss") for l in lines(recording)):
            return True
        game.key("Return")  # the box takes the keyboard a moment after it is given it
        return False
    report(wait_for(dismissed, 10, 0.5), "play: Enter closes the box")
    game.move(150, 250)
    time.sleep(0.5)
    after_box = events_after(recording, " dismiss")
    report(any(" FormMouseMove 150 250 " in l for l in after_box), "play: once the box is dismissed the pointer reaches the game again")
    status = game.close()
    report(status == 0 and " end " in (lines(recording) or [""])[-1], "play: closing the window ends the recording")
    replay = run([sim, recording])
    report(replay.returncode == 0, "the game recorded under Wine replays in tamblo-sim: exit %d %s"
           % (replay.returncode, replay.stderr.strip()))
    compact = run([sim, "--compact", recording], text=False)
    expanded = run([sim, "--expand", "-"], text=False, input=compact.stdout)
    with open(recording, "rb") as whole:
        report(compact.returncode == 0 and expanded.stdout == whole.read(),
               "the game recorded under Wine comes back byte for byte from its compact form: %s%s"
               % (compact.stderr.strip(), expanded.stderr.strip()))
    flight_ms = [int(l.split()[0]) for l in lines(recording) if " Timer1Timer " in l]
    gaps = [b - a for a, b in zip(flight_ms, flight_ms[1:]) if b - a < 100]
    if gaps:
        print("windows: the ball's 20 ms timer: mean interval %.2f ms over %d ticks" % (sum(gaps) / len(gaps), len(gaps)))


def check_second_box(wine, exe, sim, work):
    """Seed 2, the paddle at x 200 and the ball docked: a flame lands after
    about 11 s, and while its box is open the next one lands on the paddle
    too (found with tamblo-sim; the skull's path there does not depend on
    the exact timing)."""
    recording = os.path.join(work, "second-box.recording")
    game = Game(wine, [exe, "--seed", "2", "--record", recording])
    if not game.window:
        report(False, "second box: the window appears")
        return
    game.move(200, 10)
    two = wait_for(lambda: len(windows_named("Tamblo")) >= 2, 45, 0.2)
    notices = [l for l in lines(recording) if " notice " in l]
    report(two and len(notices) >= 2 and not any(l.endswith(" dismiss") for l in lines(recording)),
           "a flame landing while \"Game Over!\" is open opens a second box over it")
    if two:
        shot("root", os.path.join(work, "two-boxes.png"))
    # The innermost box has the keyboard; the one under it gets it back a
    # moment after the innermost closes (under Wine without a window manager,
    # up to a second or two): Enter until every box is gone.
    def all_dismissed():
        dismissed = [l for l in lines(recording) if l.endswith(" dismiss")]
        if len(dismissed) < len(notices):
            game.key("Return")
            return None
        return dismissed
    dismissed = wait_for(all_dismissed, 15, 0.5) or []
    report(len(dismissed) >= 2, "both boxes close with Enter")
    status = game.close()
    replay = run([sim, recording])
    report(status == 0 and replay.returncode == 0, "the game with two boxes replays in tamblo-sim: exit %d %s"
           % (replay.returncode, replay.stderr.strip()))


# What the player does to a box that a replay holds, in the nested-boxes game
# (tests/window/common/nested-boxes.recording: "Game Over" at 4.6 s, "Game
# Over!" over it at 11.2 s, both dismissed at 19.2 s): Esc or the close box
# hands the game over (the boxes stay, now ordinary, and Enter closes them);
# OK is disabled and does nothing, and the replay goes on. The program never
# ends for it. Name, the box answered (1 the first, 2 the second over it),
# what the player does, whether the game goes to the player.
HELD_BOX_ROWS = [
    ("Esc on a held box", 1, "escape", True),
    ("the close box of a held box (Alt+F4)", 1, "close", True),
    ("OK on a held box", 1, "ok", False),
    ("Esc on a second held box over the first", 2, "escape", True),
]


def innermost_box():
    focused = xdotool("getwindowfocus")
    boxes = windows_named("Tamblo")
    return focused[0] if focused and focused[0] in boxes else (boxes[-1] if boxes else None)


def check_held_boxes(wine, exe, nested, work):
    for name, depth, how, takes_over in HELD_BOX_ROWS:
        game = Game(wine, [exe, "--replay", nested])
        if not game.window:
            report(False, "held box, %s: the window appears" % name)
            continue
        opened = wait_for(lambda: len(windows_named("Tamblo")) >= depth, 30, 0.1)
        box = innermost_box() if opened else None
        if not report(box is not None, "held box, %s: the recorded box opens" % name):
            game.close()
            continue
        run(["xdotool", "windowfocus", box])
        if how == "escape":
            game.key("Escape")
        elif how == "close":
            game.key("alt+F4")
        else:
            width, height = window_size(box)
            xdotool("mousemove", "--window", box, width // 2, height - 22)
            xdotool("click", 1)
            game.key("Return")
        time.sleep(1)
        still = len(windows_named("Tamblo")) >= depth and game.process.poll() is None
        if takes_over:
            # Ordinary boxes now: Enter closes each, innermost first.
            def closed():
                if not windows_named("Tamblo"):
                    return True
                inner = innermost_box()
                if inner:
                    run(["xdotool", "windowfocus", inner])
                game.key("Return")
                return False
            gone = wait_for(closed, 15, 0.7)
            run(["xdotool", "windowfocus", game.window])
            before = paddle_left(shot(game.window, os.path.join(work, "held-before.png")))
            game.key("Left")
            time.sleep(0.5)
            after = paddle_left(shot(game.window, os.path.join(work, "held-after.png")))
            report(still and gone and before is not None and after == before - 10,
                   "held box, %s: the box stays, the player's Enter closes it, then the game is the player's "
                   "(the paddle %s -> %s)" % (name, before, after))
        else:
            gone = wait_for(lambda: not windows_named("Tamblo"), 30, 0.2)
            report(still and gone and game.process.poll() is None,
                   "held box, %s: the box stays until the replay closes it, and the program goes on" % name)
        status = game.close()
        report(status == 0, "held box, %s: closing the window ends the program (exit %s)" % (name, status))


# The replay's keys, pressed on the window and on a box the replay holds:
# the title shows where the replay stands, its speed and "paused"; a seek
# into a message shows its box; the replay, paused, sped up, slowed down and
# sent about, ends where tamblo-sim ends the recording.
# The moment comes first, to the millisecond while paused; the speed only
# when it is not the recorded 1x; then the game's short
# name, or while a message is held the hint that Esc takes over.
REPLAY_TITLE = re.compile("^(\\d+:\\d\\d)(?:\\.\\d{3})? / (\\d+:\\d\\d)(?:, (\\S+?\u00d7))?(, paused)?"
                          "(?:, Esc takes over| \u2013 Tamblo)$")


def replay_title(window):
    """(position, speed, paused) from the window's title, or None."""
    found = REPLAY_TITLE.match(run(["xdotool", "getwindowname", window]).stdout.strip())
    return (found.group(1), found.group(3) or "1\u00d7", bool(found.group(4))) if found else None


def check_replay_keys(wine, exe, sim, nested, work):
    out = os.path.join(work, "replay-keys.state")
    game = Game(wine, [exe, "--replay", nested, "--exit-state", out], window_first=False)
    game.window = wait_for(lambda: (windows_named("[0-9].* / .*") or [None])[0], 30)
    if not report(game.window is not None, "replay keys: the window shows the replay in its title"):
        game.close()
        return
    run(["xdotool", "windowfocus", game.window])

    def pressed(key, expect, what, on=None):
        run(["xdotool", "windowfocus", on or game.window])
        game.key(key)
        seen = wait_for(lambda: (lambda t: t if t and expect(t) else None)(replay_title(game.window)), 10)
        return report(seen is not None, "replay keys: %s (title %s)" % (what, replay_title(game.window)))

    pressed("space", lambda t: t[2], "Space pauses")
    pressed("Up", lambda t: t[1] == "2\u00d7" and t[2], "Up speeds up to 2x")
    pressed("minus", lambda t: t[1] == "1\u00d7", "- slows down to 1x")
    pressed("space", lambda t: not t[2], "Space plays on")
    pressed("Right", lambda t: t[0] >= "0:05", "Right goes 5 s on")
    box = wait_for(lambda: innermost_box(), 10)
    report(box is not None, "replay keys: a seek into a message shows its box, held")
    if box:
        pressed("space", lambda t: t[2], "Space on the held box pauses the replay", on=box)
        pressed("Left", lambda t: t[2], "Left on the held box steps a tick back", on=box)
        report(bool(windows_named("Tamblo")), "replay keys: the box stays open through Space and Left")
        pressed("Home", lambda t: t[0] == "0:00", "Home on the held box goes to the start", on=box)
        report(wait_for(lambda: not windows_named("Tamblo"), 10), "replay keys: at the start no box is open")
    pressed("KP_Add", lambda t: t[1] == "2\u00d7", "keypad + speeds up")
    pressed("equal", lambda t: t[1] == "4\u00d7", "= speeds up")
    pressed("space", lambda t: not t[2], "Space plays on")
    pressed("End", lambda t: t[0] == "0:19" and t[2], "End goes to the end, paused")
    run(["xdotool", "windowfocus", game.window])
    game.key("space")  # on past the end: the game goes live, and the state is written
    try:
        status = game.process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        status = game.close()
    expected = run([sim, nested]).stdout.splitlines()
    want = expected[-1].split(" ", 2)[2] if expected else "?"
    got = (lines(out) or ["(nothing)"])[0]
    report(status == 0 and got == want,
           "replay keys: the replay, paused, sped up and sent about, ends at tamblo-sim's playfield: %s" % got)


def check_taken_over_recorded(wine, exe, sim, nested, work):
    """--replay with --record: the replay sent back, taken over with Esc and
    played on; the recording holds the replay up to there, then the player's
    game, and replays in tamblo-sim."""
    recording = os.path.join(work, "taken-over.recording")
    game = Game(wine, [exe, "--replay", nested, "--record", recording])
    if not report(game.window is not None, "taken over: the window appears"):
        return
    run(["xdotool", "windowfocus", game.window])
    game.key("Right")  # 5 s on
    game.key("Left")   # and back
    game.key("Escape")
    live = wait_for(lambda: window_named(re.escape(CAPTION)), 10)
    report(live is not None, "taken over: Esc gives the player the game (the title is the caption again)")
    game.key("Left")
    game.key("Left")
    time.sleep(0.5)
    status = game.close()
    ok, what = ends_whole(sim, recording)
    with open(nested) as f:
        first = f.read().splitlines()[:3]
    report(status == 0 and ok and lines(recording)[:3] == first,
           "taken over: the recording starts with the replay's lines and replays in tamblo-sim: %s" % what)


def check_diverging_at_once(wine, exe, nested, work):
    """The first event already differs: the error box opens while the window
    is made; then the window shows the game as made, stopped."""
    path = os.path.join(work, "astray-at-once.recording")
    with open(nested) as f:
        text = re.sub(r"^(\d+ FormCreate )[0-9a-f]{16}$", r"\g<1>0000000000000000", f.read(), count=1, flags=re.M)
    with open(path, "w") as f:
        f.write(text)
    game = Game(wine, [exe, "--replay", path], window_first=False)
    box = wait_for(lambda: window_named("Tamblo"), 30, 0.2)
    report(box is not None, "a recording that differs at its first event opens an error box")
    while box and window_named("Tamblo"):
        run(["xdotool", "windowfocus", window_named("Tamblo") or box])
        xdotool("key", "Return")
        time.sleep(0.5)
    window = game.find_window()
    left = paddle_left(shot(window, os.path.join(work, "astray-at-once.png"))) if window else None
    if window:
        run(["xdotool", "windowfocus", window])
        xdotool("key", "Right")
        time.sleep(0.5)
    still = paddle_left(shot(window, os.path.join(work, "astray-at-once-2.png"))) if window else None
    report(left == 8 and still == 8 and game.process.poll() is None,
           "then the window shows the game as made (paddle at %s), stopped (after Right: %s)" % (left, still))
    status = game.close()
    report(status == 0, "and closing the window ends the program (exit %s)" % status)


def ends_whole(sim, recording):
    """Whether the recording ends with its end line and replays in tamblo-sim:
    (ok, what to say)."""
    last = (lines(recording) or ["(empty)"])[-1]
    replay = run([sim, recording])
    return (" end " in last and replay.returncode == 0,
            "last line %r, tamblo-sim exit %d %s" % (last[:40], replay.returncode, replay.stderr.strip()))


def check_session_end(wine, exe, sim, work):
    """Windows ending the session (wineboot --end-session sends every window
    WM_QUERYENDSESSION and WM_ENDSESSION) ends the recording with its end
    line, in play and with a box open."""
    for case, seed in (("in play", "4"), ("with a box open", "2")):
        recording = os.path.join(work, "session-end-%s.recording" % seed)
        game = Game(wine, [exe, "--seed", seed, "--record", recording])
        if not game.window:
            report(False, "session end %s: the window appears" % case)
            continue
        if seed == "2":
            game.move(200, 10)  # where the first flame lands, after about 11 s
            ready = wait_for(lambda: window_named("Tamblo"), 45, 0.2)
        else:
            ready = wait_for(lambda: len(lines(recording)) > 10, 30)
        if not report(bool(ready), "session end %s: the game is there" % case):
            game.close()
            continue
        wine.run(["wineboot", "--end-session"], timeout=120)
        try:
            status = game.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            status = None
            game.close()
        ok, what = ends_whole(sim, recording)
        report(ok and status == 0, "the session ending %s ends the recording: exit %s, %s" % (case, status, what))


def check_console_stop(wine, exe, sim, work):
    """A game recorded from a console and stopped there with Ctrl-C ends as
    closing its window does. A console program of the test's (built here)
    starts the game on Wine's console (wineconsole) and sends the console's
    Ctrl-C."""
    source = os.path.join(SOURCE, "tests", "windows", "console_parent.cpp")
    parent = os.path.join(work, "console_parent.exe")
    compiler = shutil.which("x86_64-w64-mingw32-g++-posix") or shutil.which("x86_64-w64-mingw32-g++")
    built = compiler and run([compiler, "-O2", "-municode", "-static", "-o", parent, source]).returncode == 0
    if not report(bool(built), "the console program that stops the game is built"):
        return
    recording = os.path.join(work, "console-stop.recording")
    ready = os.path.join(work, "console-stop.ready")
    parent_process = wine.start(["wineconsole", parent, "c", ready, exe, "--seed", "4", "--record", recording])
    playing = wait_for(lambda: len(lines(recording)) > 10, 30)
    with open(ready, "w"):
        pass
    try:
        parent_process.wait(timeout=90)
        status = parent_process.returncode
    except subprocess.TimeoutExpired:
        parent_process.kill()
        status = None
    ok, what = ends_whole(sim, recording)
    report(bool(playing) and ok and status == 0, "Ctrl-C in the console it was started from ends the game and its "
           "recording: exit %s, %s" % (status, what))
    print("windows: not tested under Wine 8: Ctrl-Break (GenerateConsoleCtrlEvent's Ctrl-Break reaches no "
          "handler there), and closing the console (wineconsole's window does not close on Alt+F4 or from X)")


def check_dropped_files(wine, exe, sim, nested, work):
    """A file dropped on the window while a recorded game plays, as Explorer
    drops it (a helper of the test's posts WM_DROPFILES): a bad one is refused
    in an error box and the game plays on, recorded; a recording ends the game
    and its recording, end line and all, then replays."""
    source = os.path.join(SOURCE, "tests", "windows", "drop_file.cpp")
    helper = os.path.join(work, "drop_file.exe")
    compiler = shutil.which("x86_64-w64-mingw32-g++-posix") or shutil.which("x86_64-w64-mingw32-g++")
    built = compiler and run([compiler, "-O2", "-municode", "-static", "-o", helper, source]).returncode == 0
    if not report(bool(built), "the program that drops files on the game is built"):
        return
    recording = os.path.join(work, "dropped-on.recording")
    bad = os.path.join(work, "dropped-bad.recording")
    with open(bad, "w") as out:
        out.write("hello\n")
    game = Game(wine, [exe, "--seed", "7", "--record", recording])
    if not game.window:
        report(False, "drop: the window appears")
        return

    def drop(path):
        return wine.run([helper, CAPTION, "Z:" + path.replace("/", "\\")]).returncode
    game.key("Return")
    flying = wait_for(lambda: any(" Timer1Timer " in l for l in lines(recording)), 10)
    status = drop(bad)
    refused = wait_for(lambda: window_named("Tamblo"), 10)
    before = len(lines(recording))
    played_on = wait_for(lambda: len(lines(recording)) > before + 20, 10)
    report(bool(flying) and status == 0 and bool(refused) and bool(played_on)
           and not any(" end " in l for l in lines(recording)),
           "drop: a bad file is refused in a box, and the game plays on, recorded (helper exit %d)" % status)
    run(["xdotool", "windowfocus", refused or ""])
    wait_for(lambda: not windows_named("Tamblo") or game.key("Return"), 10, 0.5)
    status = drop(nested)
    ended = wait_for(lambda: any(" end " in l for l in lines(recording)), 10)
    ok, what = ends_whole(sim, recording)
    replaying = wait_for(lambda: replay_title(game.window), 10)
    report(bool(ended) and ok and bool(replaying), "drop: a recording ends the game being recorded, its recording "
           "whole, then replays: %s, title %s" % (what, replaying))
    with open(recording, "rb") as whole:
        kept = whole.read()
    game.close()
    with open(recording, "rb") as whole:
        report(whole.read() == kept, "drop: the replay dropped is not recorded over the game before it")



def check_golden_replay(wine, exe, sim, golden, work, alone=False):
    """With alone, the recording is handed over by itself, as Explorer hands
    over a file opened with the game."""
    out = os.path.join(work, "golden%s.state" % ("-alone" if alone else ""))
    game = Game(wine, [exe] + ([golden] if alone else ["--replay", golden]) + ["--exit-state", out])
    try:
        status = game.process.wait(timeout=120)
    except subprocess.TimeoutExpired:
        game.process.kill()
        status = -1
    expected = run([sim, golden]).stdout.splitlines()
    want = expected[-1].split(" ", 2)[2] if expected else "?"
    got = (lines(out) or ["(nothing)"])[0]
    report(status == 0 and got == want, "the golden recording%s replays in tamblo.exe to tamblo-sim's playfield: %s"
           % (" given alone" if alone else "", got))


def windows_path(path):
    """A path of this machine as Wine's programs see it, on drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# What the installer registers besides its uninstall entry: the App Paths
# entry and .recording's class, with the words each must hold.
INSTALLER_KEYS = [
    (r"HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\tamblo.exe", [r"C:\Program Files\Tamblo\tamblo.exe"]),
    (r"HKLM\Software\Classes\.recording", ["Vexmar.Tamblo.Recording"]),
    (r"HKLM\Software\Classes\Vexmar.Tamblo.Recording\DefaultIcon", [r"C:\Program Files\Tamblo\tamblo.exe,0"]),
    (r"HKLM\Software\Classes\Vexmar.Tamblo.Recording\shell\open", ["Replay with Tamblo"]),
    (r"HKLM\Software\Classes\Vexmar.Tamblo.Recording\shell\open\command",
     [r'"C:\Program Files\Tamblo\tamblo.exe" "%1"']),
]


def registry_text(wine, key):
    """What reg query says of the key, or None when it is not there."""
    query = wine.run(["reg", "query", key])
    return query.stdout.decode("utf-8", "replace") if query.returncode == 0 else None


def replay_started_by(wine, args, work, what):
    """Runs args (wine cmd /c start ...) from work and waits for a window
    that replays; closes it."""
    # Not wine.run: the game would hold its output open, and the run with it.
    started = subprocess.run([wine.wine, "cmd", "/c", "start"] + args, env=wine.env, cwd=work, timeout=60,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_for(lambda: (windows_named("[0-9]+:[0-9]{2}[^/]* / [0-9]+:[0-9]{2}.*") or [None])[0], 30)
    report(started.returncode == 0 and window is not None,
           "%s: the game opens and replays it (start exit %d)" % (what, started.returncode))
    if window:
        run(["xdotool", "windowfocus", window])
        xdotool("key", "alt+F4")
        wait_for(lambda: not windows_named(GAME_WINDOW), 15)


def uninstaller_running():
    """Whether the uninstaller's copy of itself (Au_.exe) still runs."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if b"Au_.exe" in f.read():
                    return True
        except OSError:
            pass
    return False


def check_refused_while_running(wine, installer, installed, exe):
    """With the installed game running, a silent install stops with exit
    status 2 and a silent uninstall stops too; neither changes anything."""
    game = Game(wine, [exe, "--seed", "1"])
    if not report(game.window is not None, "the installed game runs"):
        game.close()
        return
    before = os.path.getmtime(exe)
    result = wine.run([installer, "/S"], timeout=120)
    report(result.returncode == 2 and os.path.getmtime(exe) == before,
           "installing while the game runs stops with exit 2 and keeps the files (exit %d)" % result.returncode)
    # The uninstaller copies itself away (Au_.exe) and runs from there: its
    # own status is out of reach, what it left is checked once it is done.
    wine.run([os.path.join(installed, "uninstall.exe"), "/S"], timeout=120)
    wait_for(lambda: not uninstaller_running(), 60, 0.5)
    entry = registry_text(wine, r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tamblo")
    kept = [name for name in os.listdir(installed)] if os.path.isdir(installed) else []
    report(os.path.exists(exe) and sorted(kept) == ["LICENSE.txt", "manual.txt", "tamblo.exe", "uninstall.exe"]
           and entry is not None and all(registry_text(wine, key) is not None for key, _ in INSTALLER_KEYS),
           "uninstalling while the game runs changes nothing: files %s, entry %s"
           % (", ".join(sorted(kept)) or "none", "kept" if entry is not None else "gone"))
    report(game.close() == 0 and game.process.returncode == 0, "the game played on through both")


def check_installer(wine, installer, nested, work):
    if not report(os.path.exists(installer), "the installer %s is built" % os.path.basename(installer)):
        return
    with open(installer, "rb") as f:
        body = f.read()
    report(re.search(rb"<dpiAware[^>]*>true</dpiAware>", body) is not None and b"Microsoft.Windows.Common-Controls" in body
           and b"supportedOS" in body, "the installer's manifest: DPI-aware, common controls 6, the Windows versions")
    result = wine.run([installer, "/S"], timeout=120)
    drive_c = os.path.join(wine.prefix, "drive_c")
    installed = os.path.join(drive_c, "Program Files", "Tamblo")
    exe = os.path.join(installed, "tamblo.exe")
    report(result.returncode == 0 and os.path.exists(exe), "the installer /S installs tamblo.exe under Program Files")
    shortcuts = [os.path.join(root, f) for root, _, files in os.walk(os.path.join(drive_c, "ProgramData"))
                 for f in files if f.lower() == "tamblo.lnk"]
    report(bool(shortcuts), "the Start-menu shortcut is there")
    key = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tamblo"
    entry = registry_text(wine, key) or ""
    report(all(w in entry for w in ("DisplayName", "DisplayVersion", VERSION, "Publisher", "Vexmar Software",
                                    "DisplayIcon", "UninstallString")),
           "the uninstall entry names Tamblo %s, its publisher and icon" % VERSION)
    for registered, words in INSTALLER_KEYS:
        text = registry_text(wine, registered)
        report(text is not None and all(w in text for w in words), "the installer registers %s" % registered)
    answer = wine.run([r"C:\Program Files\Tamblo\tamblo.exe", "--version"])
    report(answer.stdout.decode().strip() == "tamblo " + VERSION, "the installed tamblo.exe --version answers")
    # A recording opened as Explorer opens it, its name with a space; and the
    # game found by its name alone, from a folder that does not hold it.
    recording = os.path.join(work, "some game.recording")
    shutil.copyfile(nested, recording)
    replay_started_by(wine, ["", windows_path(recording)], work, "start 'some game.recording'")
    replay_started_by(wine, ["tamblo", windows_path(recording)], work, "start tamblo FILE (App Paths)")
    check_refused_while_running(wine, installer, installed, exe)
    wine.run([os.path.join(installed, "uninstall.exe"), "/S"], timeout=120)
    wait_for(lambda: not uninstaller_running(), 60, 0.5)
    gone = wait_for(lambda: not os.path.exists(installed), 30, 0.5)
    shortcuts = [s for s in shortcuts if os.path.exists(s)]
    left = [k for k in [key] + [k for k, _ in INSTALLER_KEYS] if registry_text(wine, k) is not None]
    report(gone and not shortcuts and not left,
           "the silent uninstall leaves nothing: folder %s, shortcut %s, registry keys left: %s"
           % ("gone" if gone else "left", "left" if shortcuts else "gone", ", ".join(left) or "none"))


def again_on_a_private_display():
    """Runs this script again on a private Xvfb display of its own
    (tools/private-display.sh), large enough for the window at 192 dpi; its
    exit status."""
    command = '. "$1/tools/private-display.sh"; trap stop_private_display EXIT; shift; "$@"; exit $?'
    env = dict(os.environ, PRIVATE_DISPLAY_SCREEN="1600x1200x24", TAMBLO_PRIVATE_DISPLAY="1")
    return subprocess.run(["sh", "-c", command, "sh", SOURCE, sys.executable] + sys.argv, env=env).returncode


def main():
    global VERSION
    if len(sys.argv) != 3:
        print("usage: tools/test-windows.py WINDOWS_BUILD LINUX_BUILD", file=sys.stderr)
        return 2
    if "TAMBLO_PRIVATE_DISPLAY" not in os.environ:
        return again_on_a_private_display()
    windows_build, linux_build = (os.path.abspath(a) for a in sys.argv[1:])
    exe = os.path.join(windows_build, "tamblo.exe")
    sim = os.path.join(linux_build, "sim", "tamblo-sim")
    qt = os.path.join(linux_build, "window", "tamblo")
    nested = os.path.join(SOURCE, "tests", "window", "common", "nested-boxes.recording")
    cache = open(os.path.join(windows_build, "CMakeCache.txt")).read()
    VERSION = re.search(r"CMAKE_PROJECT_VERSION:STATIC=(\S+)", cache).group(1)
    started = time.monotonic()
    work = os.path.join(windows_build, "wine-test")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    check_imports(exe)
    check_manifest(windows_build)
    wine = Wine(os.path.join(windows_build, "wine-prefix"))
    os.environ.pop("WAYLAND_DISPLAY", None)
    try:
        checks = [
            ("command-line", lambda: check_command_line(wine, exe, work)),
            ("boxes", lambda: check_boxes(wine, exe, work)),
            ("no-display", lambda: check_without_a_display(wine, exe)),
            ("unicode", lambda: check_unicode_paths(wine, exe, work)),
            ("kept", lambda: check_recordings_kept(wine, exe, sim, work)),
            ("write-fails", lambda: check_write_failing_mid_game(wine, exe, work)),
            ("first-frame", lambda: check_first_frame(wine, exe, qt, work)),
            ("every-pixel", lambda: check_every_pixel_painted(wine, exe, qt, work)),
            ("play", lambda: check_play_to_a_lost_ball(wine, exe, sim, work)),
            ("second-box", lambda: check_second_box(wine, exe, sim, work)),
            ("held-box", lambda: check_held_boxes(wine, exe, nested, work)),
            ("replay-keys", lambda: check_replay_keys(wine, exe, sim, nested, work)),
            ("taken-over", lambda: check_taken_over_recorded(wine, exe, sim, nested, work)),
            ("diverging", lambda: check_diverging_at_once(wine, exe, nested, work)),
            ("session-end", lambda: check_session_end(wine, exe, sim, work)),
            ("console", lambda: check_console_stop(wine, exe, sim, work)),
            ("drop", lambda: check_dropped_files(wine, exe, sim, nested, work)),
            ("golden", lambda: check_golden_replay(
                wine, exe, sim, os.path.join(SOURCE, "tests", "sim", "golden", "win-played.recording"), work)),
            ("golden-alone", lambda: check_golden_replay(
                wine, exe, sim, os.path.join(SOURCE, "tests", "sim", "golden", "win-played.recording"), work, True)),
            ("installer", lambda: check_installer(wine, os.path.join(windows_build, "tamblo-%s-setup.exe" % VERSION),
                                                  nested, work)),
        ]
        # WINDOWS_CHECKS="play golden" runs only those, when trying things out.
        only = os.environ.get("WINDOWS_CHECKS", "").split()
        for name, check in checks:
            if not only or name in only:
                check()
    finally:
        wine.stop_all()
    print("windows: %d checks failed; %.0f s" % (len(failures), time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
