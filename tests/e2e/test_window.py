"""The window on the desktop, starting a game from the keyboard, and the two
ways to end the program."""

import os
import time

from zunk_harness import suite
from zunk_harness.layout import (BIRD_AREA, BIRD_SIZE, BIRD_TOPS, CLIENT_H, CLIENT_W, EXIT_BUTTON, POSITION,
                                 RADIO_HUNTER, TITLE)
from zunk_harness.pictures import dominant
from zunk_harness.player import assert_speeds
from zunk_harness.rules import HUNTER_SPEEDS


class WindowTest(suite.DesktopTest):

    def test_window_title_place_and_size(self):
        with self.game() as game:
            d = self.desktop
            self.assertEqual(d.prop(game.wid, "_NET_WM_NAME"), '"%s"' % TITLE,
                             "window title (_NET_WM_NAME)")
            self.assertEqual(d.prop(game.wid, "WM_NAME"), '"%s"' % TITLE, "window title (WM_NAME)")
            x, y, w, h, _ = d.geometry(game.wid)
            self.assertEqual((w, h), (CLIENT_W, CLIENT_H), "client area size")
            extents = d.prop(game.wid, "_NET_FRAME_EXTENTS")
            self.assertIsNotNone(extents, "the window manager reports no frame extents")
            left, _right, top, _bottom = (int(v) for v in extents.split(","))
            self.assertEqual((x - left, y - top), POSITION,
                             "outer top-left of the frame (client at %d,%d, frame %s)"
                             % (x, y, extents))
            # Desktops group the window and find its menu entry by the class,
            # the application id; the instance is the executable's name.
            self.assertIsNotNone(self.options.app_id, "run with --app-id")
            self.assertEqual(d.prop(game.wid, "WM_CLASS"),
                             '"%s", "%s"' % (os.path.basename(game.executable), self.options.app_id),
                             "WM_CLASS (instance, class)")
            actions = d.prop(game.wid, "_NET_WM_ALLOWED_ACTIONS") or ""
            for action in ("RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "MINIMIZE", "CLOSE"):
                self.assertIn("_NET_WM_ACTION_" + action, actions,
                              "the window manager does not offer %s" % action)

    def test_return_starts_the_birds_flapping_at_hunter_speeds(self):
        with self.game() as game:
            idle = game.shot()
            time.sleep(0.6)
            self.assertTrue(game.shot().same(idle, BIRD_AREA),
                            "the birds moved before the game was started")
            game.start()
            time.sleep(0.5)
            first = game.lefts(game.shot())
            time.sleep(1.0)
            assert_speeds(self, [first, game.lefts(game.shot())], HUNTER_SPEEDS)
            # Bird 1 seen from its bill on: the same picture unless it flaps.
            pictures = set()
            for _ in range(6):
                shot = game.shot()
                left = game.bird_left(shot, 0)
                pictures.add(b"".join(bytes(shot.row(left, y, 60))
                                      for y in range(BIRD_TOPS[0], BIRD_TOPS[0] + BIRD_SIZE[1])))
                time.sleep(0.13)
            self.assertGreater(len(pictures), 1, "bird 1 did not flap its wings")

    def test_level_choice_shows_at_start_with_hunter_in_grey(self):
        with self.game() as game:
            shot = game.shot()
            self.assertTrue(game.radio_shown(shot), "the level choice is not shown at start")
            colour, _ = dominant(shot, RADIO_HUNTER)
            self.assertEqual(colour, (128, 128, 128), "HUNTER's background colour")

    def test_exit_ends_a_running_game_with_code_0(self):
        with self.game() as game:
            game.start()
            time.sleep(0.5)
            game.press(EXIT_BUTTON)
            code = game.wait_exit()
            self.assertIsNotNone(code, "zunk still runs 10 s after a click on EXIT")
            self.assertEqual(code, 0, "exit code after EXIT")

    def test_close_box_ends_a_running_game_with_code_0(self):
        with self.game() as game:
            game.start()
            time.sleep(0.5)
            # openbox's Alt+F4 asks the window to close, as its close box does.
            game.key("alt+F4")
            code = game.wait_exit()
            self.assertIsNotNone(code, "zunk still runs 10 s after the window manager closed it")
            self.assertEqual(code, 0, "exit code after closing the window")


if __name__ == "__main__":
    suite.main()
