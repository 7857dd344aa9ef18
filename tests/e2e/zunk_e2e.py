"""Drives the real zunk binary on a private X server.

Each test script owns one Desktop (Xvfb plus openbox on a free display) and
starts a fresh game per test in a temporary folder that holds the frame files.
Everything the tests see comes from the X server: window properties from
xprop/xwininfo, pixels from XGetImage, input through XTEST with xdotool.

Usage from a test script:

    python3 test_x.py --zunk PATH/zunk --frames PATH/frames [unittest args]
"""

import argparse
import atexit
import collections
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SCREEN_W, SCREEN_H = 1280, 1024

# Client-area layout of the game window.
CLIENT_W, CLIENT_H = 689, 478
START_BUTTON = (48, 428, 145, 25)
PAUSE_BUTTON = (272, 428, 153, 25)
EXIT_BUTTON = (496, 428, 153, 25)
RADIO_HUNTER = (272, 208, 169, 25)
RADIO_SNIPER = (272, 232, 169, 25)
SCORE_AREA = (505, 6, CLIENT_W - 505, 24)     # rows above the highest bird
HIT_AREA = (140, 6, 160, 24)
BIRD_AREA = (0, 30, CLIENT_W, 233)            # every height a bird flies at
BIRD_TOPS = (72, 120, 176)                    # first game: heights from the window
BIRD_SIZE = (73, 33)
SKY_POINT = (100, 300)                        # no control, no bird early in a game

ARGS = None  # parsed command line, set by main()


def center(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def wait_until(predicate, timeout, interval=0.1):
    """Polls until predicate() is truthy; returns its last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def command_words(command):
    """A command line given as text, split into words; a relative path to a
    file that exists is made absolute, since each program runs in a folder
    of its own."""
    return [os.path.abspath(word) if os.sep in word and not os.path.isabs(word) and os.path.exists(word)
            else word for word in command.split()]


def _die_with_parent():
    # ctest kills a test that times out with SIGKILL; the X server, the
    # window manager and the game must not outlive it.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _started_as_from_a_session(ignored):
    """The game gets the termination signals with their default action, as
    from a desktop or a terminal, but for those its starter ignores (nohup)."""
    def preexec():
        _die_with_parent()
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(number, signal.SIG_IGN if number in ignored else signal.SIG_DFL)
    return preexec


def _stop(proc, grace=3.0):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as we read them.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class Screen:
    """Reads the screen's pixels with XGetImage on the root window. (xwd
    composes its picture window by window and loses a window that overlaps
    another of the same program, such as the error box.) libX11 comes with
    xdotool."""

    def __init__(self, display):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        self.root = x11.XDefaultRootWindow(self.dpy)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)

    def grab(self, origin, window=None, size=(SCREEN_W, SCREEN_H)):
        """Pixels of the whole screen, or of size from one window's corner."""
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.x11.XGetImage(self.dpy, window or self.root, 0, 0, size[0], size[1],
                                   all_planes, z_pixmap)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            return Shot(image.contents, origin)
        finally:
            self.x11.XDestroyImage(image)


class Shot:
    """One picture of the whole screen; methods take client coordinates."""

    def __init__(self, image, origin=(0, 0)):
        if image.bits_per_pixel not in (24, 32):
            raise ValueError("expected a true-colour screen, got %d bits a pixel"
                             % image.bits_per_pixel)
        self.bpp = image.bits_per_pixel // 8
        self.width, self.height = image.width, image.height
        self.stride = image.bytes_per_line
        self.data = ctypes.string_at(image.data, image.bytes_per_line * image.height)
        self.ox, self.oy = origin

        def byte_of(mask):
            index = ((mask & -mask).bit_length() - 1) // 8
            return index if image.byte_order == 0 else self.bpp - 1 - index
        self.ri = byte_of(image.red_mask)
        self.gi = byte_of(image.green_mask)
        self.bi = byte_of(image.blue_mask)

    def row(self, x, y, w):
        o = (y + self.oy) * self.stride + (x + self.ox) * self.bpp
        return self.data[o:o + self.bpp * w]

    def pixels(self, rect):
        """Yields (x, y, r, g, b) over a client rectangle."""
        x0, y0, w, h = rect
        for y in range(y0, y0 + h):
            row = self.row(x0, y, w)
            for i in range(w):
                p = self.bpp * i
                yield x0 + i, y, row[p + self.ri], row[p + self.gi], row[p + self.bi]

    def same(self, other, rect):
        x, y, w, h = rect
        return all(self.row(x, yy, w) == other.row(x, yy, w) for yy in range(y, y + h))

    def changes(self, other, rect, threshold=48):
        """Client points where the two pictures differ by more than threshold
        (sum of the three channel differences)."""
        x0, y0, w, h = rect
        found = []
        for y in range(y0, y0 + h):
            a, b = self.row(x0, y, w), other.row(x0, y, w)
            if a == b:
                continue
            for i in range(w):
                p = self.bpp * i
                if (abs(a[p] - b[p]) + abs(a[p + 1] - b[p + 1]) + abs(a[p + 2] - b[p + 2])
                        > threshold):
                    found.append((x0 + i, y))
        return found


def dominant(shot, rect):
    """The most common colour of rect and its share of the pixels."""
    counts = collections.Counter((r, g, b) for _x, _y, r, g, b in shot.pixels(rect))
    colour, n = counts.most_common(1)[0]
    return colour, n / sum(counts.values())


def settle(shot, timeout=10):
    """Waits until the client area, as shot() takes it, shows the same picture
    twice in a row."""
    last = [shot()]

    def steady():
        time.sleep(0.2)
        now = shot()
        same = now.same(last[0], (0, 0, CLIENT_W, CLIENT_H))
        last[0] = now
        return same
    if not wait_until(steady, timeout, 0):
        raise AssertionError("the window's picture kept changing for %d s" % timeout)


class Session:
    """A display server the tests run on: its TOOLS must be installed;
    _start() brings it up, and __exit__() tears down whatever is up, also
    after a failed start. MissingTools is what a lack of TOOLS raises."""

    TOOLS = ()
    MissingTools = RuntimeError

    def __enter__(self):
        missing = [t for t in self.TOOLS if shutil.which(t) is None]
        if missing:
            raise self.MissingTools("missing tools: %s (scripts/install-deps installs them)"
                                    % ", ".join(missing))
        try:
            # Also on an interrupted run: the servers die with us, their
            # files too.
            atexit.register(self.__exit__, None, None, None)
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        raise NotImplementedError

    def __exit__(self, *exc):
        raise NotImplementedError


class Desktop(Session):
    """Xvfb on the first free display from :90 up, with openbox on it."""

    TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo")

    def __init__(self):
        self.xvfb = self.wm = self.screen = self.home = None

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
        if self.screen is not None:
            self.screen.close()
            self.screen = None
        _stop(self.wm)
        _stop(self.xvfb)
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
                ["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
                 "-nolisten", "tcp", "-noreset", "-displayfd", str(write_fd)],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                preexec_fn=_die_with_parent)
            os.close(write_fd)
            with os.fdopen(read_fd) as ready:
                answer = ready.readline().strip()
            if answer and proc.poll() is None:
                self.xvfb = proc
                self.display = ":" + answer
                return
            _stop(proc)
        raise RuntimeError("no free X display between :90 and :139")

    def _start_openbox(self):
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=_die_with_parent)
        if not wait_until(lambda: self.wm_running(), 20):
            raise RuntimeError("openbox did not come up on " + self.display)

    def wm_running(self):
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return self.wm.poll() is None and "window id" in out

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
        if self.screen is None:
            self.screen = Screen(self.display)
        return self.screen.grab(origin)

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


def application_title(executable):
    """The error box caption: the file name cut at its first dot, every
    character after the first in lower case, the first kept as it is."""
    name = os.path.basename(executable).split(".", 1)[0]
    return name[:1] + name[1:].lower()


class Game:
    """One run of zunk in its own working folder that holds the frame files."""

    TITLE = "ZUNK!!!"

    FRAMES = ["b%d.jpg" % i for i in range(1, 6)] + ["d%d.jpg" % i for i in range(1, 5)]

    # Seconds the window may take to appear (a sanitizer build starts slowly).
    WINDOW_TIMEOUT = 30

    def __init__(self, desktop, executable=None, missing=(), broken=(), ignored_signals=()):
        self.desktop = desktop
        self.executable = executable or ARGS.zunk
        self.missing, self.broken = missing, broken
        self.ignored_signals = ignored_signals
        self.proc = self.wid = self.log = None

    def restore(self, name):
        shutil.copy(os.path.join(ARGS.frames, name), os.path.join(self.workdir, name))

    def __enter__(self):
        absent = [f for f in self.FRAMES if not os.path.isfile(os.path.join(ARGS.frames, f))]
        if absent:
            raise AssertionError("frame files missing in %s: %s" % (ARGS.frames, absent))
        self.workdir = tempfile.mkdtemp(prefix="zunk-e2e-run-")
        try:
            self._launch()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def fill_workdir(self):
        for name in self.FRAMES:
            if name not in self.missing:
                shutil.copy(os.path.join(ARGS.frames, name), self.workdir)
        for name in self.broken:
            with open(os.path.join(self.workdir, name), "w") as f:
                f.write("this is not a picture\n")

    def command(self):
        return [self.executable]

    def open_log(self):
        """Where the program's output goes."""
        return tempfile.TemporaryFile("w+")

    def _launch(self):
        self.fill_workdir()
        self.log = self.open_log()
        self.proc = subprocess.Popen(self.command(), cwd=self.workdir, env=self.desktop.env,
                                     stdout=self.log, stderr=subprocess.STDOUT,
                                     preexec_fn=_started_as_from_a_session(self.ignored_signals))
        self.wid = wait_until(self._find_window, self.WINDOW_TIMEOUT, 0.2)
        if not self.wid:
            raise AssertionError("no window titled %r appeared within %d s; program output:\n%s"
                                 % (self.TITLE, self.WINDOW_TIMEOUT, self.output()))
        # The window becomes active and START gets the keyboard focus; both
        # count only once the window manager has framed and focused it.
        if not wait_until(lambda: self.desktop.active_window() == self.wid, 10):
            raise AssertionError("the game window did not become the active window")
        self.origin = self.client_origin()
        self.client_w, self.client_h = CLIENT_W, CLIENT_H
        # Where an earlier test left the pointer a hint might show.
        self.move(*SKY_POINT)
        self.settle()

    def settle(self, timeout=10):
        settle(self.shot, timeout)

    def __exit__(self, *exc):
        _stop(self.proc)
        if self.log:
            self.log.close()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def _find_window(self):
        if self.proc.poll() is not None:
            raise AssertionError("zunk ended with code %s before showing its window; output:\n%s"
                                 % (self.proc.returncode, self.output()))
        ids = self.desktop.search("--all", "--onlyvisible", "--pid", self.proc.pid,
                                  "--name", "^%s$" % re.escape(self.TITLE))
        return ids[0] if ids else None

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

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

    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    # What the screen shows.

    @staticmethod
    def bills(shot, rect):
        """Client points of rect with the yellow of a duck's bill, a colour
        found nowhere else in the window."""
        return [(x, y) for x, y, r, _g, b in shot.pixels(rect) if r > 170 and r - b > 100]

    def bird_left(self, shot, bird):
        """Column of the bill's tip of a flying bird (0..2) still at the
        height it had at the first START. The bill leads every flight frame
        at the same place, so this follows the bird's Left exactly."""
        points = self.bills(shot, (0, BIRD_TOPS[bird], self.client_w, BIRD_SIZE[1]))
        return min(p[0] for p in points) if points else None

    def lefts(self, shot):
        return [self.bird_left(shot, bird) for bird in range(3)]

    def shoot(self, bird, speed, attempts=3):
        """Clicks the middle of a flying bird, still at the height it had at
        the first START, until the score changes. Returns the bird's column
        at the click that scored, or None."""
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

    def radio_shown(self, shot, rect=RADIO_HUNTER):
        # A radio button is one flat fill; the sky behind it never is.
        return dominant(shot, rect)[1] > 0.7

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


class DesktopTest(unittest.TestCase):
    """Shares one desktop among the tests of a script."""

    desktop = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.__exit__(None, None, None)

    def game(self, **kwargs):
        return Game(self.desktop, **kwargs)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--zunk", required=True, help="the game's executable")
    parser.add_argument("--frames", required=True, help="folder with b1.jpg..d4.jpg")
    parser.add_argument("--app-id", help="the application id the program names itself by")
    ARGS, rest = parser.parse_known_args()
    ARGS.zunk = os.path.abspath(ARGS.zunk)
    ARGS.frames = os.path.abspath(ARGS.frames)
    # Stopped from outside, a run ends as on Ctrl+C: every open game and
    # desktop is cleaned up on the way out.
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
