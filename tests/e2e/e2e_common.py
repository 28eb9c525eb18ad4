"""Helpers the end-to-end scripts share: counted checks, xdotool, finding the game's window and
taking screenshots of the game's screen."""
import os
import subprocess
import time

from PIL import ImageGrab

results = {"passed": 0, "failed": 0}

# The font's ink is near white; no background of the game comes close to it.
INK_MIN_CHANNEL = 200
# Ink pixels that make a region count as showing text (one short line has several hundred).
TEXT_PIXELS_MIN = 100

# The shipped game's window is 3/4 of the 1920 x 1080 display: a 1440 x 810 screen, the design
# size itself, so texts are drawn at their own size where the engine places them.
GAME_SCREEN_W, GAME_SCREEN_H = 1440, 810


def line_box(x_fraction, y_fraction, width, height):
    """The region (x0, y0, x1, y1) of a text line the shipped game draws at fractions of its
    screen, a few pixels above and below."""
    x, y = round(GAME_SCREEN_W * x_fraction), round(GAME_SCREEN_H * y_fraction)
    return (x, y - 6, x + width, y + height)


def crlf(lines):
    """The lines as the engine writes its text files: each ended by CR LF."""
    return "".join(line + "\r\n" for line in lines)


def write(path, text):
    """Writes `text` (code page 1252 characters) to `path`, making its folders first."""
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("latin-1"))


def write_small_game_core(root, version, extra_keys=()):
    """The CORE folder of a small test game: a 480 x 270 design shown on half the display,
    entering map 5, with PNG images and WAV sounds; `version` marks the window title and
    `extra_keys` (key, value, ...) follows the other keys of ini.crc."""
    core = root / "CORE"
    write(core / "ini.crc", crlf([
        "SYSTEMTEXT", "CORE\\errors.txt",
        "CODECS", "CORE\\codecs.txt",
        "GFX", "gfx\\",
        "SIMCORE", "maps\\",
        "SOUNDPATH", "snd\\",
        "WARNINGS", "CORE\\warnings.txt",
        "PATH", "CORE\\session.txt",
        "SOURCEWIDTH", "480",
        "SOURCEHEIGHT", "270",
        "FULLSCREEN", "0.5",
        "APPENTRY", "5",
    ] + list(extra_keys) + ["VERSION", version]))
    write(core / "errors.txt", crlf(["#ERROR_UNKNOWN", "unknown"]))
    write(core / "codecs.txt", crlf(["GFXCODEC", "", ".png", "", "SOUNDCODEC", "", ".wav", ""]))


def check(condition, what):
    """Counts and prints one check; returns the condition."""
    results["passed" if condition else "failed"] += 1
    print(("ok    " if condition else "FAIL  ") + what)
    return condition


def summary():
    """Prints the closing "N passed, N failed" line; returns the exit code."""
    print("%d passed, %d failed" % (results["passed"], results["failed"]))
    return 0 if results["failed"] == 0 else 1


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout


def find_window(process, timeout=20.0):
    """The first visible window of the running process, or None after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and process.poll() is None:
        ids = xdotool("search", "--onlyvisible", "--pid", str(process.pid)).split()
        if ids:
            return ids[0]
        time.sleep(0.2)
    return None


def window_origin(window):
    geometry = dict(
        line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).split())
    return int(geometry["X"]), int(geometry["Y"])


def grab(origin, width, height):
    """A screenshot of the width x height screen whose top-left lies at `origin` on the display."""
    x, y = origin
    return ImageGrab.grab(bbox=(x, y, x + width, y + height), xdisplay=os.environ.get("DISPLAY"))


def ink(image, box):
    """Near-white pixels of the font's ink inside the box (x0, y0, x1, y1)."""
    region = image.crop(box).convert("RGB")
    return sum(1 for pixel in region.getdata() if min(pixel) > INK_MIN_CHANNEL)
