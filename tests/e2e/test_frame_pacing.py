#!/usr/bin/env python3
"""End to end: the real game binary presents at most 60 frames a second where the display does not
pace it (vertical sync turned off through the environment), and a heavy scene is not slowed down
further. Frame times come from the SDL backend's flip log (QUORVEL_FLIP_LOG).

Usage: test_frame_pacing.py <quorvel binary> <repo root>. Prints "N passed, N failed".
With --measure <tiles> <vsync 0|1> it only prints the median frame interval of that scene."""
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_common import (check, crlf, find_window, summary, write,  # noqa: E402
                        write_small_game_core, xdotool)

SMALL_MAP_TILES = 12
HEAVY_MAP_TILES = 30000  # about 25 ms a frame on a fast 15-core machine under Xvfb
MEASURED_FLIPS = 90  # flips measured after the settling ones
SETTLE_FLIPS = 30  # the first flips include start-up and the map switch
RUN_TIMEOUT = 60.0  # seconds a scene may take to log its flips on a loaded machine


def make_content(root, tiles):
    """A game folder whose first map is `tiles` small boxes in rows over a 480 x 270 design."""
    write_small_game_core(root, "E2EFRAMEPACING", ["MULTITASK", "2"])
    write(root / "gfx" / "BOX.dll",
          crlf(["worldFTileIsActive", "1", "worldFTileTransparency", "200"]))
    Image.new("RGB", (8, 8), (200, 40, 40)).save(root / "gfx" / "BOX.png")
    lines = ["0", "0"]
    for i in range(tiles):
        x, y = (i * 7) % 472, (i * 7 // 472 * 5) % 262
        lines += ["TILE", "BOX", "", str(x), str(y), "8", "8", "0"]
    lines.append("ENGINETILEINFOEND")
    write(root / "maps" / "5" / "0", crlf(lines))


def wait_for_flips(log, count):
    """Waits until the flip log holds `count` flips, or RUN_TIMEOUT has passed."""
    deadline = time.monotonic() + RUN_TIMEOUT
    while time.monotonic() < deadline:
        if log.exists() and log.read_text().count("\n") > count:
            return
        time.sleep(0.2)


def run_scene(binary, tiles, vsync):
    """Runs the game on a scene for a few seconds; (flips as (ms, waited ms), exit code)."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvel_e2e_pacing_"))
    try:
        game = folder / "game"
        make_content(game, tiles)
        log = folder / "flips.txt"
        env = dict(os.environ, QUORVEL_FLIP_LOG=str(log), SDL_RENDER_VSYNC=str(vsync))
        with open(folder / "output.txt", "wb") as output:
            process = subprocess.Popen([binary], cwd=game, env=env, stdout=output,
                                       stderr=subprocess.STDOUT)
            code = None
            try:
                if find_window(process, 20) is not None:
                    wait_for_flips(log, SETTLE_FLIPS + MEASURED_FLIPS)
                xdotool("keydown", "alt+Escape")
                time.sleep(0.3)
                xdotool("keyup", "alt+Escape")
                code = process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                pass
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
        flips = []
        if log.exists():
            for line in log.read_text().splitlines():
                if line and not line.startswith("#"):
                    present, waited = line.split()
                    flips.append((float(present), float(waited)))
        return flips, code
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def intervals(flips):
    times = [present for present, _ in flips[SETTLE_FLIPS:]]
    return [b - a for a, b in zip(times, times[1:])]


def main():
    binary = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 4 and sys.argv[2] == "--measure":
        flips, _ = run_scene(binary, int(sys.argv[3]), int(sys.argv[4]))
        spans = intervals(flips)
        if spans:
            print("flips %d median interval %.2f ms median wait %.2f ms" % (
                len(flips), statistics.median(spans),
                statistics.median(w for _, w in flips[SETTLE_FLIPS:])))
        return 0

    flips, code = run_scene(binary, SMALL_MAP_TILES, 0)
    spans = intervals(flips)
    check(len(spans) >= MEASURED_FLIPS - 1, "the small map flipped (%d flips)" % len(flips))
    median = statistics.median(spans) if spans else 0.0
    check(16.0 <= median <= 17.5, "small map without sync: median frame %.2f ms" % median)
    check(code == 0, "Left Alt + Escape ends the game with 0 (%s)" % code)

    flips, code = run_scene(binary, HEAVY_MAP_TILES, 0)
    spans = intervals(flips)
    heavy = statistics.median(spans) if spans else 0.0
    waits = sorted(w for _, w in flips[SETTLE_FLIPS:])
    check(heavy > 17.5, "the heavy scene takes longer than a frame (median %.2f ms)" % heavy)
    # A frame that is already late is presented at once: the pacer adds nothing to it.
    late_waits = waits[int(len(waits) * 0.9)] if waits else -1.0
    check(0.0 <= late_waits < 0.5, "heavy scene: nine in ten flips waited under 0.5 ms (%.2f)"
          % late_waits)
    check(code == 0, "Left Alt + Escape ends the heavy scene with 0 (%s)" % code)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
