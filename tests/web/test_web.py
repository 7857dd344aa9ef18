"""The game's web page in headless Chromium, served as a static host
serves it, with trusted input through the DevTools protocol: it loads under
its own policy, shows the window at its size with the keyboard on it, plays
as on the desktop, and says so when the game has ended.

Run as `python3 test_web.py --page dist/zunk-VERSION-web [unittest args]`,
with the harness (scripts/) on PYTHONPATH."""

import argparse
import os
import time

from zunk_harness import suite
from zunk_harness.browser import Browser, PageServer
from zunk_harness.layout import (CLIENT_H, CLIENT_W, CLOCK_AREA, EXIT_BUTTON, HINT_POINT,
                                 PAUSE_BUTTON, SKY_POINT, center)
from zunk_harness.player import assert_sky_shot_misses

BIRD3, BIRD3_HUNTER_SPEED = 2, 6
STARTED = "document.querySelector('#game canvas') !== null && document.getElementById('status').hidden"


class PageTest(suite.SessionTest):
    SESSION = Browser

    def setUp(self):
        self.server = PageServer(self.options.page).__enter__()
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

    def test_the_page_shows_the_window_at_its_size_with_the_keyboard_on_it(self):
        self.assertEqual(self.page.evaluate("document.title"), "ZUNK!!!")
        x, y, w, h = self.page.canvas_rect()
        self.assertEqual((w, h), (CLIENT_W, CLIENT_H), "the game's canvas is not the client area")
        self.assertEqual(self.page.evaluate("document.activeElement.tagName"), "CANVAS",
                         "the keyboard is not on the game")
        # The window fills the canvas unframed: its background reaches the
        # corners, where a frame would draw its border.
        shot = self.page.shot()
        corners = [next(shot.pixels((cx, cy, 1, 1)))[2:] for cx, cy in
                   ((0, 0), (CLIENT_W - 1, 0), (0, CLIENT_H - 1), (CLIENT_W - 1, CLIENT_H - 1))]
        for colour in corners:
            self.assertNotEqual(colour, (255, 255, 255), "a corner of the canvas is blank")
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
        self.assertIsNotNone(self.page.shoot(BIRD3, BIRD3_HUNTER_SPEED),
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the page's folder (make web)")
    args, rest = parser.parse_known_args()
    suite.run(argparse.Namespace(page=os.path.abspath(args.page)), rest)


if __name__ == "__main__":
    main()
