"""The real program on Wayland, natively (Qt's wayland platform), on a
private headless sway: the window at its size, a game started with Return,
the clock, a shot and EXIT; a hint and an error box, after which the pointer
is still the crosshair.

sway refuses to run as root. Run as root, the script makes an unprivileged
system user (USER below) and runs sway and the game under it in a folder that
user owns, with copies of the game and its frame files. Everything the test
sees comes from the compositor: the window tree from swaymsg, pixels from
grim, keys from wtype, clicks from a virtual pointer (wayland_pointer.py).
"""

import atexit
import glob
import json
import os
import pwd
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import zunk_e2e as e2e
from wayland_pointer import VirtualPointer
from zunk_e2e import (BIRD_SIZE, BIRD_TOPS, CLIENT_H, CLIENT_W, EXIT_BUTTON, SCORE_AREA,
                      SKY_POINT, START_BUTTON, center, wait_until)

USER = "zunk-e2e"
TOOLS = ("sway", "swaymsg", "grim", "wtype")
OUTPUT_W, OUTPUT_H = 1280, 1024
TITLE = e2e.Game.TITLE
CLOCK_AREA = (316, 12, 65, 31)  # the countdown label
BIRD3, BIRD3_HUNTER_SPEED = 2, 6
SWAY_CONFIG = """\
output HEADLESS-1 resolution {w}x{h} position 0 0
xwayland disable
# sway tiles a new window over the whole output; the game keeps its own size.
for_window [title=".*"] floating enable
""".format(w=OUTPUT_W, h=OUTPUT_H)


def _as_user(env):
    """The command prefix that runs a program as the unprivileged user with
    exactly env (nothing of ours leaks in)."""
    prefix = ["runuser", "-u", USER, "--"] if os.geteuid() == 0 else []
    return prefix + ["env", "-i"] + ["%s=%s" % kv for kv in sorted(env.items())]


def _give(path):
    """Hands a file or folder of ours to the user."""
    if os.geteuid() == 0:
        owner = pwd.getpwnam(USER)
        os.chown(path, owner.pw_uid, owner.pw_gid)


def _ensure_user():
    if os.geteuid() != 0:
        return
    try:
        pwd.getpwnam(USER)
        return
    except KeyError:
        pass
    done = subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir",
                           "/nonexistent", "--shell", "/usr/sbin/nologin", USER],
                          capture_output=True, text=True)
    try:
        pwd.getpwnam(USER)  # another run may have made it meanwhile
    except KeyError:
        raise RuntimeError("cannot create the user %s: %s" % (USER, done.stderr)) from None


def _start(argv, cwd, log):
    # A session of its own, so the whole group (runuser and what it runs)
    # can be stopped at once.
    return subprocess.Popen(argv, cwd=cwd, stdout=log, stderr=subprocess.STDOUT,
                            stdin=subprocess.DEVNULL, start_new_session=True,
                            preexec_fn=e2e._die_with_parent)


def _group(pgid):
    members = []
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as f:
                # The fields after the parenthesised command: state, ppid, pgrp.
                fields = f.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[2]) == pgid:
            members.append(int(entry))
    return members


def _stop_group(proc, grace=3.0):
    if proc is None or proc.poll() is not None:
        return
    # runuser answers a signal by passing it on and sleeping two seconds; the
    # programs it runs are stopped directly, and it then ends at once.
    members = [pid for pid in _group(proc.pid) if pid != proc.pid] or [proc.pid]
    for pid in members:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


def _place(view):
    return [view[field] for field in ("type", "rect", "window_rect", "geometry")]


def _around(box):
    return box if box and box[0] <= -5 and box[1] <= -5 and box[2] >= 5 and box[3] >= 5 else None


class PpmShot(e2e.Shot):
    """A grim picture (binary PPM) of the game's client area, so its
    coordinates are client coordinates."""

    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if not header:
            raise ValueError("grim did not return an 8-bit PPM picture")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.bpp, self.ri, self.gi, self.bi = 3, 0, 1, 2
        self.stride = 3 * self.width
        self.data = ppm[header.end():]
        self.ox = self.oy = 0
        if len(self.data) != self.stride * self.height:
            raise ValueError("short PPM picture from grim")


class Sway:
    """A headless sway in a private folder, with the game's files beside it."""

    def __init__(self):
        self.proc = self.log = self.home = None

    def __enter__(self):
        missing = [t for t in TOOLS if shutil.which(t) is None]
        if missing:
            raise AssertionError("missing tools: %s (scripts/install-deps installs them)"
                                 % ", ".join(missing))
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        # Also on an interrupted run: sway and the game die with us, their
        # files too.
        atexit.register(self.__exit__, None, None, None)
        _ensure_user()
        self.home = tempfile.mkdtemp(prefix="zunk-e2e-wayland-")
        self.runtime = os.path.join(self.home, "run")
        os.mkdir(self.runtime, 0o700)
        with open(os.path.join(self.home, "sway.config"), "w") as f:
            f.write(SWAY_CONFIG)
        for name in (self.home, self.runtime, os.path.join(self.home, "sway.config")):
            _give(name)
        self.base_env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": self.home,
                         "XDG_RUNTIME_DIR": self.runtime, "LC_ALL": "C.UTF-8"}
        self.log = open(os.path.join(self.home, "sway.log"), "w+")
        self.proc = _start(_as_user(dict(self.base_env, WLR_BACKENDS="headless",
                                         WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman"))
                           + ["sway", "--config", os.path.join(self.home, "sway.config")],
                           self.home, self.log)

        def ready():
            if self.proc.poll() is not None:
                raise AssertionError("sway ended with code %s; its output:\n%s"
                                     % (self.proc.returncode, self.output()))
            displays = [p for p in glob.glob(os.path.join(self.runtime, "wayland-*"))
                        if not p.endswith(".lock")]
            ipc = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
            return (displays[0], ipc[0]) if displays and ipc else None
        found = wait_until(ready, 20)
        if not found:
            raise AssertionError("sway made no sockets within 20 s; its output:\n"
                                 + self.output())
        self.display, ipc = found
        self.env = dict(self.base_env, WAYLAND_DISPLAY=os.path.basename(self.display),
                        SWAYSOCK=ipc)
        outputs = wait_until(lambda: self.msg("-t", "get_outputs", check=False), 10)
        modes = [(o["rect"]["width"], o["rect"]["height"]) for o in json.loads(outputs or "[]")]
        if modes != [(OUTPUT_W, OUTPUT_H)]:
            raise AssertionError("sway's outputs are %s, expected one of %dx%d"
                                 % (modes, OUTPUT_W, OUTPUT_H))

    def __exit__(self, *exc):
        _stop_group(self.proc)
        if self.log:
            self.log.close()
            self.log = None
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()[-4000:]

    def run(self, argv, check=True, binary=False):
        # The tools talk to sway's sockets directly; as root they may.
        done = subprocess.run(argv, env=self.env, capture_output=True, timeout=20)
        if check and done.returncode != 0:
            raise AssertionError("%s failed (%d): %s" % (" ".join(argv), done.returncode,
                                                        done.stderr.decode(errors="replace")))
        if done.returncode != 0:
            return None
        return done.stdout if binary else done.stdout.decode(errors="replace")

    def msg(self, *args, check=True):
        return self.run(["swaymsg", "-r"] + list(args), check=check)

    def views(self):
        """Every window sway manages, as its tree nodes."""
        found = []

        def walk(node):
            if node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(json.loads(self.msg("-t", "get_tree")))
        return found


class WaylandGame:
    """One run of the game on the compositor, in a folder of the user's with
    the executable and the frame files."""

    def __init__(self, sway, missing=()):
        self.sway, self.missing = sway, missing
        self.proc = self.log = self.pointer = self.workdir = None

    def __enter__(self):
        try:
            self._launch()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _launch(self):
        atexit.register(self.__exit__, None, None, None)
        self.workdir = os.path.join(self.sway.home, "game")
        os.mkdir(self.workdir)
        for name in e2e.Game.FRAMES:
            if name not in self.missing:
                self.restore(name)
        self.executable = os.path.join(self.workdir, os.path.basename(e2e.ARGS.zunk))
        shutil.copy(e2e.ARGS.zunk, self.executable)
        _give(self.workdir)
        _give(self.executable)
        env = dict(self.sway.base_env, WAYLAND_DISPLAY=self.sway.env["WAYLAND_DISPLAY"],
                   QT_QPA_PLATFORM="wayland")
        self.log = open(os.path.join(self.sway.home, "game.log"), "w+")
        self.proc = _start(_as_user(env) + [self.executable], self.workdir, self.log)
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
        _stop_group(self.proc)
        if self.log:
            self.log.close()
            self.log = None
        if self.workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)
            self.workdir = None

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()[-4000:]

    def restore(self, name):
        copy = os.path.join(self.workdir, name)
        shutil.copy(os.path.join(e2e.ARGS.frames, name), copy)
        _give(copy)

    def _find_view(self):
        if self.proc.poll() is not None:
            raise AssertionError("zunk ended with code %s before showing its window; output:\n%s"
                                 % (self.proc.returncode, self.output()))
        for view in self.sway.views():
            if view.get("name") == TITLE and view["window_rect"]["width"] > 0:
                return view
        return None

    def settle(self, timeout=10):
        """Waits until the client area shows the same picture twice in a row."""
        last = [self.shot()]

        def steady():
            time.sleep(0.2)
            now = self.shot()
            same = now.same(last[0], (0, 0, CLIENT_W, CLIENT_H))
            last[0] = now
            return same
        if not wait_until(steady, timeout, 0):
            raise AssertionError("the window's picture kept changing for %d s" % timeout)

    def shot(self):
        x, y = self.origin
        return PpmShot(self.sway.run(["grim", "-t", "ppm", "-g", "%d,%d %dx%d"
                                      % (x, y, CLIENT_W, CLIENT_H), "-"], binary=True))

    def pointer_look(self, x, y):
        """Where the pointer's picture covers the window at client point x, y:
        the bounding box, relative to the hot spot, of what changes when the
        pointer moves there from a little to the right. (sway draws the
        pointer into every picture grim takes.) The game sets the pointer's
        look as it moves in."""
        ox, oy = self.origin
        area = ["grim", "-t", "ppm", "-g", "%d,%d 64x64" % (ox + x - 32, oy + y - 32), "-"]
        self.move(x + 80, y)
        time.sleep(0.2)
        plain = PpmShot(self.sway.run(area, binary=True))
        self.move(x, y)
        points = wait_until(lambda: PpmShot(self.sway.run(area, binary=True))
                            .changes(plain, (0, 0, 64, 64)), 1)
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

    def key(self, name):
        self.sway.msg('[title="^%s$"] focus' % re.escape(TITLE))
        # Each wtype run brings a new virtual keyboard: the game must see it
        # before the key, or the key is lost.
        self.sway.run(["wtype", "-s", "700", "-k", name])

    def move(self, x, y):
        self.pointer.move(self.origin[0] + x, self.origin[1] + y)

    def click(self, x, y):
        self.pointer.click(self.origin[0] + x, self.origin[1] + y)

    def bird_left(self, shot, bird):
        """Column of the bill's tip of a flying bird, as on X11."""
        points = e2e.Game.bills(shot, (0, BIRD_TOPS[bird], CLIENT_W, BIRD_SIZE[1]))
        return min(p[0] for p in points) if points else None

    def shoot(self, bird, speed, attempts=3):
        """Clicks the middle of a flying bird until the score changes; returns
        the bird's column at the click that scored, or None."""
        for _ in range(attempts):
            before = self.shot()
            left = self.bird_left(before, bird)
            if left is None:
                continue
            self.click(max(left + BIRD_SIZE[0] // 2 - 3 - speed, 0),
                       BIRD_TOPS[bird] + BIRD_SIZE[1] // 2)
            if wait_until(lambda: not self.shot().same(before, SCORE_AREA), 2):
                return left
        return None

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None


class WaylandTest(unittest.TestCase):

    sway = None

    @classmethod
    def setUpClass(cls):
        cls.sway = Sway().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.sway.__exit__(None, None, None)

    def test_window_shows_at_its_client_size(self):
        with WaylandGame(self.sway) as game:
            view = game.view
            self.assertEqual(view["shell"], "xdg_shell", "the game is not a native Wayland client")
            self.assertEqual(view["type"], "floating_con")
            # geometry: the size the game asked for when it showed its window;
            # window_rect: the content area sway gives it inside the frame.
            for field in ("geometry", "window_rect"):
                size = view[field]["width"], view[field]["height"]
                self.assertEqual(size, (CLIENT_W, CLIENT_H), "the window's %s is %dx%d"
                                 % (field, *size))

    def test_a_hint_shows_and_the_pointer_keeps_its_crosshair(self):
        with WaylandGame(self.sway) as game:
            game.assert_crosshair(self, *SKY_POINT, "over the sky at the start")
            before = game.shot()
            game.move(*center(CLOCK_AREA))
            # The hint opens just below the pointer after half a second.
            below = (CLOCK_AREA[0], CLOCK_AREA[1] + CLOCK_AREA[3], 200, 40)
            self.assertTrue(wait_until(lambda: not game.shot().same(before, below), 3),
                            "no hint showed below the pointer on the countdown label")
            game.move(*SKY_POINT)
            game.assert_crosshair(self, *SKY_POINT, "over the sky after a hint")

    def test_an_error_box_is_modal_and_the_game_goes_on_after_it(self):
        with WaylandGame(self.sway, missing=("b1.jpg",)) as game:
            title = e2e.application_title(game.executable)
            # Started with the mouse: when wtype's keyboard goes, the seat has
            # none left and the game's window is no longer the active one.
            game.click(*center(START_BUTTON))
            boxes = wait_until(lambda: [v for v in self.sway.views() if v["name"] == title], 5)
            self.assertTrue(boxes, "no window titled %r appeared; program output:\n%s"
                            % (title, game.output()))
            game.click(*center(EXIT_BUTTON))
            time.sleep(0.5)
            self.assertIsNone(game.proc.poll(), "EXIT worked behind the modal error box")
            game.restore("b1.jpg")
            self.sway.msg('[title="^%s$"] focus' % re.escape(title))
            self.sway.run(["wtype", "-s", "700", "-k", "Return"])
            self.assertTrue(wait_until(lambda: not [v for v in self.sway.views()
                                                    if v["name"] == title], 3),
                            "the error box did not close on Return")
            shot = game.shot()
            time.sleep(0.5)
            self.assertFalse(game.shot().same(shot, e2e.BIRD_AREA),
                             "the birds stopped after the error box was closed")
            game.move(*SKY_POINT)
            game.assert_crosshair(self, *SKY_POINT, "over the sky after the error box")

    def test_return_starts_the_clock_a_click_scores_and_exit_ends_with_0(self):
        with WaylandGame(self.sway) as game:
            idle = game.shot()
            game.key("Return")
            # The countdown label is rewritten once a second: 0:00 until the
            # first tick, then 0:59, 0:58 ...
            pictures, last = [idle], idle
            deadline = time.monotonic() + 4.0
            while time.monotonic() < deadline and len(pictures) < 3:
                now = game.shot()
                if not now.same(last, CLOCK_AREA):
                    pictures.append(now)
                    last = now
                time.sleep(0.1)
            self.assertGreaterEqual(len(pictures), 3,
                                    "the countdown changed %d times within 4 s of Return"
                                    % (len(pictures) - 1))
            self.assertFalse(pictures[2].same(idle, CLOCK_AREA),
                             "the countdown went back to its first text")
            # No bird is near the left edge yet.
            before = game.shot()
            game.click(60, 300)
            time.sleep(0.8)
            self.assertTrue(game.shot().same(before, SCORE_AREA),
                            "a click on the empty sky changed the score")
            self.assertIsNotNone(game.shoot(BIRD3, BIRD3_HUNTER_SPEED),
                                 "three clicks on bird 3 did not change the score label")

            game.click(*center(EXIT_BUTTON))
            code = game.wait_exit()
            self.assertIsNotNone(code, "zunk still runs 10 s after a click on EXIT")
            self.assertEqual(code, 0, "exit code after EXIT; output:\n" + game.output())

    def test_a_close_while_an_error_box_is_open_ends_the_game_once_the_box_is_closed(self):
        # Without frame files every flight step fails and a new box follows
        # each OK. The compositor's close (sway's kill sends the toplevel's
        # close) made while a box is open ends the game after that box.
        with WaylandGame(self.sway) as game:
            for name in e2e.Game.FRAMES:
                os.remove(os.path.join(game.workdir, name))
            game.key("Return")
            title = e2e.application_title(e2e.ARGS.zunk)

            def boxes():
                return [v for v in self.sway.views() if v.get("name") == title]
            self.assertTrue(wait_until(boxes, 5), "no error box; output:\n" + game.output())
            self.sway.msg('[title="^%s$"] kill' % re.escape(TITLE))
            time.sleep(0.5)
            self.assertIsNone(game.proc.poll(), "the game ended under the open error box")
            self.assertEqual(len(boxes()), 1, "the error box went away unread")
            self.sway.msg('[title="^%s$"] focus' % re.escape(title))
            self.sway.run(["wtype", "-s", "700", "-k", "Return"])
            code = game.wait_exit(5)
            self.assertEqual(code, 0, "exit code after the box (None: still running); output:\n"
                             + game.output())


if __name__ == "__main__":
    e2e.main()
