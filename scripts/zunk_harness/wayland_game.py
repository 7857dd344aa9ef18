"""The game natively on the headless sway (Qt's wayland platform), run as
sway's user in a fresh folder of that user's holding a copy of the game and
the frame files. What the harness sees comes from the compositor: the window
tree from swaymsg, pixels from grim, keys from wtype, clicks from a virtual
pointer."""

import atexit
import os
import re
import time

from .launch import Contents, Run
from .layout import CLIENT_H, CLIENT_W, SKY_POINT, TITLE
from .pictures import Shot, settle
from .player import Player
from .processes import wait_until
from .sway import OUTPUT_H, OUTPUT_W, USER, as_user, sanitizer_env
from .wayland_pointer import VirtualPointer


def _place(view):
    return [view[field] for field in ("type", "rect", "window_rect", "geometry")]


def _around(box):
    return box if box and box[0] <= -5 and box[1] <= -5 and box[2] >= 5 and box[3] >= 5 else None


class WaylandGame(Run, Player):
    """One run of the game (executable) on sway, with the frame files of
    the folder frames less missing."""

    def __init__(self, sway, executable, frames, missing=()):
        name = os.path.basename(executable)
        env = dict(sway.base_env, WAYLAND_DISPLAY=sway.env["WAYLAND_DISPLAY"],
                   QT_QPA_PLATFORM="wayland", **sanitizer_env(sway.home))
        super().__init__(as_user(env) + ["./" + name], None,
                         Contents(frames, missing=missing, extra=[executable]),
                         own_session=True, parent=sway.home, owner=USER)
        self.sway, self.executable = sway, name
        self.client_w, self.client_h = CLIENT_W, CLIENT_H
        self.pointer = None

    def launch(self):
        # The game runs in a session of its own, as another user: it ends
        # with us only if we end it.
        atexit.register(self.__exit__, None, None, None)
        super().launch()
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
        super().__exit__(*exc)

    def output(self, tail=4000):
        return super().output(tail)

    def _find_view(self):
        if self.proc.poll() is not None:
            raise AssertionError("zunk ended with code %s before showing its window; output:\n%s"
                                 % (self.proc.returncode, self.output()))
        for view in self.sway.views():
            if view.get("name") == TITLE and view["window_rect"]["width"] > 0:
                return view
        return None

    def settle(self, timeout=10):
        settle(self.shot, timeout)

    def grim(self, x, y, w, h):
        """The pixels of a rectangle of the output; sway draws the pointer
        into every picture grim takes."""
        return Shot.from_ppm(self.sway.run(["grim", "-t", "ppm", "-g", "%d,%d %dx%d" % (x, y, w, h), "-"],
                                           binary=True))

    def shot(self):
        return self.grim(*self.origin, CLIENT_W, CLIENT_H)

    def pointer_look(self, x, y):
        """Where the pointer's picture covers the window at client point x, y:
        the bounding box, relative to the hot spot, of what changes when the
        pointer moves there from a little to the right. The game sets the
        pointer's look as it moves in."""
        area = (self.origin[0] + x - 32, self.origin[1] + y - 32, 64, 64)
        self.move(x + 80, y)
        time.sleep(0.2)
        plain = self.grim(*area)
        self.move(x, y)
        points = wait_until(lambda: self.grim(*area).changes(plain, (0, 0, 64, 64)), 1)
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

    def focus(self, title=TITLE):
        self.sway.msg('[title="^%s$"] focus' % re.escape(title))

    def key(self, name, title=TITLE):
        """A key to the window of that title."""
        self.focus(title)
        # Each wtype run brings a new virtual keyboard: the game must see it
        # before the key, or the key is lost.
        self.sway.run(["wtype", "-s", "700", "-k", name])

    def move(self, x, y):
        self.pointer.move(self.origin[0] + x, self.origin[1] + y)

    def click(self, x, y):
        self.pointer.click(self.origin[0] + x, self.origin[1] + y)
