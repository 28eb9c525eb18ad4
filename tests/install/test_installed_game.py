#!/usr/bin/env python3
"""The installed game. `cmake --install` into a temporary prefix lays out a desktop entry and
AppStream data that validate, the icons at their sizes and the manual pages. The installed
`quorvel`, started with HOME and XDG_DATA_HOME in a temporary folder under the display, makes the
player's game folder, shows the title, writes its session log in that folder, carries the game's
icon, and ends with exit code 0 on Left Alt + Escape. A second start reuses the folder, keeps the
user.crc placed there and reads it.

Usage: test_installed_game.py <cmake> <build dir> <repo root>. Prints "N passed, N failed"."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))
from e2e_common import check, find_window, summary, window_origin, xdotool  # noqa: E402
from test_game_playthrough import PRESS_START_LINE, quit_game, wait_for_text  # noqa: E402

from PIL import Image  # noqa: E402

APP_ID = "org.quorvel.Quorvel"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
MAN_PAGES = ("quorvel.6", "quorvel-headless.6")
WINDOW_WAIT_S = 20
TITLE_WAIT_S = 25  # three opening screens of 3.3 s each, with room for a slow start
# With APPENTRY 1000 the title is the first map: it shows long before the opening screens could
# have passed.
DIRECT_TITLE_WAIT_S = 5
USER_CRC = b"APPENTRY\r\n1000\r\n"


def run(*command):
    return subprocess.run(command, capture_output=True, text=True)


def check_install(cmake, build, prefix):
    result = run(cmake, "--install", build, "--prefix", str(prefix))
    if not check(result.returncode == 0, "cmake --install into a temporary prefix"):
        print(result.stdout[-2000:], result.stderr[-2000:])
        return False
    share = prefix / "share"
    desktop = share / "applications" / (APP_ID + ".desktop")
    result = run("desktop-file-validate", str(desktop))
    if not check(result.returncode == 0 and not result.stdout.strip(),
                 "desktop-file-validate accepts the desktop entry"):
        print(result.stdout, result.stderr)
    metainfo = share / "metainfo" / (APP_ID + ".metainfo.xml")
    result = run("appstreamcli", "validate", "--no-net", "--strict", str(metainfo))
    if not check(result.returncode == 0, "appstreamcli validate accepts the metainfo"):
        print(result.stdout, result.stderr)
    sizes = []
    for size in ICON_SIZES:
        icon = share / "icons" / "hicolor" / ("%dx%d" % (size, size)) / "apps" / (APP_ID + ".png")
        sizes.append(Image.open(icon).size if icon.exists() else None)
    check(sizes == [(s, s) for s in ICON_SIZES], "hicolor icons at every size (%s)" % sizes)
    # The game's and the headless engine's pages always, the other tools' where they are built.
    pages = sorted(set(MAN_PAGES) | {p.name for p in (share / "man" / "man6").glob("*.6")})
    for page in pages:
        path = share / "man" / "man6" / page
        text = path.read_text() if path.exists() else ""
        warnings = run("man", "--warnings", "-l", str(path)).stderr if text else "missing"
        check(text and "@" not in text and not warnings.strip(),
              "manual page %s is installed, filled in and formats without warnings %s"
              % (page, warnings.strip()))
    return check(os.access(prefix / "games" / "quorvel", os.X_OK)
                 and os.access(prefix / "games" / "quorvel-engine", os.X_OK),
                 "the launcher and the engine are installed in games/")


def start(prefix, home, xdg):
    env = dict(os.environ, HOME=str(home), XDG_DATA_HOME=str(xdg))
    process = subprocess.Popen([str(prefix / "games" / "quorvel")], env=env, cwd="/",
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = find_window(process, WINDOW_WAIT_S)
    if window is not None:
        xdotool("windowfocus", "--sync", window)
    return process, window


def links_to_data(folder, data, own=()):
    """Every installed entry but the player's `own` appears in the game folder as a link to the
    installed one."""
    entries = [p for p in data.iterdir() if p.name != "CORE"] + list((data / "CORE").iterdir())
    entries = [p for p in entries if p.name not in own]
    for entry in entries:
        mine = folder / entry.relative_to(data)
        if not mine.is_symlink() or mine.resolve() != entry.resolve():
            return False
    return bool(entries) and not (folder / "CORE").is_symlink()


def first_start(prefix, home, xdg, folder, data):
    process, window = start(prefix, home, xdg)
    if check(window is not None, "the installed quorvel opens the game's window"):
        icon = run("xprop", "-id", window, "_NET_WM_ICON").stdout
        check("Icon (64 x 64)" in icon, "the window carries the game's 64 x 64 icon")
        origin = window_origin(window)
        check(wait_for_text(origin, PRESS_START_LINE, TITLE_WAIT_S) is not None,
              "the title appears with its press-start line")
    quit_game(process, window)
    log = folder / "CORE" / "session.log"
    first_line = log.read_bytes().split(b"\r\n")[0] if log.exists() else b""
    # The engine's base is its working folder, a backslash separator and "\CORE\".
    check(first_line == b"ENGINE LOCAL BASE: " + bytes(folder) + b"\\\\CORE\\",
          "the session log is written in the user's folder (%r)" % first_line)
    check(not (data / "CORE" / "session.log").exists(), "nothing is written to the installed data")
    check(links_to_data(folder, data), "the content of the user's folder links to the data")


def second_start(prefix, home, xdg, folder, data):
    user_crc = folder / "CORE" / "user.crc"
    user_crc.write_bytes(USER_CRC)
    # A file of the player's own in place of a link to the data.
    readme = folder / "README.md"
    readme.unlink()
    readme.write_text("my notes\n")
    (folder / "CORE" / "session.log").unlink()
    process, window = start(prefix, home, xdg)
    if check(window is not None, "the second start opens the game's window"):
        title = wait_for_text(window_origin(window), PRESS_START_LINE, DIRECT_TITLE_WAIT_S)
        check(title is not None, "user.crc is read: its APPENTRY 1000 opens on the title")
    quit_game(process, window)
    check(user_crc.is_file() and not user_crc.is_symlink()
          and user_crc.read_bytes() == USER_CRC, "the user.crc placed there is kept as it was")
    check((folder / "CORE" / "session.log").exists(),
          "the second start writes its session log there")
    check(not readme.is_symlink() and readme.read_text() == "my notes\n",
          "a file the player put in place of a link is kept")
    check(links_to_data(folder, data, own={"README.md"}),
          "the folder is reused with its links to the data")


def main():
    cmake, build = sys.argv[1], sys.argv[2]
    base = pathlib.Path(tempfile.mkdtemp(prefix="quorvel_install_"))
    try:
        prefix, home, xdg = base / "prefix", base / "home", base / "xdg"
        home.mkdir()
        if check_install(cmake, build, prefix):
            folder, data = xdg / "quorvel", prefix / "share" / "games" / "quorvel"
            first_start(prefix, home, xdg, folder, data)
            if (folder / "CORE").is_dir():
                second_start(prefix, home, xdg, folder, data)
            check(not (home / ".local").exists(),
                  "nothing is made under HOME when XDG_DATA_HOME is set")
    finally:
        shutil.rmtree(base, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
