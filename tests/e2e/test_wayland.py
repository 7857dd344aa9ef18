"""The real program on Wayland, natively (Qt's wayland platform), on a
private headless sway: the window at its size, a game started with Return,
the clock, a shot and EXIT; a hint and an error box, after which the pointer
is still the crosshair.

The game runs as sway's unprivileged user (zunk_harness.sway) in a folder
that user owns, with copies of the game and its frame files. Everything the
test sees comes from the compositor: the window tree from swaymsg, pixels
from grim, keys from wtype, clicks from a virtual pointer
(zunk_harness.wayland_pointer).
"""

import os
import re
import time

from zunk_harness import suite
from zunk_harness.game import application_title
from zunk_harness.layout import (BIRD_AREA, CLIENT_H, CLIENT_W, CLOCK_AREA, EXIT_BUTTON, SKY_POINT,
                                 START_BUTTON, TITLE, center)
from zunk_harness.player import assert_sky_shot_misses
from zunk_harness.processes import wait_until
from zunk_harness.rules import BIRD3, FRAME_NAMES
from zunk_harness.sway import Sway
from zunk_harness.wayland_game import WaylandGame


class WaylandTest(suite.SessionTest):

    SESSION = Sway

    @property
    def sway(self):
        return self.session

    def game(self, missing=()):
        return WaylandGame(self.sway, self.options.zunk, self.options.frame_folder, missing)

    def test_window_shows_at_its_client_size(self):
        with self.game() as game:
            view = game.view
            self.assertEqual(view["shell"], "xdg_shell", "the game is not a native Wayland client")
            # The compositor finds the menu entry, and with it the icon, by the app id.
            self.assertIsNotNone(self.options.app_id, "run with --app-id")
            self.assertEqual(view["app_id"], self.options.app_id)
            self.assertEqual(view["type"], "floating_con")
            # geometry: the size the game asked for when it showed its window;
            # window_rect: the content area sway gives it inside the frame.
            for field in ("geometry", "window_rect"):
                size = view[field]["width"], view[field]["height"]
                self.assertEqual(size, (CLIENT_W, CLIENT_H), "the window's %s is %dx%d"
                                 % (field, *size))

    def test_a_hint_shows_and_the_pointer_keeps_its_crosshair(self):
        with self.game() as game:
            game.assert_crosshair(self, *SKY_POINT, "over the sky at the start")
            before = game.shot()
            game.move(*center(CLOCK_AREA))
            # The hint opens just below the pointer after half a second.
            below = (CLOCK_AREA[0], CLOCK_AREA[1] + CLOCK_AREA[3], 200, 40)
            self.assertTrue(wait_until(lambda: not game.shot().same(before, below), 3),
                            "no hint showed below the pointer on the countdown label")
            game.move(*SKY_POINT)
            game.assert_crosshair(self, *SKY_POINT, "over the sky after a hint")

    def test_an_error_box_is_modal_and_the_game_goes_on_after_it(self):
        with self.game(missing=("b1.jpg",)) as game:
            title = application_title(game.executable)
            # Started with the mouse: when wtype's keyboard goes, the seat has
            # none left and the game's window is no longer the active one.
            game.click(*center(START_BUTTON))
            boxes = wait_until(lambda: [v for v in self.sway.views() if v["name"] == title], 5)
            self.assertTrue(boxes, "no window titled %r appeared; program output:\n%s"
                            % (title, game.output()))
            game.click(*center(EXIT_BUTTON))
            time.sleep(0.5)
            self.assertIsNone(game.proc.poll(), "EXIT worked behind the modal error box")
            game.restore("b1.jpg")
            game.key("Return", title)
            self.assertTrue(wait_until(lambda: not [v for v in self.sway.views()
                                                    if v["name"] == title], 3),
                            "the error box did not close on Return")
            shot = game.shot()
            time.sleep(0.5)
            self.assertFalse(game.shot().same(shot, BIRD_AREA),
                             "the birds stopped after the error box was closed")
            game.move(*SKY_POINT)
            game.assert_crosshair(self, *SKY_POINT, "over the sky after the error box")

    def test_return_starts_the_clock_a_click_scores_and_exit_ends_with_0(self):
        with self.game() as game:
            idle = game.shot()
            game.key("Return")
            # The countdown label is rewritten once a second: 0:00 until the
            # first tick, then 0:59, 0:58 ...
            pictures, last = [idle], idle
            deadline = time.monotonic() + 4.0
            while time.monotonic() < deadline and len(pictures) < 3:
                now = game.shot()
                if not now.same(last, CLOCK_AREA):
                    pictures.append(now)
                    last = now
                time.sleep(0.1)
            self.assertGreaterEqual(len(pictures), 3,
                                    "the countdown changed %d times within 4 s of Return"
                                    % (len(pictures) - 1))
            self.assertFalse(pictures[2].same(idle, CLOCK_AREA),
                             "the countdown went back to its first text")
            assert_sky_shot_misses(self, game)
            self.assertIsNotNone(game.shoot(BIRD3),
                                 "three clicks on bird 3 did not change the score label")

            game.click(*center(EXIT_BUTTON))
            code = game.wait_exit()
            self.assertIsNotNone(code, "zunk still runs 10 s after a click on EXIT")
            self.assertEqual(code, 0, "exit code after EXIT; output:\n" + game.output())

    def test_a_close_while_an_error_box_is_open_ends_the_game_once_the_box_is_closed(self):
        # Without frame files every flight step fails and a new box follows
        # each OK. The compositor's close (sway's kill sends the toplevel's
        # close) made while a box is open ends the game after that box.
        with self.game() as game:
            for name in FRAME_NAMES:
                os.remove(os.path.join(game.workdir, name))
            game.key("Return")
            title = application_title(self.options.zunk)

            def boxes():
                return [v for v in self.sway.views() if v.get("name") == title]
            self.assertTrue(wait_until(boxes, 5), "no error box; output:\n" + game.output())
            self.sway.msg('[title="^%s$"] kill' % re.escape(TITLE))
            time.sleep(0.5)
            self.assertIsNone(game.proc.poll(), "the game ended under the open error box")
            self.assertEqual(len(boxes()), 1, "the error box went away unread")
            game.key("Return", title)
            code = game.wait_exit(5)
            self.assertEqual(code, 0, "exit code after the box (None: still running); output:\n"
                             + game.output())


if __name__ == "__main__":
    suite.main()
