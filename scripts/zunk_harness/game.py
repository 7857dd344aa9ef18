"""The game on an X desktop, started as from a desktop session in a fresh
folder, and what a player and the window manager do with it."""

import os
import re

from . import processes
from .launch import Run
from .layout import CLIENT_H, CLIENT_W, SKY_POINT, TITLE, center
from .pictures import settle
from .player import Player
from .processes import wait_until


def application_title(executable):
    """The error box caption: the file name cut at its first dot, every
    character after the first in lower case, the first kept as it is."""
    name = os.path.basename(executable).split(".", 1)[0]
    return name[:1] + name[1:].lower()


class Game(Run, Player):
    """One run of a program with the game's window on desktop: argv started
    in a fresh folder holding contents (launch.Contents), with the
    termination signals as from a session, but for ignored_signals. Ready
    once its window is the active one and shows a settled picture."""

    TITLE = TITLE

    def __init__(self, desktop, argv, contents, ignored_signals=(), log=None, window_timeout=30):
        super().__init__(argv, desktop.env, contents, log=log,
                         preexec_fn=processes.as_from_a_session(ignored_signals))
        self.desktop = desktop
        # Seconds the window may take to appear (a sanitizer build starts slowly).
        self.window_timeout = window_timeout
        self.wid = None

    def launch(self):
        super().launch()
        self.wid = wait_until(self._find_window, self.window_timeout, 0.2)
        if not self.wid:
            raise AssertionError("no window titled %r appeared within %d s; program output:\n%s"
                                 % (self.TITLE, self.window_timeout, self.output()))
        # The window becomes active and START gets the keyboard focus; both
        # count only once the window manager has framed and focused it.
        if not wait_until(lambda: self.desktop.active_window() == self.wid, 10):
            raise AssertionError("the game window did not become the active window")
        self.origin = self.client_origin()
        self.client_w, self.client_h = CLIENT_W, CLIENT_H
        # Where an earlier test left the pointer a hint might show.
        self.move(*SKY_POINT)
        self.settle()

    def _find_window(self):
        if self.proc.poll() is not None:
            raise AssertionError("%s ended with code %s before showing its window; output:\n%s"
                                 % (os.path.basename(self.executable), self.proc.returncode,
                                    self.output()))
        ids = self.desktop.search("--all", "--onlyvisible", "--pid", self.proc.pid,
                                  "--name", "^%s$" % re.escape(self.TITLE))
        return ids[0] if ids else None

    def settle(self, timeout=10):
        settle(self.shot, timeout)

    def client_origin(self):
        x, y, _w, _h, _o = self.desktop.geometry(self.wid)
        return x, y

    def follow_geometry(self):
        """Takes the client area's place and size afresh after the window
        manager changed them."""
        x, y, self.client_w, self.client_h, _o = self.desktop.geometry(self.wid)
        self.origin = x, y

    def shot(self):
        return self.desktop.shot(self.origin)

    def screen(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def move(self, x, y):
        # xdotool's --sync waits for a motion that never comes when the
        # pointer is already there.
        target = self.screen(x, y)
        if self.desktop.pointer() != target:
            self.desktop.xdotool("mousemove", "--sync", *target)

    def click(self, x, y):
        self.move(x, y)
        self.desktop.xdotool("click", "1")

    def press(self, rect):
        self.click(*center(rect))

    def key(self, *keys):
        self.desktop.xdotool("key", *keys)

    def start(self):
        """Return on the focused START button."""
        self.key("Return")

    def press_ok(self, box):
        """Return on an error box, made the active window first."""
        self.desktop.xdotool("windowactivate", "--sync", box)
        self.key("Return")

    def hint_windows(self, before):
        """Viewable override-redirect windows that were not there before."""
        found = []
        for wid in self.desktop.visible_toplevels() - before:
            try:
                geometry = self.desktop.geometry(wid)
            except RuntimeError:
                continue  # gone meanwhile
            if geometry[4]:
                found.append((wid, geometry))
        return found

    def boxes(self, title):
        """Visible windows of this process captioned exactly title."""
        return [w for w in self.desktop.search("--all", "--onlyvisible", "--pid", self.proc.pid,
                                               "--name", "")
                if self.desktop.xdotool("getwindowname", w, check=False) == title]
