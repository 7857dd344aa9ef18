"""A whole game, left to run out."""

import time

from zunk_harness import suite
from zunk_harness.layout import BIRD_AREA, CLIENT_W, VERDICT_CORNER
from zunk_harness.processes import wait_until
from zunk_harness.rules import CLOCK_TICK_MS, GAME_SECONDS

VERDICT_LEFT, VERDICT_TOP = VERDICT_CORNER
VERDICT_AREA = (VERDICT_LEFT - 4, VERDICT_TOP - 4, CLIENT_W - VERDICT_LEFT + 4, 40)
# The game's length in seconds, and the time a busy machine may add to it.
GAME_LENGTH = GAME_SECONDS * CLOCK_TICK_MS / 1000
LATE = 40


def dark_columns(shot, rect):
    """Columns of rect holding text-black pixels, and how many such pixels."""
    columns, count = set(), 0
    for x, _y, r, g, b in shot.pixels(rect):
        if max(r, g, b) < 40:
            columns.add(x)
            count += 1
    return columns, count


class FullGameTest(suite.DesktopTest):

    def test_game_ends_with_the_verdict_and_the_level_choice(self):
        with self.game() as game:
            _, idle_dark = dark_columns(game.shot(), VERDICT_AREA)
            game.start()
            time.sleep(2)
            self.assertFalse(game.radio_shown(game.shot()), "the level choice shows during a game")
            # A busy machine only makes the clock's ticks late.
            self.assertTrue(wait_until(lambda: game.radio_shown(game.shot()), GAME_LENGTH + LATE, 1.0),
                            "the level choice did not come back within %d s of START" % (GAME_LENGTH + LATE))
            time.sleep(0.5)
            final = game.shot()
            time.sleep(0.6)
            self.assertTrue(game.shot().same(final, BIRD_AREA),
                            "the birds still fly after the end of the game")
            columns, dark = dark_columns(final, VERDICT_AREA)
            self.assertGreater(dark, idle_dark + 500,
                               "no verdict text at %d,%d" % (VERDICT_LEFT, VERDICT_TOP))
            self.assertLessEqual(min(columns), VERDICT_LEFT + 20,
                                 "the verdict does not start at x=%d" % VERDICT_LEFT)
            span = max(columns) - min(columns)
            self.assertGreaterEqual(span, 300, "the verdict spans only %d px" % span)


if __name__ == "__main__":
    suite.main()
