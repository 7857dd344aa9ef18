"""A private X desktop: Xvfb on the first free display from :90 up, with
openbox on it. What the harness sees comes from the X server (window
properties from xprop and xwininfo, pixels from XGetImage) and input goes in
through XTEST with xdotool."""

import os
import re
import select
import shutil
import subprocess
import tempfile

from . import xlib
from .processes import die_with_parent, stop, wait_until
from .session import Session

SCREEN_W, SCREEN_H = 1280, 1024
# Seconds Xvfb may take to say that it is ready.
XVFB_TIMEOUT = 20


class Desktop(Session):
    """Xvfb with openbox; env is the environment of a program started on it,
    with a private home."""

    TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo")

    def __init__(self, size=(SCREEN_W, SCREEN_H), xvfb_args=()):
        self.size, self.xvfb_args = tuple(size), tuple(xvfb_args)
        self.xvfb = self.wm = self._x = self.home = None

    def _start(self):
        self.home = tempfile.mkdtemp(prefix="zunk-e2e-home-")
        self._start_xvfb()
        self.env = dict(os.environ, DISPLAY=self.display, HOME=self.home,
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                        XDG_RUNTIME_DIR=self.home, LC_ALL="C.UTF-8")
        for var in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "SESSION_MANAGER"):
            self.env.pop(var, None)
        self._start_openbox()

    def __exit__(self, *exc):
        if self._x is not None:
            self._x.close()
            self._x = None
        stop(self.wm)
        stop(self.xvfb)
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    def _start_xvfb(self):
        # Xvfb's own lock file settles races with other servers; -displayfd
        # tells us when ours is ready, and EOF without a number that it gave up.
        for number in range(90, 140):
            if os.path.exists("/tmp/.X%d-lock" % number):
                continue
            read_fd, write_fd = os.pipe()
            proc = subprocess.Popen(
                ["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx24" % self.size,
                 "-nolisten", "tcp", "-noreset", "-displayfd", str(write_fd)] + list(self.xvfb_args),
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                preexec_fn=die_with_parent)
            os.close(write_fd)
            with os.fdopen(read_fd) as ready:
                answered = select.select([ready], [], [], XVFB_TIMEOUT)[0]
                answer = ready.readline().strip() if answered else ""
            if not answered:
                stop(proc)
                raise RuntimeError("Xvfb on :%d did not say within %d s whether it started"
                                   % (number, XVFB_TIMEOUT))
            if answer and proc.poll() is None:
                self.xvfb = proc
                self.display = ":" + answer
                return
            stop(proc)
        raise RuntimeError("no free X display between :90 and :139")

    def _start_openbox(self):
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=die_with_parent)
        if not wait_until(lambda: self.wm_running(), 20):
            raise RuntimeError("openbox did not come up on " + self.display)

    def wm_running(self):
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return self.wm.poll() is None and "window id" in out

    @property
    def x(self):
        """The harness's own connection to the server (xlib.Connection)."""
        if self._x is None:
            self._x = xlib.Connection(self.display)
        return self._x

    def run(self, argv, check=True, binary=False, timeout=20):
        done = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        if check and done.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(argv), done.returncode,
                                                      done.stderr.decode(errors="replace")))
        return done.stdout if binary else done.stdout.decode(errors="replace")

    def xdotool(self, *args, check=True):
        return self.run(["xdotool"] + [str(a) for a in args], check=check).strip()

    def search(self, *args):
        """Window ids from xdotool search (an empty list when nothing matches)."""
        out = self.xdotool("search", *args, check=False)
        return [int(w) for w in out.split()]

    def shot(self, origin=(0, 0)):
        """The whole screen; its coordinates count from origin."""
        return self.x.grab(origin, size=self.size)

    def pointer(self):
        out = self.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def active_window(self):
        out = self.xdotool("getactivewindow", check=False)
        return int(out) if out.isdigit() else None

    def geometry(self, wid):
        """Absolute x, y, width, height and the override-redirect flag of a window."""
        out = self.run(["xwininfo", "-id", str(wid)])

        def field(name):
            return re.search(r"%s:\s+(\S+)" % re.escape(name), out).group(1)
        return (int(field("Absolute upper-left X")), int(field("Absolute upper-left Y")),
                int(field("Width")), int(field("Height")),
                field("Override Redirect State") == "yes")

    def prop(self, wid, name):
        """The value part of one xprop line, or None when the property is not set."""
        out = self.run(["xprop", "-id", str(wid), name], check=False).strip()
        if "not found" in out or "no such atom" in out or not out:
            return None
        sep = out.find(" = ") if " = " in out else out.find(": ")
        return out[sep + 3:] if out[sep:sep + 3] == " = " else out[sep + 2:]

    def visible_toplevels(self):
        """Viewable children of the root window: frames and override-redirect windows."""
        return set(self.search("--onlyvisible", "--maxdepth", "1", "--name", ""))
