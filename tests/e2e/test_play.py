"""Playing with the mouse: shooting, pausing, choosing a level, and a
maximized window."""

import time

from zunk_harness import suite
from zunk_harness.layout import (BIRD_AREA, BIRD_SIZE, BIRD_TOPS, CLIENT_H, CLIENT_W, HIT_AREA,
                                 LEFT_SKY, PAUSE_BUTTON, RADIO_SNIPER, START_BUTTON)
from zunk_harness.player import assert_sky_shot_misses, assert_speeds, bills
from zunk_harness.processes import wait_until
from zunk_harness.rules import BIRD3, GROUND_MARGIN, REENTRY_FROM_RIGHT, SNIPER_SPEEDS


class PlayTest(suite.DesktopTest):

    def test_click_on_a_flying_bird_scores_and_it_falls(self):
        with self.game() as game:
            game.start()
            time.sleep(0.5)
            before = assert_sky_shot_misses(self, game)
            left = game.shoot(BIRD3)
            self.assertIsNotNone(left, "three clicks on bird 3 did not change the score label")
            hit = game.shot()
            time.sleep(0.8)
            later = game.shot()
            self.assertFalse(later.same(before, HIT_AREA), "the hit counter did not change")
            below = (max(left - 20, 0), BIRD_TOPS[BIRD3] + BIRD_SIZE[1] + 6,
                     BIRD_SIZE[0] + 40, 150)
            self.assertTrue(later.changes(hit, below),
                            "the hit bird was not seen falling below its flight height")

    def test_a_right_button_held_down_does_not_stop_a_shot(self):
        # The right press on the sky takes no capture: the left click on the
        # bird goes to the bird.
        with self.game() as game:
            game.start()
            time.sleep(0.5)
            game.move(*LEFT_SKY)
            self.desktop.xdotool("mousedown", "3")
            try:
                left = game.shoot(BIRD3)
            finally:
                self.desktop.xdotool("mouseup", "3")
            self.assertIsNotNone(left, "with the right button held three clicks on bird 3 did not score")

    def test_pause_stops_the_birds_and_shows_the_levels_until_resumed(self):
        with self.game() as game:
            game.start()
            time.sleep(1.0)
            self.assertFalse(game.radio_shown(game.shot()),
                             "the level choice is still shown during a game")
            game.press(PAUSE_BUTTON)
            time.sleep(0.4)
            paused = game.shot()
            time.sleep(0.8)
            self.assertTrue(game.shot().same(paused, BIRD_AREA),
                            "the birds moved during the pause")
            self.assertTrue(game.radio_shown(paused),
                            "PAUSE did not show the level choice")
            game.press(PAUSE_BUTTON)
            time.sleep(0.4)
            resumed = game.shot()
            time.sleep(0.5)
            self.assertFalse(game.shot().same(resumed, BIRD_AREA),
                             "the birds did not fly on after the second PAUSE")
            self.assertFalse(game.radio_shown(resumed),
                             "the level choice stayed after the second PAUSE")

    def test_sniper_chosen_with_the_mouse_sets_the_speeds(self):
        with self.game() as game:
            game.press(RADIO_SNIPER)
            game.press(START_BUTTON)
            time.sleep(0.5)
            first = game.lefts(game.shot())
            time.sleep(1.0)
            assert_speeds(self, [first, game.lefts(game.shot())], SNIPER_SPEEDS)

    def test_maximized_window_moves_the_respawn_column_and_the_ground(self):
        with self.game() as game:
            game.start()
            # A double-click on the caption maximizes under openbox.
            game.move(300, -10)
            self.desktop.xdotool("click", "--repeat", "2", "--delay", "80", "1")
            self.assertTrue(wait_until(lambda: self.desktop.geometry(game.wid)[2] > 1000, 5),
                            "the window did not maximize")
            time.sleep(0.5)
            game.follow_geometry()
            width, height = game.client_w, game.client_h

            left = game.shoot(BIRD3)
            self.assertIsNotNone(left, "three clicks on bird 3 did not change the score label")
            # Beneath the old client area a bird can only be one that falls
            # towards the new ground line.
            below_old = (max(left - 20, 0), CLIENT_H + 10, BIRD_SIZE[0] + 40,
                         height - GROUND_MARGIN - CLIENT_H - 10)
            last = [game.shot()]

            def seen(rect):
                now = game.shot()
                found = now.changes(last[0], rect)
                last[0] = now
                return found
            self.assertTrue(wait_until(lambda: seen(below_old), 6, 0.3),
                            "the hit bird did not fall below the old ground line")

            # Escaped birds come back at the new right edge, right of any
            # column the old window had.
            respawn = width - REENTRY_FROM_RIGHT
            right_part = (CLIENT_W + 20, BIRD_AREA[1], width - CLIENT_W - 20, BIRD_AREA[3])
            found = wait_until(lambda: bills(game.shot(), right_part), 15, 0.3)
            self.assertTrue(found, "no bird came back near the new right edge x=%d" % respawn)
            bill = min(p[0] for p in found)
            self.assertTrue(respawn - 60 <= bill <= respawn + 10,
                            "a bird came back with its bill at x=%d, expected just left of %d"
                            % (bill, respawn))


if __name__ == "__main__":
    suite.main()
