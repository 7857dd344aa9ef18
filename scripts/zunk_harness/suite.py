"""The options and base classes of the test scripts.

A script of tests of the game:

    from zunk_harness import suite

    class WindowTest(suite.DesktopTest):
        def test_something(self):
            with self.game() as game:
                ...

    if __name__ == "__main__":
        suite.main()

run as `python3 test_x.py --zunk PATH/zunk --frames PATH/frames
[--app-id ID] [unittest args]`. A script with other options parses them
itself and hands run() an options object of its own.
"""

import argparse
import os
import signal
import sys
import unittest
from typing import NamedTuple, Optional

from .desktop import Desktop
from .game import Game
from .launch import Contents
from .processes import wait_until


class Options(NamedTuple):
    zunk: str  # the game's executable
    frame_folder: str  # the folder with the frame files (rules.FRAME_NAMES)
    app_id: Optional[str] = None  # the application id the program names itself by


def parse(argv=None):
    """The game's options from the command line, and the rest of it."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--zunk", required=True, help="the game's executable")
    parser.add_argument("--frames", dest="frame_folder", required=True, help="folder with b1.jpg..d4.jpg")
    parser.add_argument("--app-id", help="the application id the program names itself by")
    args, rest = parser.parse_known_args(argv)
    return Options(os.path.abspath(args.zunk), os.path.abspath(args.frame_folder), args.app_id), rest


class ProgramTest(unittest.TestCase):
    """A test of the program that options (set by run()) name."""

    options = None


class SessionTest(ProgramTest):
    """Shares one display server, of the session.Session class SESSION,
    among the tests of a script."""

    SESSION = None
    session = None

    @classmethod
    def setUpClass(cls):
        cls.session = cls.SESSION().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def assert_ends_with_zero(self, run, what, timeout=5):
        """The program of run (launch.Run) ends within timeout with code 0."""
        code = run.wait_exit(timeout)
        self.assertEqual(code, 0, "%s: %s did not end with code 0 (%s); output:\n%s"
                         % (what, os.path.basename(run.executable),
                            "still running" if code is None else code, run.output()))


class DesktopTest(SessionTest):
    """Shares one X desktop among the tests of a script."""

    SESSION = Desktop
    desktop = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.desktop = cls.session

    def game(self, executable=None, missing=(), broken=(), ignored_signals=()):
        """A run of the game (or executable) in a folder with the frame
        files less missing, and broken ones that are no pictures."""
        return Game(self.desktop, [executable or self.options.zunk],
                    Contents(self.options.frame_folder, missing=missing, broken=broken),
                    ignored_signals=ignored_signals)

    def hint_below_pointer(self, game, before):
        """Waits for the hint windows that open where the pointer rests
        (game.hint_windows(before)) and checks that the first is just below
        the pointer. Returns them and the pointer's place."""
        hints = wait_until(lambda: game.hint_windows(before), 3)
        self.assertTrue(hints, "no hint window appeared where the pointer rests")
        y = hints[0][1][1]
        px, py = self.desktop.pointer()
        self.assertTrue(py < y <= py + 40,
                        "hint top at y=%d, pointer at y=%d: not just below it" % (y, py))
        return hints, (px, py)


def run(options, argv):
    """Runs the tests of the __main__ module with options and the unittest
    arguments argv."""
    ProgramTest.options = options
    # Stopped from outside, a run ends as on Ctrl+C: every open game and
    # desktop is cleaned up on the way out.
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    unittest.main(module="__main__", argv=[sys.argv[0]] + list(argv), verbosity=2)


def main():
    run(*parse())
