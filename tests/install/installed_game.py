#!/usr/bin/env python3
"""Installs the game into a temporary prefix, checks what a desktop reads of it, and plays it from there with the
source and build folders hidden.

installed_game.py BUILD_FOLDER SOURCE_FOLDER
"""
import json
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

APP_ID = "org.gravelo.Gravelo"
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
HOME = "BUILD HANDLE: Check"  # the first thing Home says
RACE = "Tutorial start"  # a first visit to Home leads on to the tutorial race
ERROR = re.compile(r"\S+ \S+ E ")


def fail(reason):
    sys.exit(f"installed game: {reason}")


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"{' '.join(map(str, command))} failed:\n{done.stdout}{done.stderr}")


def check_layout(prefix):
    programs = sorted(path.name for path in (prefix / "bin").iterdir())
    if programs != ["gravelo"]:
        fail(f"bin/ holds {programs}, not the game alone")
    links = [str(path) for path in prefix.rglob("*") if path.is_symlink()]
    if links:
        fail(f"links in the prefix may lead out of it: {links}")
    for size in ICON_SIZES:
        png = (prefix / f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png").read_bytes()
        if png[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", png[16:24]) != (size, size):
            fail(f"the {size}x{size} icon is not a PNG of that size")
    if "<svg" not in (prefix / f"share/icons/hicolor/scalable/apps/{APP_ID}.svg").read_text():
        fail("the scalable icon is not an SVG")

    desktop = prefix / f"share/applications/{APP_ID}.desktop"
    metainfo = prefix / f"share/metainfo/{APP_ID}.metainfo.xml"
    entry = dict(line.split("=", 1) for line in desktop.read_text().splitlines() if "=" in line)
    if entry.get("Icon") != APP_ID or entry.get("Exec") != f'"{prefix}/bin/gravelo"':
        fail(f"the menu entry names another icon or program: {entry}")
    if f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>' not in metainfo.read_text():
        fail("the metadata names another menu entry")
    run("desktop-file-validate", desktop)
    run("appstreamcli", "validate", "--no-net", metainfo)


# The source and build folders are covered by empty ones in a mount namespace of the game's own.
def hiding(folders):
    if subprocess.run(["unshare", "--mount", "--map-root-user", "true"], capture_output=True).returncode != 0:
        print("cannot hide the source and build folders here: the game plays from the prefix beside them")
        return []
    mounts = " && ".join(f'mount -t tmpfs hidden "${index + 1}"' for index in range(len(folders)))
    script = f'{mounts} && shift {len(folders)} && exec "$@"'
    return ["unshare", "--mount", "--map-root-user", "sh", "-c", script, "sh", *folders]


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            fail(f"{what} within {seconds} s")
        time.sleep(0.2)


def play(prefix, home, hidden):
    data = home / "data/gravelo"
    data.mkdir(parents=True)
    # A player past the policy and the name, so that no input is needed before the race.
    (data / "prefs.json").write_text(json.dumps({"ints": {"PolicyAccepted": 1}, "texts": {"UserName": "Ana"}}))
    log = data / "gravelo.log"
    environment = dict(os.environ, HOME=str(home), XDG_DATA_HOME=str(home / "data"), SDL_VIDEODRIVER="offscreen")
    errors = home / "stderr.txt"
    with errors.open("w") as stderr:
        game = subprocess.Popen([*hiding(hidden), prefix / "bin/gravelo", "--size", "640x360"], env=environment,
                                cwd=home, stderr=stderr)

    def text():
        return log.read_text() if log.exists() else ""

    try:
        wait_for(lambda: game.poll() is not None or RACE in text(), 120, "no race began")
        if game.poll() is None:
            time.sleep(3)  # a few seconds of the race drawn
            game.send_signal(signal.SIGTERM)  # which the game takes as the player's leaving
            game.wait(30)
    except subprocess.TimeoutExpired:
        fail("the game went on for 30 s after SIGTERM")
    finally:
        game.kill()
    if game.returncode != 0:
        fail(f"the game ended with {game.returncode}: {errors.read_text()}")
    if not 0 <= text().find(HOME) < text().find(RACE):
        fail("the race did not begin from Home")
    if logged := [line for line in text().splitlines() if ERROR.match(line)]:
        fail("errors in the log:\n" + "\n".join(logged))


def main(build, source):
    with tempfile.TemporaryDirectory() as temporary:
        prefix = Path(temporary) / "prefix"
        run("cmake", "--install", build, "--prefix", prefix, "--strip")
        check_layout(prefix)
        (Path(temporary) / "home").mkdir()
        play(prefix, Path(temporary) / "home", [build, source])


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
