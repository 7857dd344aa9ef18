"""The Windows program from its zip, as a player gets it: unpacked into a
fresh folder and started there (as a double-click does) under Wine, on a
private Xvfb with openbox, driven with real X input like the X11 suite.

Usage: python3 tests/windows/test_windows.py --zip dist/zunk-VERSION-windows-x64.zip [unittest args]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import zunk_e2e as e2e  # noqa: E402
from zunk_e2e import (BIRD_AREA, CLIENT_H, CLIENT_W, EXIT_BUTTON, PAUSE_BUTTON, SCORE_AREA,  # noqa: E402
                      wait_until)

WINE_RUN = os.path.join(ROOT, "scripts", "wine-run")
CLOCK_AREA = (316, 12, 65, 31)
SCORE_LABEL_POINT = (520, 18)
BIRD3, BIRD3_HUNTER_SPEED = 2, 6
EVERY_FRAME = tuple(e2e.Game.FRAMES)
# Wine keeps its prefix out of the desktops' private homes: made once.
WINEPREFIX = os.environ.get("WINEPREFIX") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "zunk-windows", "wineprefix")
UNPACKED = None  # the zip's folder, unpacked once
POST_CLOSE = None  # post_close.exe, built once


class WineGame(e2e.Game):
    """zunk.exe started under Wine in a folder that holds what the zip
    holds, less the frames a test leaves out. Wine's processes are not the
    game's own, so windows are found by their titles."""

    def __init__(self, desktop, exe_name="zunk.exe", **kwargs):
        super().__init__(desktop, executable=os.path.join(UNPACKED, exe_name), **kwargs)
        self.exe_name = exe_name

    def fill_workdir(self):
        for name in os.listdir(UNPACKED):
            if name in self.missing:
                continue
            source = os.path.join(UNPACKED, name)
            target = os.path.join(self.workdir, self.exe_name if name == "zunk.exe" else name)
            if os.path.isdir(source):
                shutil.copytree(source, target)
            else:
                shutil.copy(source, target)
        for name in self.broken:
            with open(os.path.join(self.workdir, name), "w") as f:
                f.write("this is not a picture\n")

    def command(self):
        return [WINE_RUN, self.exe_name]

    def _launch(self):
        self.desktop.env["WINEPREFIX"] = WINEPREFIX
        super()._launch()

    def _find_window(self):
        if self.proc.poll() is not None:
            raise AssertionError("zunk.exe ended with code %s before showing its window; output:\n%s"
                                 % (self.proc.returncode, self.output()))
        ids = self.desktop.search("--onlyvisible", "--name", "^%s$" % re.escape(self.TITLE))
        return ids[0] if ids else None

    def boxes(self, title):
        return self.desktop.search("--onlyvisible", "--name", "^%s$" % re.escape(title))

    def __exit__(self, *exc):
        super().__exit__(*exc)
        # Whatever the program left behind in Wine ends with it.
        subprocess.run([WINE_RUN, "wineserver", "-k"], env=dict(os.environ, WINEPREFIX=WINEPREFIX),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


class WindowsGameTest(e2e.DesktopTest):

    def game(self, **kwargs):
        return WineGame(self.desktop, **kwargs)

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
        done = subprocess.run([WINE_RUN, POST_CLOSE, title], env=game.desktop.env, capture_output=True,
                              timeout=60, check=False)
        self.assertEqual(done.returncode, 0, "no window titled %r to post WM_CLOSE to" % title)

    def press_ok(self, game, box):
        self.desktop.xdotool("windowactivate", "--sync", box)
        game.key("Return")

    def assert_ends_with_zero(self, game, what):
        code = game.wait_exit(15)
        self.assertEqual(code, 0, "%s: zunk.exe did not end with code 0 (%s); output:\n%s"
                         % (what, "still running" if code is None else code, game.output()))

    def test_window_title_and_client_area(self):
        with self.game() as game:
            _x, _y, w, h, _o = self.desktop.geometry(game.wid)
            self.assertEqual((w, h), (CLIENT_W, CLIENT_H))
            self.assertEqual(self.desktop.xdotool("getwindowname", game.wid), "ZUNK!!!")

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
            before = game.shot()
            game.click(60, 300)
            time.sleep(0.8)
            self.assertTrue(game.shot().same(before, SCORE_AREA), "a click on the empty sky scored")
            self.assertIsNotNone(game.shoot(BIRD3, BIRD3_HUNTER_SPEED),
                                 "three clicks on bird 3 did not change the score label")

    def test_hint_shows_after_half_a_second(self):
        with self.game() as game:
            before = self.desktop.visible_toplevels()
            game.move(*SCORE_LABEL_POINT)
            time.sleep(0.2)
            self.assertFalse(game.hint_windows(before), "the hint came before the pause")
            hints = wait_until(lambda: game.hint_windows(before), 3)
            self.assertTrue(hints, "no hint window appeared over the score label")
            _, (x, y, _w, _h, _o) = hints[0]
            px, py = self.desktop.pointer()
            self.assertTrue(py < y <= py + 40, "hint at y=%d, pointer at y=%d" % (y, py))

    def test_missing_frames_report_and_a_close_during_the_report(self):
        # The box's caption comes from the executable's name: "zunk.exe"
        # gives "zunk", "GAME.EXE" gives "Game".
        for exe, title in (("zunk.exe", "zunk"), ("GAME.EXE", "Game")):
            with self.subTest(exe), self.game(exe_name=exe, missing=EVERY_FRAME) as game:
                game.start()
                box = self.open_box(game, title)
                self.assertIn("Cannot open file b1.jpg.", self.box_text(box))
                if exe != "zunk.exe":
                    continue
                self.post_close(game, "ZUNK!!!")
                time.sleep(1.0)
                self.assertTrue(game.alive(), "the game ended under the open box")
                self.assertIn(box, game.boxes(title), "the error box went away unread")
                self.press_ok(game, box)
                self.assert_ends_with_zero(game, "close during the report")

    def test_exit_ends_with_code_0(self):
        with self.game() as game:
            game.start()
            time.sleep(0.5)
            game.press(EXIT_BUTTON)
            self.assert_ends_with_zero(game, "EXIT")

    def test_the_end_of_the_session_ends_with_code_0(self):
        with self.game() as game:
            game.start()
            time.sleep(0.5)
            subprocess.run([WINE_RUN, "wineboot", "--end-session"], env=game.desktop.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=False)
            self.assert_ends_with_zero(game, "end of the session")


class ZipTest(unittest.TestCase):
    """What the zip holds, and that the program needs only Windows' own DLLs."""

    WINDOWS_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll",
                    "advapi32.dll", "comdlg32.dll", "imm32.dll", "winmm.dll", "ws2_32.dll", "uxtheme.dll",
                    "dwmapi.dll", "d3d9.dll", "version.dll", "msvcrt.dll", "netapi32.dll", "userenv.dll", "mpr.dll",
                    "shlwapi.dll", "d3d11.dll", "dxgi.dll", "d2d1.dll", "dwrite.dll", "setupapi.dll",
                    "uiautomationcore.dll", "authz.dll", "comctl32.dll", "wtsapi32.dll", "crypt32.dll",
                    "bcrypt.dll", "secur32.dll", "winspool.drv", "opengl32.dll", "rpcrt4.dll", "shcore.dll"}

    def test_contents(self):
        names = set(os.listdir(UNPACKED))
        for expected in ["zunk.exe", "LICENSE.txt", "README.txt", "licenses"] + list(EVERY_FRAME):
            self.assertIn(expected, names)
        licences = " ".join(os.listdir(os.path.join(UNPACKED, "licenses"))).lower()
        for part in ("qt", "libjpeg-turbo", "zlib", "libpng", "freetype", "harfbuzz", "pcre2",
                     "double-conversion"):
            self.assertIn(part, licences, "no licence of %s in the zip" % part)

    def test_imports_only_windows_dlls(self):
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", os.path.join(UNPACKED, "zunk.exe")],
                              capture_output=True, text=True, check=True).stdout
        dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
        self.assertTrue(dlls, "no imports found")
        # api-ms-win-* are names of Windows' own API sets.
        others = {d for d in dlls - self.WINDOWS_DLLS if not d.startswith("api-ms-win-")}
        self.assertFalse(others, "imports beyond Windows' own DLLs")
        with open(os.path.join(UNPACKED, "zunk.exe"), "rb") as exe:
            resources = exe.read().decode("utf-16-le", errors="ignore")
        self.assertIn("FileVersion", resources, "no version resource")


def main():
    global UNPACKED, POST_CLOSE
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True, help="dist/zunk-VERSION-windows-x64.zip")
    args, rest = parser.parse_known_args()
    folder = tempfile.mkdtemp(prefix="zunk-windows-")
    try:
        with zipfile.ZipFile(args.zip) as z:
            z.extractall(folder)
        (top,) = os.listdir(folder)
        POST_CLOSE = os.path.join(folder, "post_close.exe")
        subprocess.run(["x86_64-w64-mingw32-gcc", "-municode", "-O2", "-o", POST_CLOSE,
                        os.path.join(ROOT, "tests", "windows", "post_close.c")], check=True)
        UNPACKED = os.path.join(folder, top)
        e2e.ARGS = argparse.Namespace(zunk=os.path.join(UNPACKED, "zunk.exe"), frames=UNPACKED, app_id=None)
        signal.signal(signal.SIGTERM, signal.default_int_handler)
        unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
