#!/usr/bin/env python3
"""End to end: the real game binary, windowed under the display, shows a small map whose tiles are
scaled from the design resolution; a few pixels of known tiles are checked on a screenshot.

Usage: test_content_map.py <quorvel binary> <repo root>. Prints "N passed, N failed"."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_common import crlf, write, write_small_game_core  # noqa: E402

TITLE_MARK = "E2ECONTENTMAP"
# Design 480 x 270 shown on a screen of half the 1920 x 1080 display: every design pixel is two.
SCALE = 2
RED = (255, 0, 0)
BLUE = (0, 0, 255)
BLACK = (0, 0, 0)


def make_content(root):
    write_small_game_core(root, TITLE_MARK, ["MULTITASK", "5", "TEXTSMOOTH", "1"])
    for kind, colour in (("REDBOX", RED), ("BLUEBOX", BLUE)):
        write(root / "gfx" / (kind + ".dll"),
              crlf(["worldFTileIsActive", "1", "worldFTileTransparency", "255"]))
        Image.new("RGB", (16, 16), colour).save(root / "gfx" / (kind + ".png"))
    # The blue box lies in a later segment; a tile of an unknown kind has no graphics at all.
    write(root / "maps" / "5" / "0", crlf([
        "0", "0",
        "TILE", "REDBOX", "", "40", "30", "50", "40", "0",
        "TILE", "NOSUCHKIND", "", "200", "30", "50", "40", "0",
        "ENGINETILEINFOEND"]))
    write(root / "maps" / "5" / "3", crlf([
        "0", "0", "TILE", "bluebox", "", "300.5", "150", "40", "40", "0", "ENGINETILEINFOEND"]))
    # Kind names are matched case-insensitively on disk: "bluebox" finds BLUEBOX.dll and .png.


def find_window(timeout):
    end = time.time() + timeout
    while time.time() < end:
        run = subprocess.run(["xdotool", "search", "--name", TITLE_MARK],
                             capture_output=True, text=True)
        ids = run.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.2)
    return None


def screenshot(window, folder):
    target = folder / "shot.png"
    subprocess.run(["import", "-window", window, str(target)], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return Image.open(target).convert("RGB")


def close_to(pixel, colour, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def main():
    binary, _repo = os.path.abspath(sys.argv[1]), sys.argv[2]
    passed = failed = 0

    def check(name, ok, detail=""):
        nonlocal passed, failed
        if ok:
            passed += 1
            print("PASS", name)
        else:
            failed += 1
            print("FAIL", name, detail)

    folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvel_e2e_content_"))
    game = folder / "game"
    make_content(game)
    output = open(folder / "output.txt", "wb")
    process = subprocess.Popen([binary], cwd=game, stdout=output, stderr=subprocess.STDOUT)
    try:
        window = find_window(20)
        check("window appears", window is not None)
        if window is not None:
            time.sleep(1.5)
            shot = screenshot(window, folder)
            check("window holds the half-size screen", shot.size[0] >= 960 and shot.size[1] >= 540,
                  str(shot.size))
            # Red box: design (40, 30) 50 x 40 -> screen (80, 60) 100 x 80.
            red_points = [(85, 65), (130, 100), (175, 135)]
            for point in red_points:
                check(f"red tile at {point}", close_to(shot.getpixel(point), RED),
                      str(shot.getpixel(point)))
            # Blue box: design (300.5, 150) 40 x 40 -> (601, 300) 80 x 80 (positions round up).
            for point in [(606, 305), (640, 340), (676, 375)]:
                check(f"blue tile at {point}", close_to(shot.getpixel(point), BLUE),
                      str(shot.getpixel(point)))
            # Outside the tiles, and where the kind without graphics lies, the screen stays black.
            for point in [(20, 20), (70, 100), (190, 100), (450, 100), (590, 340), (900, 500)]:
                check(f"background at {point}", close_to(shot.getpixel(point), BLACK),
                      str(shot.getpixel(point)))
        subprocess.run(["xdotool", "keydown", "alt+Escape"], check=False)
        time.sleep(0.3)
        subprocess.run(["xdotool", "keyup", "alt+Escape"], check=False)
        try:
            code = process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            code = None
        check("Left Alt + Escape ends the game with 0", code == 0, str(code))
        warnings = game / "CORE" / "warnings.txt"
        text = warnings.read_bytes().decode("latin-1") if warnings.exists() else ""
        check("missing level sound warned once", text.count("COULD NOT FIND SOUND:") == 1)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        output.close()
        if failed:
            print((folder / "output.txt").read_bytes().decode("latin-1")[-2000:])
        shutil.rmtree(folder, ignore_errors=True)

    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
