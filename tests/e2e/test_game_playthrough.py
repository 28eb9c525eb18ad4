#!/usr/bin/env python3
"""End to end: the real game binary on a copy of the shipped game folder. Screenshots show the
opening text screen, then the title with its press-start and credit lines, then, after Space, the
first level with its score line; Left Alt + Escape ends the game with exit code 0 and no warning
has been written.

Usage: test_game_playthrough.py <quorvel binary> <repo root>. Prints "N passed, N failed"."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

from e2e_common import (GAME_SCREEN_H as SCREEN_H, GAME_SCREEN_W as SCREEN_W, TEXT_PIXELS_MIN,
                        check, find_window, grab, ink, line_box, summary, window_origin,
                        xdotool)

# Regions (x0, y0, x1, y1), from where the engine draws each text: the text screen's lines from
# 0.2 of the height, the title's press-start line at 0.4 / 0.8 and its credit line at 0.9 of the
# height, and the level's score line at 0.1 / 0.1.
TEXT_SCREEN_LINES = line_box(0, 0.2, 1010, 200)
PRESS_START_LINE = line_box(0.4, 0.8, 300, 26)
CREDIT_LINE = line_box(0, 0.9, 560, 22)
SCORE_LINE = line_box(0.1, 0.1, 320, 30)

WINDOW_WAIT_S = 20
TEXT_SCREEN_WAIT_S = 5
TITLE_WAIT_S = 25  # three opening screens of 3.3 s each, with room for a slow start
LEVEL_WAIT_S = 10
EXIT_WAIT_S = 10
POLL_S = 0.15
KEY_HOLD_S = 0.3


def wait_for_text(origin, box, seconds):
    """The first screenshot within `seconds` whose box shows text, or None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        image = grab(origin, SCREEN_W, SCREEN_H)
        if ink(image, box) >= TEXT_PIXELS_MIN:
            return image
        time.sleep(POLL_S)
    return None


def press(window, keys):
    xdotool("windowfocus", "--sync", window)
    xdotool("keydown", keys)
    time.sleep(KEY_HOLD_S)
    xdotool("keyup", keys)


def play(process, window, origin):
    text_screen = wait_for_text(origin, TEXT_SCREEN_LINES, TEXT_SCREEN_WAIT_S)
    if not check(text_screen is not None, "the opening text screen shows its lines"):
        return
    check(ink(text_screen, PRESS_START_LINE) == 0 and ink(text_screen, SCORE_LINE) == 0,
          "the text screen shows neither the press-start line nor a score line")

    # The press-start line blinks: wait for a screenshot that catches it shown.
    title = wait_for_text(origin, PRESS_START_LINE, TITLE_WAIT_S)
    if not check(title is not None, "the title follows by its timer and shows the press-start line"):
        return
    check(ink(title, CREDIT_LINE) >= TEXT_PIXELS_MIN, "the title shows the credit line")
    check(ink(title, SCORE_LINE) == 0, "the title has no score line")

    press(window, "space")
    level = wait_for_text(origin, SCORE_LINE, LEVEL_WAIT_S)
    if not check(level is not None, "after Space the level shows its score line"):
        return
    check(ink(level, PRESS_START_LINE) == 0 and ink(level, CREDIT_LINE) == 0,
          "the title's lines are gone on the level")
    check(process.poll() is None, "the game still runs on the level")


def quit_game(process, window):
    if window is not None:
        press(window, "alt+Escape")
    try:
        code = process.wait(timeout=EXIT_WAIT_S)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        code = None
    check(code == 0, "Left Alt + Escape ends the game with exit code 0 (got %s)" % code)


def main():
    binary, root = os.path.abspath(sys.argv[1]), pathlib.Path(sys.argv[2])
    base = pathlib.Path(tempfile.mkdtemp(prefix="quorvel_e2e_play_"))
    try:
        game = base / "game"
        shutil.copytree(root / "game", game)
        warnings = game / "CORE" / "warnings.log"
        for leftover in (warnings, game / "CORE" / "session.log"):
            leftover.unlink(missing_ok=True)
        process = subprocess.Popen([binary], cwd=game, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        window = find_window(process, WINDOW_WAIT_S)
        if check(window is not None, "the game opens its window"):
            xdotool("windowfocus", "--sync", window)
            play(process, window, window_origin(window))
        quit_game(process, window)
        check(not warnings.exists() or warnings.stat().st_size == 0, "no warning was written")
    finally:
        shutil.rmtree(base, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
