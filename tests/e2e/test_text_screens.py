#!/usr/bin/env python3
"""End to end: the real game binary in a small content folder written here. The title screen blinks
its press-start line (seen in some screenshots, gone in others, while the credit line stays), and
on a level the pause text appears after P. Usage: test_text_screens.py <quorvel binary> <repo root>
"""
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from e2e_common import check, find_window, grab, summary, window_origin, xdotool

SOURCE_W, SOURCE_H = 640, 480
SCREEN_W, SCREEN_H = 960, 540  # FULLSCREEN 0.5 on the 1920 x 1080 display
GLYPH = 8                      # glyph images are 8 x 8 white squares
SCALER_X, SCALER_Y = SCREEN_W / SOURCE_W, SCREEN_H / SOURCE_H
ADVANCE = GLYPH * SCALER_Y     # drawHeight: pen advance, also the space's advance
CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:.-"
GLYPH_FILES = {".": "POINT", "-": "MINUS", ":": "POINTPOINT"}


def tga(path, width, height, pixel=b"\xff\xff\xff\xff"):
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    path.write_bytes(header + pixel * (width * height))


def lines(path, records):
    path.write_bytes(b"".join(r.encode("latin-1") + b"\r\n" for r in records))


def write_content(base, first_map):
    core = base / "CORE"
    for folder in ("CORE", "font", "gfx", "sound", "maps/0", "maps/1000"):
        (base / folder).mkdir(parents=True, exist_ok=True)
    settings = {
        "SYSTEMTEXT": "CORE\\errors.txt", "CODECS": "CORE\\codecs.txt", "GFX": "gfx\\",
        "SIMCORE": "maps\\", "FONTFUNDAMENT": "font\\chars.txt", "FONT": "font",
        "SOURCEWIDTH": str(SOURCE_W), "SOURCEHEIGHT": str(SOURCE_H), "APPENTRY": str(first_map),
        "MULTITASK": "10", "FULLSCREEN": "0.5", "TEXTSMOOTH": "1", "SCRSWITCHMS": "100000000",
        "VERSION": "E2E", "PATH": "CORE\\session.log", "WARNINGS": "CORE\\warnings.txt",
        "SOUNDPATH": "sound\\",
    }
    lines(core / "ini.crc", [x for pair in settings.items() for x in pair])
    lines(core / "codecs.txt", ["GFXCODEC", "", ".tga", "", "SOUNDCODEC", "", ".ogg", ""])
    lines(core / "errors.txt", ["error %d" % i for i in range(11)])
    lines(base / "font" / "chars.txt", [CHARACTERS])
    for c in CHARACTERS:
        tga(base / "font" / (GLYPH_FILES.get(c, c) + ".tga"), GLYPH, GLYPH)
    # The screen is not cleared between frames: a black background tile stretched over the screen
    # covers the last frame's texts, as in the game's own maps.
    tga(base / "gfx" / "BACK.tga", 8, 8, b"\x00\x00\x00\xff")
    lines(base / "gfx" / "BACK.dll", ["worldFTileIsActive", "1", "worldFTileTransparency", "255",
                                      "worldFStretch", "1"])
    background = ["TILE", "BACK", "-", "0", "0", str(SOURCE_W), str(SOURCE_H), "0"]
    for number in ("0", "1000"):
        lines(base / "maps" / number / "0", ["0", "0", *background, "ENGINETILEINFOEND"])


def lit(image, box):
    """Pixels in the box (screen coordinates of the game) brighter than the black background."""
    x0, y0, x1, y1 = box
    return sum(1 for x in range(x0, x1) for y in range(y0, y1)
               if sum(image.getpixel((x, y))[:3]) > 300)


def start(binary, base):
    process = subprocess.Popen([binary], cwd=base, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    window = find_window(process)
    if window is None:
        return process, None, None
    xdotool("windowfocus", "--sync", window)
    time.sleep(1.0)
    return process, window, window_origin(window)


def stop(process, window):
    if window is not None:
        xdotool("windowfocus", window)
        xdotool("keydown", "alt+Escape")
        time.sleep(0.3)
        xdotool("keyup", "alt+Escape")
    try:
        code = process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        code = None
    check(code == 0, "the game ends with exit code 0 after Left Alt + Escape (got %s)" % code)


def title_blinks(binary, base):
    write_content(base, 1000)
    process, window, origin = start(binary, base)
    if not check(window is not None, "the title screen opens a window"):
        process.kill()
        return
    # " PRESS START|" at 0.4 / 0.8 of the screen, scale 0.7, after two space advances.
    px, py = round(SCREEN_W * 0.4 + 2 * ADVANCE), round(SCREEN_H * 0.8)
    press_start = (px, py, px + 60, py + 6)
    # The credit line at (1, 0.9 of the height), scale 0.5.
    cy = round(SCREEN_H * 0.9)
    credit = (1, cy, 120, cy + 4)
    shown, hidden, credit_always = 0, 0, True
    for _ in range(40):
        image = grab(origin, SCREEN_W, SCREEN_H)
        if lit(image, press_start) > 20:
            shown += 1
        else:
            hidden += 1
        credit_always = credit_always and lit(image, credit) > 20
        time.sleep(0.13)
    check(shown > 0 and hidden > 0,
          "the press-start line blinks (shown in %d screenshots, hidden in %d)" % (shown, hidden))
    check(credit_always, "the credit line stays on the title screen")
    stop(process, window)


def pause_text_appears(binary, base):
    write_content(base, 0)
    process, window, origin = start(binary, base)
    if not check(window is not None, "the level opens a window"):
        process.kill()
        return
    # " GAME PAUSED|" at 0.45 / 0.45 of the screen, scale 1, after two space advances.
    gx, gy = round(SCREEN_W * 0.45 + 2 * ADVANCE), round(SCREEN_H * 0.45)
    pause = (gx, gy, gx + 100, gy + 9)
    sx, sy = round(SCREEN_W * 0.1 + 2 * ADVANCE), round(SCREEN_H * 0.1)
    score = (sx, sy, sx + 80, sy + 9)
    before = grab(origin, SCREEN_W, SCREEN_H)
    check(lit(before, pause) == 0, "no pause text before P")
    check(lit(before, score) > 20, "the score line shows on the level")
    xdotool("keydown", "p")
    time.sleep(0.3)
    xdotool("keyup", "p")
    time.sleep(0.5)
    after = grab(origin, SCREEN_W, SCREEN_H)
    check(lit(after, pause) > 50, "the pause text appears after P")
    check(lit(after, score) > 20, "the score line still shows while paused")
    stop(process, window)


def main():
    binary, _root = os.path.abspath(sys.argv[1]), sys.argv[2]
    for scenario in (title_blinks, pause_text_appears):
        base = pathlib.Path(tempfile.mkdtemp(prefix="quorvel_e2e_text_"))
        try:
            scenario(binary, base)
        finally:
            shutil.rmtree(base, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
