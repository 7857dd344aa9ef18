"""What a player does and sees in a game, on any display: the birds'
columns, a shot at a bird, the level choice. A game driver mixes Player in
and gives shot(), click(x, y) and client_w."""

import time

from .layout import BIRD_SIZE, BIRD_TOPS, LEFT_SKY, RADIO_HUNTER, SCORE_AREA
from .pictures import dominant
from .processes import wait_until
from .rules import HUNTER_SPEEDS


def bills(shot, rect):
    """Client points of rect with the yellow of a duck's bill, a colour
    found nowhere else in the window."""
    return [(x, y) for x, y, r, _g, b in shot.pixels(rect) if r > 170 and r - b > 100]


class Player:

    def bird_left(self, shot, bird):
        """Column of the bill's tip of a flying bird (0..2) still at the
        height it had at the first START. The bill leads every flight frame
        at the same place, so this follows the bird's Left exactly."""
        points = bills(shot, (0, BIRD_TOPS[bird], self.client_w, BIRD_SIZE[1]))
        return min(p[0] for p in points) if points else None

    def lefts(self, shot):
        return [self.bird_left(shot, bird) for bird in range(3)]

    def shoot(self, bird, speed=None, attempts=3):
        """Clicks the middle of a flying bird, still at the height it had at
        the first START, until the score changes. Returns the bird's column
        at the click that scored, or None. speed is the bird's, by default
        its speed at START at HUNTER, the level checked at start."""
        if speed is None:
            speed = HUNTER_SPEEDS[bird]
        for _ in range(attempts):
            before = self.shot()
            left = self.bird_left(before, bird)
            if left is None:
                continue
            # Aim a step ahead of the middle: the bill is a few pixels in.
            self.click(max(left + BIRD_SIZE[0] // 2 - 3 - speed, 0),
                       BIRD_TOPS[bird] + BIRD_SIZE[1] // 2)
            if wait_until(lambda: not self.shot().same(before, SCORE_AREA), 2):
                return left
        return None

    @staticmethod
    def radio_shown(shot, rect=RADIO_HUNTER):
        # A radio button is one flat fill; the sky behind it never is.
        return dominant(shot, rect)[1] > 0.7


def assert_speeds(test, lefts, speeds):
    """Each bird covered its speed times the same number of flight steps
    between the two pictures whose bird columns lefts holds."""
    for shot in lefts:
        for bird, left in enumerate(shot):
            test.assertIsNotNone(left, "bird %d not seen flying (columns %s)" % (bird + 1, lefts))
    moved = [a - b for a, b in zip(lefts[0], lefts[1])]
    steps = round(sum(moved) / sum(speeds))
    test.assertGreaterEqual(steps, 6, "the birds moved only %s px in a second" % moved)
    for bird, (m, s) in enumerate(zip(moved, speeds)):
        test.assertLessEqual(abs(m - s * steps), 1,
                             "bird %d moved %d px over %d steps, expected %d px a step "
                             "(the three moved %s)" % (bird + 1, m, steps, s, moved))


def assert_sky_shot_misses(test, game):
    """A click on the empty sky near the left edge, where no bird is early
    in a game, leaves the score as it was."""
    before = game.shot()
    game.click(*LEFT_SKY)
    time.sleep(0.8)
    test.assertTrue(game.shot().same(before, SCORE_AREA), "a click on the empty sky changed the score")
    return before
