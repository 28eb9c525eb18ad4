#!/usr/bin/env python3
"""The real game binary under the display: start-up opens a black window that Left Alt + Escape
closes with exit code 0, and a failed start-up shows its two message boxes, each closed with
Return, then ends with exit code 0.

Usage: test_core_startup.py <path to quorvel> <repo root>"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

from PIL import Image

WINDOW_WAIT_S = 20
EXIT_WAIT_S = 20
# Darkest channel value still counted as black (the picture is drawn, not compared to a file).
BLACK_LIMIT = 8


def write(path: pathlib.Path, text: str) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("latin-1"))


def make_game(folder: pathlib.Path, with_ini: bool) -> None:
    """A small content folder: configuration, error texts and one empty map."""
    (folder / "CORE").mkdir(parents=True, exist_ok=True)
    write(folder / "CORE" / "errors.txt",
          "#ERROR_INIT_INIT\r\nconfiguration missing\r\n"
          "#ERROR_OPEN_WORLD_SCREEN\r\nno screen\r\n")
    write(folder / "maps" / "0" / "0", "")
    if with_ini:
        write(folder / "CORE" / "ini.crc",
              "SYSTEMTEXT\r\nCORE\\errors.txt\r\nSIMCORE\r\nmaps\\\r\n"
              "FULLSCREEN\r\n0.25\r\nVERSION\r\ne2e\r\nSOURCEWIDTH\r\n640\r\n"
              "SOURCEHEIGHT\r\n360\r\nMULTITASK\r\n5\r\n")


def find_window(name: str) -> str:
    """The id of a window titled exactly `name`, waiting for it to appear. The display is private
    to the test, so the title alone names the game's window or box."""
    deadline = time.monotonic() + WINDOW_WAIT_S
    pattern = re.compile(r'^\s*(0x[0-9a-f]+) "(.*)":')
    while time.monotonic() < deadline:
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True,
                              text=True, errors="replace").stdout
        for line in tree.splitlines():
            match = pattern.match(line)
            if match and match.group(2) == name:
                return match.group(1)
        time.sleep(0.2)
    return ""


def press(window: str, keys: str) -> None:
    """Focuses `window` and presses `keys` through the X test extension, as a user would."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    subprocess.run(["xdotool", "key", keys], check=True)


def window_geometry(window: str) -> tuple:
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def screenshot(path: pathlib.Path) -> Image.Image:
    subprocess.run(["import", "-window", "root", str(path)], check=True)
    return Image.open(path).convert("RGB")


def wait_exit(game: subprocess.Popen) -> int:
    try:
        return game.wait(timeout=EXIT_WAIT_S)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
        return -999


def check_black_window_and_quit(binary: str, folder: pathlib.Path) -> list:
    failures = []
    make_game(folder, with_ini=True)
    game = subprocess.Popen([binary], cwd=folder, stderr=subprocess.PIPE)
    try:
        window = find_window("QUORVEL ENGINE - VERSION: e2e")
        if not window:
            return ["the game window did not appear"]
        x, y, width, height = window_geometry(window)
        # A quarter of the 1920 by 1080 display, one pixel larger than the screen it holds.
        if (width, height) != (481, 271):
            failures.append(f"window is {width}x{height}, expected 481x271")
        time.sleep(1.0)  # let a few frames pass: the picture must stay black
        picture = screenshot(folder / "window.png").crop((x, y, x + width - 1, y + height - 1))
        brightest = max(max(channel) for channel in picture.getextrema())
        if brightest > BLACK_LIMIT:
            failures.append(f"window is not black: a channel reaches {brightest}")
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        subprocess.run(["xdotool", "keydown", "alt+Escape"], check=True)
        code = wait_exit(game)
        subprocess.run(["xdotool", "keyup", "alt+Escape"], check=False)
        if code != 0:
            failures.append(f"Left Alt + Escape ended the game with {code}, expected 0")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    return failures


def check_boxes_without_ini(binary: str, folder: pathlib.Path) -> list:
    failures = []
    make_game(folder, with_ini=False)
    game = subprocess.Popen([binary], cwd=folder, stderr=subprocess.PIPE)
    try:
        for title in ("QUORVEL_CORE ERROR:", "QUORVEL_CORE INFO"):
            box = find_window(title)
            if not box:
                failures.append(f"the box '{title}' did not appear")
                break
            press(box, "Return")
        code = wait_exit(game)
        if code != 0:
            failures.append(f"the failed start ended with {code}, expected 0")
        errors = game.stderr.read().decode("latin-1")
        if "QUORVEL_CORE ERROR:\n\nQUORVEL_CORE INFO\n" not in errors:
            failures.append(f"standard error lacks the two boxes with an empty first text: {errors!r}")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    return failures


def main() -> int:
    binary = os.path.abspath(sys.argv[1])
    checks = [("black window, Left Alt + Escape", check_black_window_and_quit),
              ("no ini.crc: two boxes", check_boxes_without_ini)]
    passed = failed = 0
    for name, check in checks:
        with tempfile.TemporaryDirectory(prefix="quorvel-e2e-core-") as folder:
            failures = check(binary, pathlib.Path(folder))
        if failures:
            failed += 1
            print(f"FAIL {name}: " + "; ".join(failures))
        else:
            passed += 1
            print(f"ok   {name}")
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
