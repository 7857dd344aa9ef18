"""The Windows program from its zip, as a player gets it: unpacked into a
fresh folder and started there (as a double-click does) under Wine, on a
private Xvfb with openbox, driven with real X input like the X11 suite.

Usage: PYTHONPATH=scripts python3 tests/windows/test_windows.py \
           --zip dist/zunk-VERSION-windows-x64.zip [unittest args]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
from typing import NamedTuple

# Before the harness is imported: no __pycache__ beside the sources.
sys.dont_write_bytecode = True
from zunk_harness import suite, wine
from zunk_harness.layout import (BIRD_AREA, CLIENT_H, CLIENT_W, CLOCK_AREA, EXIT_BUTTON, HINT_POINT,
                                 PAUSE_BUTTON, TITLE)
from zunk_harness.player import assert_sky_shot_misses
from zunk_harness.paths import ROOT
from zunk_harness.processes import wait_until
from zunk_harness.rules import BIRD3, FRAME_NAMES


class Options(NamedTuple):
    unpacked: str  # the zip's folder, unpacked once
    post_close: str  # post_close.exe, built once


class WindowsGameTest(suite.DesktopTest):

    def game(self, **kwargs):
        return wine.WineGame(self.desktop, self.options.unpacked, **kwargs)

    def open_box(self, game, title):
        boxes = wait_until(lambda: game.boxes(title), 10)
        self.assertTrue(boxes, "no window titled %r appeared; output:\n%s" % (title, game.output()))
        return boxes[0]

    def box_text(self, box):
        """The text of a message box, as Ctrl+C copies it to the clipboard,
        which Wine shares with X."""
        self.desktop.xdotool("windowactivate", "--sync", box)
        self.desktop.xdotool("key", "ctrl+c")
        return wait_until(lambda: self.desktop.run(["xclip", "-o", "-selection", "clipboard"],
                                                   check=False), 5)

    def post_close(self, game, title):
        """WM_CLOSE to the window of that title, posted by a Windows program
        as the taskbar or another program does."""
        done = subprocess.run(wine.command(self.options.post_close, title), env=game.desktop.env,
                              capture_output=True, timeout=60, check=False)
        self.assertEqual(done.returncode, 0, "no window titled %r to post WM_CLOSE to" % title)

    def test_window_title_and_client_area(self):
        with self.game() as game:
            _x, _y, w, h, _o = self.desktop.geometry(game.wid)
            self.assertEqual((w, h), (CLIENT_W, CLIENT_H))
            self.assertEqual(self.desktop.xdotool("getwindowname", game.wid), TITLE)

    def test_return_starts_the_clock_and_pause_stops_it(self):
        with self.game() as game:
            before = game.shot()
            game.start()
            self.assertTrue(wait_until(lambda: not game.shot().same(before, CLOCK_AREA), 3),
                            "the clock did not change after Return on START")
            game.press(PAUSE_BUTTON)
            time.sleep(0.4)
            paused = game.shot()
            time.sleep(1.3)
            now = game.shot()
            self.assertTrue(now.same(paused, BIRD_AREA) and now.same(paused, CLOCK_AREA),
                            "the game went on during the pause")
            self.assertTrue(game.radio_shown(paused), "PAUSE did not show the level choice")
            game.press(PAUSE_BUTTON)
            time.sleep(0.4)
            resumed = game.shot()
            self.assertTrue(wait_until(lambda: not game.shot().same(resumed, BIRD_AREA), 2),
                            "the birds did not fly on after the second PAUSE")
            self.assertTrue(wait_until(lambda: not game.shot().same(resumed, CLOCK_AREA), 3),
                            "the clock did not go on after the second PAUSE")

    def test_a_click_on_a_bird_scores_and_on_the_sky_not(self):
        with self.game() as game:
            game.start()
            time.sleep(0.5)
            assert_sky_shot_misses(self, game)
            self.assertIsNotNone(game.shoot(BIRD3),
                                 "three clicks on bird 3 did not change the score label")

    def test_hint_shows_after_half_a_second(self):
        with self.game() as game:
            before = self.desktop.visible_toplevels()
            game.move(*HINT_POINT)
            time.sleep(0.2)
            self.assertFalse(game.hint_windows(before), "the hint came before the pause")
            self.hint_below_pointer(game, before)

    def test_missing_frames_report_and_a_close_during_the_report(self):
        # The box's caption comes from the executable's name: "zunk.exe"
        # gives "zunk", "GAME.EXE" gives "Game".
        for exe, title in (("zunk.exe", "zunk"), ("GAME.EXE", "Game")):
            with self.subTest(exe), self.game(exe_name=exe, missing=FRAME_NAMES) as game:
                game.start()
                box = self.open_box(game, title)
                self.assertIn("Cannot open file b1.jpg.", self.box_text(box))
                if exe != "zunk.exe":
                    continue
                self.post_close(game, TITLE)
                time.sleep(1.0)
                self.assertTrue(game.alive(), "the game ended under the open box")
                self.assertIn(box, game.boxes(title), "the error box went away unread")
                game.press_ok(box)
                self.assert_ends_with_zero(game, "close during the report", 15)

    def test_exit_ends_with_code_0(self):
        with self.game() as game:
            game.start()
            time.sleep(0.5)
            game.press(EXIT_BUTTON)
            self.assert_ends_with_zero(game, "EXIT", 15)

    def test_the_end_of_the_session_ends_with_code_0(self):
        with self.game() as game:
            game.start()
            time.sleep(0.5)
            subprocess.run(wine.command("wineboot", "--end-session"), env=game.desktop.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=False)
            self.assert_ends_with_zero(game, "end of the session", 15)


class ZipTest(suite.ProgramTest):
    """What the zip holds, and that the program needs only Windows' own DLLs."""

    WINDOWS_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll",
                    "advapi32.dll", "comdlg32.dll", "imm32.dll", "winmm.dll", "ws2_32.dll", "uxtheme.dll",
                    "dwmapi.dll", "d3d9.dll", "version.dll", "msvcrt.dll", "netapi32.dll", "userenv.dll", "mpr.dll",
                    "shlwapi.dll", "d3d11.dll", "dxgi.dll", "d2d1.dll", "dwrite.dll", "setupapi.dll",
                    "uiautomationcore.dll", "authz.dll", "comctl32.dll", "wtsapi32.dll", "crypt32.dll",
                    "bcrypt.dll", "secur32.dll", "winspool.drv", "opengl32.dll", "rpcrt4.dll", "shcore.dll"}

    def test_contents(self):
        names = set(os.listdir(self.options.unpacked))
        for expected in ["zunk.exe", "LICENSE.txt", "README.txt", "licenses"] + list(FRAME_NAMES):
            self.assertIn(expected, names)
        licences = " ".join(os.listdir(os.path.join(self.options.unpacked, "licenses"))).lower()
        for part in ("qt", "libjpeg-turbo", "zlib", "libpng", "freetype", "harfbuzz", "pcre2",
                     "double-conversion"):
            self.assertIn(part, licences, "no licence of %s in the zip" % part)

    def test_imports_only_windows_dlls(self):
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", os.path.join(self.options.unpacked, "zunk.exe")],
                              capture_output=True, text=True, timeout=60, check=True).stdout
        dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
        self.assertTrue(dlls, "no imports found")
        # api-ms-win-* are names of Windows' own API sets.
        others = {d for d in dlls - self.WINDOWS_DLLS if not d.startswith("api-ms-win-")}
        self.assertFalse(others, "imports beyond Windows' own DLLs")
        with open(os.path.join(self.options.unpacked, "zunk.exe"), "rb") as exe:
            resources = exe.read().decode("utf-16-le", errors="ignore")
        self.assertIn("FileVersion", resources, "no version resource")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True, help="dist/zunk-VERSION-windows-x64.zip")
    args, rest = parser.parse_known_args()
    with wine.unpacked(args.zip) as unpacked, tempfile.TemporaryDirectory(prefix="zunk-windows-") as tools:
        post_close = os.path.join(tools, "post_close.exe")
        subprocess.run(["x86_64-w64-mingw32-gcc", "-municode", "-O2", "-o", post_close,
                        os.path.join(ROOT, "tests", "windows", "post_close.c")], timeout=120, check=True)
        suite.run(Options(unpacked, post_close), rest)


if __name__ == "__main__":
    main()
