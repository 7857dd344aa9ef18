"""A frame file that cannot be loaded: one error box at a time, captioned
with the application title, and the game goes on once it is closed."""

import os
import shutil
import tempfile
import time

from zunk_harness import suite
from zunk_harness.game import application_title
from zunk_harness.layout import BIRD_AREA, EXIT_BUTTON
from zunk_harness.processes import wait_until
from zunk_harness.rules import FRAME_NAMES


class ErrorReportTest(suite.DesktopTest):

    def open_box(self, game, title):
        """Waits for the error box and checks that it stays the only one.
        Its text is checked by the window's own tests: Qt offers it to no
        other program outside Windows."""
        boxes = wait_until(lambda: game.boxes(title), 5)
        self.assertTrue(boxes, "no window captioned %r appeared; program output:\n%s"
                        % (title, game.output()))
        counts = []
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            counts.append(len(game.boxes(title)))
            time.sleep(0.1)
        self.assertEqual(max(counts), 1, "more than one error box at a time")
        return boxes[0]

    def close_box(self, game, box, title):
        game.press_ok(box)
        self.assertTrue(wait_until(lambda: box not in game.boxes(title), 3),
                        "the error box did not close on Return")

    def assert_game_goes_on(self, game, title):
        self.assertTrue(wait_until(lambda: self.desktop.active_window() == game.wid, 3),
                        "the game window did not become active again after the box")
        time.sleep(1.5)
        self.assertFalse(game.boxes(title), "another error box came with the frame file restored")
        shot = game.shot()
        time.sleep(0.5)
        self.assertFalse(game.shot().same(shot, BIRD_AREA),
                         "the birds stopped after the error box was closed")

    def test_missing_frame_file_is_reported_and_the_game_goes_on(self):
        with self.game(missing=("b1.jpg",)) as game:
            title = application_title(game.executable)
            game.start()
            box = self.open_box(game, title)
            # The box is modal: the game window takes no click meanwhile.
            game.press(EXIT_BUTTON)
            time.sleep(0.5)
            self.assertTrue(game.alive(), "EXIT worked behind the modal error box")
            game.restore("b1.jpg")
            self.close_box(game, box, title)
            self.assert_game_goes_on(game, title)

    def test_broken_frame_file_is_reported_again_until_fixed(self):
        # The caption comes from the executable's name: cut at the first dot,
        # the rest of the name in lower case.
        folder = tempfile.mkdtemp(prefix="zunk-e2e-exe-")
        try:
            renamed = os.path.join(folder, "ZUNK.Game")
            try:
                os.link(self.options.zunk, renamed)
            except OSError:
                shutil.copy2(self.options.zunk, renamed)
            with self.game(executable=renamed, broken=("b1.jpg",)) as game:
                game.start()
                box = self.open_box(game, "Zunk")
                # The failing step runs again at its next tick.
                self.close_box(game, box, "Zunk")
                box = self.open_box(game, "Zunk")
                game.restore("b1.jpg")
                self.close_box(game, box, "Zunk")
                self.assert_game_goes_on(game, "Zunk")
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_a_return_that_is_never_released_closes_one_box_only(self):
        # xdotool sends a key to the focused window through XTEST: the press
        # closes the box, the release then goes to a window that is gone, and
        # xdotool dies of the X error with Return left down. The server
        # repeats it until it is released; so does a Return held down.
        ways = {"xdotool key --window": lambda box: ("key", "--window", box, "Return"),
                "keydown": lambda box: ("keydown", "Return")}
        for way, command in ways.items():
            with self.subTest(way), self.game(missing=FRAME_NAMES) as game:
                title = application_title(game.executable)
                game.start()
                box = self.open_box(game, title)
                try:
                    self.desktop.xdotool(*command(box), check=False)
                    self.assertTrue(wait_until(lambda: box not in game.boxes(title), 3),
                                    "the first Return did not close the box")
                    # Past the server's delay before a held key repeats, the
                    # next step's box stays: neither START nor the box takes
                    # the repeats.
                    time.sleep(1)
                    seen = set()
                    deadline = time.monotonic() + 2
                    while time.monotonic() < deadline:
                        seen.add(tuple(game.boxes(title)))
                        time.sleep(0.05)
                    self.assertEqual(len(seen), 1, "boxes came and went: %s" % sorted(seen))
                    self.assertEqual(len(seen.pop()), 1, "no box stayed open: the repeats closed each")
                finally:
                    self.desktop.xdotool("keyup", "Return", check=False)


if __name__ == "__main__":
    suite.main()
