"""The player can always leave: the close box and the termination signals end
the game with code 0, also from a folder without frame files, where every
flight step fails and an error box follows each OK."""

import signal
import time

from zunk_harness import suite
from zunk_harness.game import application_title
from zunk_harness.processes import wait_until
from zunk_harness.rules import FRAME_NAMES


class ShutdownTest(suite.DesktopTest):

    def open_box(self, game):
        title = application_title(game.executable)
        boxes = wait_until(lambda: game.boxes(title), 5)
        self.assertTrue(boxes, "no error box appeared; program output:\n%s" % game.output())
        return boxes[0]

    def click_close_box(self, game):
        """Clicks the close button at the right end of the title bar that
        the window manager draws around the game window."""
        extents = [int(v) for v in self.desktop.prop(game.wid, "_NET_FRAME_EXTENTS").split(",")]
        _left, right, top, _bottom = extents
        x, y, w, _h, _o = self.desktop.geometry(game.wid)
        self.desktop.xdotool("mousemove", "--sync", x + w + right - top // 2, y - top // 2)
        self.desktop.xdotool("click", "1")

    def test_an_end_asked_while_an_error_box_is_open_comes_when_it_is_closed(self):
        asks = (("the close box", self.click_close_box),
                ("SIGTERM", lambda game: game.proc.send_signal(signal.SIGTERM)))
        for what, ask in asks:
            with self.subTest(what), self.game(missing=FRAME_NAMES) as game:
                game.start()
                box = self.open_box(game)
                ask(game)
                time.sleep(0.5)
                self.assertTrue(game.alive(), "%s: the game ended under the open box" % what)
                self.assertIn(box, game.boxes(application_title(game.executable)),
                              "%s: the error box went away unread" % what)
                game.press_ok(box)
                self.assert_ends_with_zero(game, what)

    def test_a_termination_signal_ends_the_game(self):
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(number.name), self.game() as game:
                game.start()
                time.sleep(0.3)
                game.proc.send_signal(number)
                self.assert_ends_with_zero(game, number.name)

    def test_a_hangup_ignored_at_start_stays_ignored(self):
        with self.game(ignored_signals=(signal.SIGHUP,)) as game:
            game.proc.send_signal(signal.SIGHUP)
            time.sleep(0.5)
            self.assertTrue(game.alive(), "started under nohup, the game ended on a hangup")
            game.proc.send_signal(signal.SIGTERM)
            self.assert_ends_with_zero(game, "SIGTERM")


if __name__ == "__main__":
    suite.main()
