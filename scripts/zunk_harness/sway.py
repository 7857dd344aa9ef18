"""A private headless sway for the Wayland tests, and what runs on it.

sway refuses to run as root. Run as root, this makes an unprivileged system
user (USER below) and runs sway and the game under it in a folder that user
owns. The tools talk to sway's sockets directly: swaymsg for the window tree,
grim for pixels, wtype for keys.
"""

import glob
import json
import os
import pwd
import shutil
import subprocess
import tempfile

from .launch import Run, give
from .processes import wait_until
from .session import Session

USER = "zunk-e2e"
OUTPUT_W, OUTPUT_H = 1280, 1024
SWAY_CONFIG = """\
output HEADLESS-1 resolution {w}x{h} position 0 0
xwayland disable
# sway tiles a new window over the whole output; the game keeps its own size.
for_window [title=".*"] floating enable
""".format(w=OUTPUT_W, h=OUTPUT_H)


def as_user(env):
    """The command prefix that runs a program as the unprivileged user with
    exactly env (nothing of ours leaks in)."""
    prefix = ["runuser", "-u", USER, "--"] if os.geteuid() == 0 else []
    return prefix + ["env", "-i"] + ["%s=%s" % kv for kv in sorted(env.items())]


def sanitizer_env(folder):
    """The sanitizer settings of this run for a program that runs as the user:
    `env -i` would drop them, and a suppressions file in a folder the user
    cannot read would stop it at start, so such files are copied into folder."""
    env = {}
    for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
        value = os.environ.get(name)
        if not value:
            continue
        options = []
        for option in value.split(":"):
            key, _, path = option.partition("=")
            if key == "suppressions" and path:
                copy = os.path.join(folder, "%s-%s" % (name.lower(), os.path.basename(path)))
                shutil.copy(path, copy)
                give(copy, USER)
                option = "suppressions=" + copy
            options.append(option)
        env[name] = ":".join(options)
    return env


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
                          capture_output=True, text=True, timeout=60)
    try:
        pwd.getpwnam(USER)  # another run may have made it meanwhile
    except KeyError:
        raise RuntimeError("cannot create the user %s: %s" % (USER, done.stderr)) from None


class Sway(Session):
    """A headless sway in a private folder, with the game's files beside it."""

    TOOLS = ("sway", "swaymsg", "grim", "wtype")
    MissingTools = AssertionError

    def __init__(self):
        self.server = self.home = None

    def _start(self):
        _ensure_user()
        self.home = tempfile.mkdtemp(prefix="zunk-e2e-wayland-")
        self.runtime = os.path.join(self.home, "run")
        os.mkdir(self.runtime, 0o700)
        config = os.path.join(self.home, "sway.config")
        with open(config, "w") as f:
            f.write(SWAY_CONFIG)
        for name in (self.home, self.runtime, config):
            give(name, USER)
        self.base_env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": self.home,
                         "XDG_RUNTIME_DIR": self.runtime, "LC_ALL": "C.UTF-8"}
        self.server = Run(as_user(dict(self.base_env, WLR_BACKENDS="headless",
                                       WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman"))
                          + ["sway", "--config", config], None, own_session=True,
                          parent=self.home, owner=USER)
        self.server.launch()

        def ready():
            if not self.server.alive():
                raise AssertionError("sway ended with code %s; its output:\n%s"
                                     % (self.server.proc.returncode, self.output()))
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
        if self.server:
            self.server.__exit__(*exc)
            self.server = None
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    def output(self):
        return self.server.output(tail=4000)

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
