#!/usr/bin/env python3
"""End to end: short key taps reach the global keys of the real game binary. On the first level
(where the player's control reads the keyboard as well) each of 20 plain `xdotool key p` taps
toggles the pause text once, as screenshots show; then Left Alt + Left Control + Page Up starts
loading a map of 100,000 tiles, and a Left Alt + Escape tap sent while that map's segment files
are being read ends the game with exit code 0. (A 20,000-tile map loads in about 50 ms, less than
starting xdotool can take on a busy machine; five times as many keep the load open for the tap.)

Usage: test_input_timing.py <quorvel binary> <repo root>. Prints "N passed, N failed"."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

from e2e_common import (GAME_SCREEN_H as SCREEN_H, GAME_SCREEN_W as SCREEN_W, TEXT_PIXELS_MIN,
                        check, crlf, find_window, grab, ink, line_box, summary, window_origin,
                        xdotool)

# The level's score line, drawn from 0.1 of the width and the height, and the pause text, from
# 0.45 of both.
SCORE_LINE = line_box(0.1, 0.1, 292, 30)
PAUSE_TEXT = line_box(0.45, 0.45, 330, 36)

TAPS = 20
BIG_MAP = 1  # Page Up on level 0 goes there
BIG_MAP_TILES = 100000
SEGMENTS = 25
TILE_KIND = "FLOOR_GRASS_4"
TILE_SIDE = 128

WINDOW_WAIT_S = 20
LEVEL_WAIT_S = 10
TOGGLE_WAIT_S = 3
SETTLE_S = 0.25  # a tap seen twice would flip the text back within this
LOAD_WAIT_S = 10
EXIT_WAIT_S = 60  # the large map finishes loading before the quit takes effect
POLL_S = 0.05


def write_big_map(game):
    """Map BIG_MAP holds BIG_MAP_TILES tiles spread evenly over the segment files."""
    folder = game / "MAPS" / str(BIG_MAP)
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    per_segment = BIG_MAP_TILES // SEGMENTS
    for segment in range(SEGMENTS):
        lines = ["0", "0"]
        for i in range(per_segment):
            n = segment * per_segment + i
            lines += ["TILE", TILE_KIND, "-", str((n % 200) * TILE_SIDE), str((n // 200) * TILE_SIDE),
                      str(TILE_SIDE), str(TILE_SIDE), "0"]
        lines.append("ENGINETILEINFOEND")
        (folder / str(segment)).write_bytes(crlf(lines).encode("latin-1"))
    return folder


def paused_shown(origin):
    return ink(grab(origin, SCREEN_W, SCREEN_H), PAUSE_TEXT) >= TEXT_PIXELS_MIN


def wait_for(predicate, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(POLL_S)
    return False


def open_segment(pid, folder):
    """The segment file of `folder` that process `pid` has open, or None."""
    fds = "/proc/%d/fd" % pid
    try:
        names = os.listdir(fds)
    except OSError:
        return None
    for name in names:
        try:
            target = os.readlink(os.path.join(fds, name))
        except OSError:
            continue
        if os.path.dirname(target) == str(folder):
            return target
    return None


def tap_pause(origin):
    for tap in range(1, TAPS + 1):
        expected = tap % 2 == 1
        xdotool("key", "p")
        seen = wait_for(lambda: paused_shown(origin) == expected, TOGGLE_WAIT_S)
        time.sleep(SETTLE_S)
        if not check(seen and paused_shown(origin) == expected,
                     "tap %d of P %s the pause text" % (tap, "shows" if expected else "hides")):
            return


def quit_during_load(process, folder):
    # A quick chord tap, Page Up let go before the modifiers (`xdotool key` lets go in press order).
    xdotool("keydown", "ctrl+alt+Prior", "keyup", "Prior", "keyup", "ctrl+alt")
    deadline = time.monotonic() + LOAD_WAIT_S
    segment = None
    while segment is None and time.monotonic() < deadline and process.poll() is None:
        segment = open_segment(process.pid, folder)
    if not check(segment is not None, "Page Up starts loading the %d-tile map" % BIG_MAP_TILES):
        return
    xdotool("key", "alt+Escape")
    still = open_segment(process.pid, folder)
    check(still is not None,
          "the Left Alt + Escape tap reached the display while the map was loading (%s, then %s)"
          % (os.path.basename(segment), os.path.basename(still) if still else "done"))


def main():
    binary, root = os.path.abspath(sys.argv[1]), pathlib.Path(sys.argv[2])
    base = pathlib.Path(tempfile.mkdtemp(prefix="quorvel_e2e_input_"))
    process = None
    try:
        game = base / "game"
        shutil.copytree(root / "game", game)
        (game / "CORE" / "user.crc").write_bytes(crlf(["APPENTRY", "0"]).encode("latin-1"))
        folder = write_big_map(game)
        process = subprocess.Popen([binary], cwd=game, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        window = find_window(process, WINDOW_WAIT_S)
        if check(window is not None, "the game opens its window"):
            xdotool("windowfocus", "--sync", window)
            origin = window_origin(window)
            on_level = wait_for(
                lambda: ink(grab(origin, SCREEN_W, SCREEN_H), SCORE_LINE) >= TEXT_PIXELS_MIN,
                LEVEL_WAIT_S)
            if check(on_level, "the game starts on the first level"):
                check(not paused_shown(origin), "the level starts unpaused")
                tap_pause(origin)
                quit_during_load(process, folder)
        try:
            code = process.wait(timeout=EXIT_WAIT_S)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, "the game ends with exit code 0 (got %s)" % code)
    finally:
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
        shutil.rmtree(base, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
