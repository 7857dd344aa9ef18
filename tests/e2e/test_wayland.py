"""The real program on Wayland, natively (Qt's wayland platform), on a
private headless sway: the window at its size, a game started with Return,
the clock, a shot and EXIT; a hint and an error box, after which the pointer
is still the crosshair.

The game runs as sway's unprivileged user (wayland_session.py) in a folder
that user owns, with copies of the game and its frame files. Everything the
test sees comes from the compositor: the window tree from swaymsg, pixels from
grim, keys from wtype, clicks from a virtual pointer (wayland_pointer.py).
"""

import atexit
import os
import re
import shutil
import subprocess
import time
import unittest

import zunk_e2e as e2e
from wayland_pointer import VirtualPointer
from wayland_session import (OUTPUT_H, OUTPUT_W, PpmShot, Sway, as_user, give,
                             sanitizer_env, spawn, stop_group)
from zunk_e2e import (BIRD_SIZE, BIRD_TOPS, CLIENT_H, CLIENT_W, EXIT_BUTTON, SCORE_AREA,
                      SKY_POINT, START_BUTTON, center, wait_until)

TITLE = e2e.Game.TITLE
CLOCK_AREA = (316, 12, 65, 31)  # the countdown label
BIRD3, BIRD3_HUNTER_SPEED = 2, 6


def _place(view):
    return [view[field] for field in ("type", "rect", "window_rect", "geometry")]


def _around(box):
    return box if box and box[0] <= -5 and box[1] <= -5 and box[2] >= 5 and box[3] >= 5 else None


class WaylandGame:
    """One run of the game on the compositor, in a folder of the user's with
    the executable and the frame files."""

    def __init__(self, sway, missing=()):
        self.sway, self.missing = sway, missing
        self.proc = self.log = self.pointer = self.workdir = None

    def __enter__(self):
        try:
            self._launch()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _launch(self):
        atexit.register(self.__exit__, None, None, None)
        self.workdir = os.path.join(self.sway.home, "game")
        os.mkdir(self.workdir)
        for name in e2e.Game.FRAMES:
            if name not in self.missing:
                self.restore(name)
        self.executable = os.path.join(self.workdir, os.path.basename(e2e.ARGS.zunk))
        shutil.copy(e2e.ARGS.zunk, self.executable)
        give(self.workdir)
        give(self.executable)
        env = dict(self.sway.base_env, WAYLAND_DISPLAY=self.sway.env["WAYLAND_DISPLAY"],
                   QT_QPA_PLATFORM="wayland", **sanitizer_env(self.workdir))
        self.log = open(os.path.join(self.sway.home, "game.log"), "w+")
        self.proc = spawn(as_user(env) + [self.executable], self.workdir, self.log)
        if not wait_until(self._find_view, 30, 0.2):
            raise AssertionError("no window titled %r appeared within 30 s; program output "
                                 "(is qt6-wayland installed?):\n%s" % (TITLE, self.output()))
        # As with wtype's keyboards, the game takes up a new pointer device a
        # moment after it appears; by the end of settle() it has.
        self.pointer = VirtualPointer(self.sway.display, OUTPUT_W, OUTPUT_H)
        # sway frames, centres and floats a new window in steps: the place
        # counts once it held while the picture settled.
        for _ in range(5):
            self.view = self._find_view()
            self.origin = (self.view["rect"]["x"] + self.view["window_rect"]["x"],
                           self.view["rect"]["y"] + self.view["window_rect"]["y"])
            self.move(*SKY_POINT)  # where no hint shows
            self.settle()
            if _place(self._find_view()) == _place(self.view):
                return
        raise AssertionError("sway kept moving the window: %s" % self.view)

    def __exit__(self, *exc):
        if self.pointer:
            self.pointer.close()
            self.pointer = None
        stop_group(self.proc)
        if self.log:
            self.log.close()
            self.log = None
        if self.workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)
            self.workdir = None

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()[-4000:]

    def restore(self, name):
        copy = os.path.join(self.workdir, name)
        shutil.copy(os.path.join(e2e.ARGS.frames, name), copy)
        give(copy)

    def _find_view(self):
        if self.proc.poll() is not None:
            raise AssertionError("zunk ended with code %s before showing its window; output:\n%s"
                                 % (self.proc.returncode, self.output()))
        for view in self.sway.views():
            if view.get("name") == TITLE and view["window_rect"]["width"] > 0:
                return view
        return None

    def settle(self, timeout=10):
        e2e.settle(self.shot, timeout)

    def shot(self):
        x, y = self.origin
        return PpmShot(self.sway.run(["grim", "-t", "ppm", "-g", "%d,%d %dx%d"
                                      % (x, y, CLIENT_W, CLIENT_H), "-"], binary=True))

    def pointer_look(self, x, y):
        """Where the pointer's picture covers the window at client point x, y:
        the bounding box, relative to the hot spot, of what changes when the
        pointer moves there from a little to the right. (sway draws the
        pointer into every picture grim takes.) The game sets the pointer's
        look as it moves in."""
        ox, oy = self.origin
        area = ["grim", "-t", "ppm", "-g", "%d,%d 64x64" % (ox + x - 32, oy + y - 32), "-"]
        self.move(x + 80, y)
        time.sleep(0.2)
        plain = PpmShot(self.sway.run(area, binary=True))
        self.move(x, y)
        points = wait_until(lambda: PpmShot(self.sway.run(area, binary=True))
                            .changes(plain, (0, 0, 64, 64)), 1)
        if not points:
            return None
        xs, ys = [p[0] - 32 for p in points], [p[1] - 32 for p in points]
        return min(xs), min(ys), max(xs), max(ys)

    def assert_crosshair(self, test, x, y, message):
        """A crosshair's picture spreads around its hot spot on every side;
        an arrow's starts at its tip."""
        look = self.pointer_look(x, y)
        test.assertTrue(_around(look), "%s: the pointer covers %s around its hot spot"
                        % (message, look))

    def key(self, name):
        self.sway.msg('[title="^%s$"] focus' % re.escape(TITLE))
        # Each wtype run brings a new virtual keyboard: the game must see it
        # before the key, or the key is lost.
        self.sway.run(["wtype", "-s", "700", "-k", name])

    def move(self, x, y):
        self.pointer.move(self.origin[0] + x, self.origin[1] + y)

    def click(self, x, y):
        self.pointer.click(self.origin[0] + x, self.origin[1] + y)

    def bird_left(self, shot, bird):
        """Column of the bill's tip of a flying bird, as on X11."""
        points = e2e.Game.bills(shot, (0, BIRD_TOPS[bird], CLIENT_W, BIRD_SIZE[1]))
        return min(p[0] for p in points) if points else None

    def shoot(self, bird, speed, attempts=3):
        """Clicks the middle of a flying bird until the score changes; returns
        the bird's column at the click that scored, or None."""
        for _ in range(attempts):
            before = self.shot()
            left = self.bird_left(before, bird)
            if left is None:
                continue
            self.click(max(left + BIRD_SIZE[0] // 2 - 3 - speed, 0),
                       BIRD_TOPS[bird] + BIRD_SIZE[1] // 2)
            if wait_until(lambda: not self.shot().same(before, SCORE_AREA), 2):
                return left
        return None

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None


class WaylandTest(unittest.TestCase):

    sway = None

    @classmethod
    def setUpClass(cls):
        cls.sway = Sway().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.sway.__exit__(None, None, None)

    def test_window_shows_at_its_client_size(self):
        with WaylandGame(self.sway) as game:
            view = game.view
            self.assertEqual(view["shell"], "xdg_shell", "the game is not a native Wayland client")
            self.assertEqual(view["type"], "floating_con")
            # geometry: the size the game asked for when it showed its window;
            # window_rect: the content area sway gives it inside the frame.
            for field in ("geometry", "window_rect"):
                size = view[field]["width"], view[field]["height"]
                self.assertEqual(size, (CLIENT_W, CLIENT_H), "the window's %s is %dx%d"
                                 % (field, *size))

    def test_a_hint_shows_and_the_pointer_keeps_its_crosshair(self):
        with WaylandGame(self.sway) as game:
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
        with WaylandGame(self.sway, missing=("b1.jpg",)) as game:
            title = e2e.application_title(game.executable)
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
            self.sway.msg('[title="^%s$"] focus' % re.escape(title))
            self.sway.run(["wtype", "-s", "700", "-k", "Return"])
            self.assertTrue(wait_until(lambda: not [v for v in self.sway.views()
                                                    if v["name"] == title], 3),
                            "the error box did not close on Return")
            shot = game.shot()
            time.sleep(0.5)
            self.assertFalse(game.shot().same(shot, e2e.BIRD_AREA),
                             "the birds stopped after the error box was closed")
            game.move(*SKY_POINT)
            game.assert_crosshair(self, *SKY_POINT, "over the sky after the error box")

    def test_return_starts_the_clock_a_click_scores_and_exit_ends_with_0(self):
        with WaylandGame(self.sway) as game:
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
            # No bird is near the left edge yet.
            before = game.shot()
            game.click(60, 300)
            time.sleep(0.8)
            self.assertTrue(game.shot().same(before, SCORE_AREA),
                            "a click on the empty sky changed the score")
            self.assertIsNotNone(game.shoot(BIRD3, BIRD3_HUNTER_SPEED),
                                 "three clicks on bird 3 did not change the score label")

            game.click(*center(EXIT_BUTTON))
            code = game.wait_exit()
            self.assertIsNotNone(code, "zunk still runs 10 s after a click on EXIT")
            self.assertEqual(code, 0, "exit code after EXIT; output:\n" + game.output())

    def test_a_close_while_an_error_box_is_open_ends_the_game_once_the_box_is_closed(self):
        # Without frame files every flight step fails and a new box follows
        # each OK. The compositor's close (sway's kill sends the toplevel's
        # close) made while a box is open ends the game after that box.
        with WaylandGame(self.sway) as game:
            for name in e2e.Game.FRAMES:
                os.remove(os.path.join(game.workdir, name))
            game.key("Return")
            title = e2e.application_title(e2e.ARGS.zunk)

            def boxes():
                return [v for v in self.sway.views() if v.get("name") == title]
            self.assertTrue(wait_until(boxes, 5), "no error box; output:\n" + game.output())
            self.sway.msg('[title="^%s$"] kill' % re.escape(TITLE))
            time.sleep(0.5)
            self.assertIsNone(game.proc.poll(), "the game ended under the open error box")
            self.assertEqual(len(boxes()), 1, "the error box went away unread")
            self.sway.msg('[title="^%s$"] focus' % re.escape(title))
            self.sway.run(["wtype", "-s", "700", "-k", "Return"])
            code = game.wait_exit(5)
            self.assertEqual(code, 0, "exit code after the box (None: still running); output:\n"
                             + game.output())


if __name__ == "__main__":
    e2e.main()
