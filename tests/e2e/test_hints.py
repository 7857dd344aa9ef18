"""Hints: a small window below the pointer after it rests on a hinted label."""

import time

from zunk_harness import suite
from zunk_harness.desktop import SCREEN_H, SCREEN_W
from zunk_harness.layout import HINT_POINT, OPEN_SKY
from zunk_harness.processes import wait_until


class HintTest(suite.DesktopTest):

    def test_hint_shows_below_the_pointer_on_the_score_label_and_goes_on_a_click(self):
        with self.game() as game:
            before = self.desktop.visible_toplevels()
            game.move(*HINT_POINT)
            hints, (px, py) = self.hint_below_pointer(game, before)
            self.assertEqual(len(hints), 1, "more than one hint window: %s" % hints)
            _, (x, y, w, h, _) = hints[0]
            self.assertTrue(0 <= x <= px and x + w <= SCREEN_W and y + h <= SCREEN_H,
                            "hint at %d,%d size %dx%d, pointer at %d,%d: not at the pointer "
                            "or not inside the screen" % (x, y, w, h, px, py))
            self.assertEqual(self.desktop.active_window(), game.wid,
                             "the hint took the focus from the game window")
            self.desktop.xdotool("click", "1")
            self.assertTrue(wait_until(lambda: not game.hint_windows(before), 2),
                            "the hint window stayed after a click")

    def test_no_hint_over_the_sky(self):
        with self.game() as game:
            before = self.desktop.visible_toplevels()
            game.move(*OPEN_SKY)
            time.sleep(1.5)
            self.assertFalse(game.hint_windows(before), "a hint window appeared over the sky")


if __name__ == "__main__":
    suite.main()
