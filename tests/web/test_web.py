"""The game's web page in headless Chromium, served as a static host
serves it, with trusted input through the DevTools protocol: it loads under
its own policy, shows the window at its size with the keyboard on it, plays
as on the desktop, and says so when the game has ended.

Run as `python3 test_web.py --page dist/zunk-VERSION-web --frames
assets/frames [unittest args]`,
with the harness (scripts/) on PYTHONPATH."""

import argparse
import os
import shutil
import tempfile
import time

from zunk_harness import suite
from zunk_harness.browser import STARTED, Browser
from zunk_harness.layout import (BIRDS, CLIENT_H, CLIENT_W, CLOCK_AREA, EXIT_BUTTON, HINT_POINT,
                                 PAUSE_BUTTON, SKY_POINT, TITLE, center)
from zunk_harness.player import assert_sky_shot_misses
from zunk_harness.rules import BIRD3
from zunk_harness.webhost import PageServer


class PageCase(suite.SessionTest):
    """One Chromium for a class's tests, a fresh server and tab for each."""

    SESSION = Browser

    def folder(self):
        return self.options.page

    def setUp(self):
        self.server = PageServer(self.folder()).__enter__()
        self.addCleanup(self.server.__exit__, None, None, None)
        self.page = self.session.open(self.server.url)
        self.addCleanup(self.page.close)
        self.assertTrue(self.page.wait_for(STARTED, 90), "the game did not start in the page; its messages: %s"
                        % self.page.messages)
        self.page.attach_canvas()
        # The first frames: the window painted whole before anything is done.
        time.sleep(1.0)

    def assert_clean(self):
        """Nothing went wrong on the way: no error in the console, nothing
        the page's policy refused."""
        self.page.pump(0.3)
        self.assertEqual(self.page.errors(), [], "the console shows errors")
        self.assertEqual(self.page.violations, [], "the page's policy was violated")

    def assert_clock(self, running, seconds=1.4):
        before = self.page.shot(CLOCK_AREA)
        time.sleep(seconds)
        changed = not self.page.shot(CLOCK_AREA).same(before, CLOCK_AREA)
        self.assertEqual(changed, running, "the clock %s" % ("stood" if running else "moved"))


class PageTest(PageCase):

    def test_the_page_shows_the_window_at_its_size_with_the_keyboard_on_it(self):
        self.assertEqual(self.page.evaluate("document.title"), TITLE)
        x, y, w, h = self.page.canvas_rect()
        self.assertEqual((w, h), (CLIENT_W, CLIENT_H), "the game's canvas is not the client area")
        self.assertEqual(self.page.evaluate("document.activeElement.tagName"), "CANVAS",
                         "the keyboard is not on the game")
        # The window fills the canvas unframed: each bird is where the
        # window puts it in client coordinates, not below a title bar.
        lefts = self.page.lefts(self.page.shot())
        for bird, (left, rect) in enumerate(zip(lefts, BIRDS)):
            self.assertIsNotNone(left, "bird %d is not at its height" % (bird + 1))
            self.assertTrue(rect[0] <= left < rect[0] + rect[2], "bird %d is not at its place" % (bird + 1))
        self.assert_clean()

    def test_return_on_start_runs_the_clock_and_pause_stops_it(self):
        self.assert_clock(running=False)
        self.page.key("Return")
        self.assert_clock(running=True)
        self.page.click(*center(PAUSE_BUTTON))
        time.sleep(0.3)
        self.assert_clock(running=False)
        self.page.click(*center(PAUSE_BUTTON))
        self.assert_clock(running=True)
        self.assert_clean()

    def test_a_shot_on_a_bird_scores_and_one_on_the_sky_does_not(self):
        self.page.key("Return")
        time.sleep(0.5)
        assert_sky_shot_misses(self, self.page)
        self.assertIsNotNone(self.page.shoot(BIRD3),
                             "three shots at bird 3 did not change the score")
        self.assert_clean()

    def test_a_hint_shows_after_the_delay(self):
        self.page.move(*SKY_POINT)
        time.sleep(0.3)
        x, y = HINT_POINT
        below = (x - 10, y + 8, 200, 40)
        before = self.page.shot(below)
        self.page.move(x, y)
        time.sleep(0.15)
        self.assertTrue(self.page.shot(below).same(before, below), "the hint showed at once")
        time.sleep(1.2)
        self.assertTrue(self.page.shot(below).changes(before, below), "no hint showed below the pointer")
        self.assert_clean()

    def test_exit_ends_the_game_and_the_page_offers_to_play_again(self):
        self.page.click(*center(EXIT_BUTTON))
        self.assertTrue(self.page.wait_for("!document.getElementById('ended').hidden", 10),
                        "the page did not say that the game has ended")
        self.assertEqual(self.page.evaluate("document.getElementById('again').textContent"), "Play again")
        self.assertTrue(self.page.evaluate("document.getElementById('game').hidden"))
        self.page.evaluate("document.getElementById('again').click()")
        self.assertTrue(self.page.wait_for(STARTED, 90), "Play again did not start a new game")
        self.assert_clean()


class BrokenFramePageTest(PageCase):
    """The page with b1.jpg made unreadable inside the packed frames."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.broken = tempfile.mkdtemp(prefix="zunk-web-broken-")
        shutil.copytree(cls.options.page, cls.broken, dirs_exist_ok=True)
        with open(os.path.join(cls.options.frame_folder, "b1.jpg"), "rb") as f:
            frame = f.read()
        packed = os.path.join(cls.broken, "zunk.data")
        with open(packed, "rb") as f:
            data = f.read()
        at = data.index(frame)
        with open(packed, "wb") as f:
            f.write(data[:at] + bytes(len(frame)) + data[at + len(frame):])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.broken, ignore_errors=True)
        super().tearDownClass()

    def folder(self):
        return self.broken

    def test_a_broken_frame_is_reported_in_a_modal_box_and_again_at_the_next_step(self):
        middle = (CLIENT_W // 2 - 60, CLIENT_H // 2 - 40, 120, 80)
        before = self.page.shot(middle)
        self.page.key("Return")
        time.sleep(1.5)
        self.assertTrue(self.page.shot(middle).changes(before, middle), "no box in the middle of the window")
        # Modal: EXIT behind the box does nothing.
        self.page.click(*center(EXIT_BUTTON))
        time.sleep(1.0)
        self.assertFalse(self.page.evaluate("!document.getElementById('ended').hidden"),
                         "EXIT worked behind the modal error box")
        # Return closes it; the file is still bad, so the next step reports it again.
        self.page.key("Return")
        time.sleep(1.0)
        self.assertTrue(self.page.shot(middle).changes(before, middle), "the box did not come back")
        self.assert_clean()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the page's folder (make web)")
    parser.add_argument("--frames", required=True, help="the frame files the page packs")
    args, rest = parser.parse_known_args()
    suite.run(argparse.Namespace(page=os.path.abspath(args.page), frame_folder=os.path.abspath(args.frames)), rest)


if __name__ == "__main__":
    main()
