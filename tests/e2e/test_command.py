"""The command as a shell user meets it: --help and --version, a misused
command line and a start with no display answering, none of which needs a
display; Qt's own -platform and QT_QPA_PLATFORM still choose where the game
runs, offscreen with no display at all."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from zunk_harness import processes, suite
from zunk_harness.paths import ROOT


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        return re.search(r"project\(zunk VERSION (\S+)", f.read()).group(1)


def free_display():
    """A display name no X server answers on."""
    for number in range(150, 400):
        if not any(os.path.exists(p % number) for p in ("/tmp/.X11-unix/X%d", "/tmp/.X%d-lock")):
            return ":%d" % number
    raise RuntimeError("no free X display number")


class CommandLineTest(suite.ProgramTest):

    def setUp(self):
        # Also the working folder and a runtime folder with no compositor in it.
        self.folder = tempfile.mkdtemp(prefix="zunk-command-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def env(self, extra):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                            "QT_QPA_PLATFORM")}
        env.update(XDG_RUNTIME_DIR=self.folder, HOME=self.folder, LC_ALL="C.UTF-8")
        env.update(extra)
        return env

    def zunk(self, args, env=None):
        return subprocess.run([self.options.zunk] + list(args), env=self.env(env or {}), cwd=self.folder,
                              capture_output=True, text=True, timeout=30)

    def usage(self):
        done = self.zunk(["--help"])
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        return done.stdout

    def test_help_and_version_need_no_display(self):
        usage = self.usage()
        self.assertTrue(usage.startswith("Usage: zunk [options]\n"), usage)
        for option in ("-h, --help", "-v, --version", "-platform"):
            self.assertIn(option, usage)
        cases = [(["-h"], usage), (["--version"], "zunk %s\n" % project_version()),
                 (["-v"], "zunk %s\n" % project_version()),
                 # Qt's options do not hide ours.
                 (["-platform", "offscreen", "--version"], "zunk %s\n" % project_version())]
        for args, out in cases:
            with self.subTest(args=args):
                done = self.zunk(args)
                self.assertEqual((done.returncode, done.stdout, done.stderr), (0, out, ""))

    def test_a_misused_command_line_gets_an_error_and_the_usage(self):
        usage = self.usage()
        cases = [(["--bogus"], "unknown option 'bogus'"), (["-x"], "unknown option 'x'"),
                 (["frames"], "unexpected argument 'frames'"),
                 (["-platform"], "missing value after '-platform'")]
        for args, error in cases:
            with self.subTest(args=args):
                done = self.zunk(args)
                self.assertEqual((done.returncode, done.stdout), (2, ""))
                self.assertEqual(done.stderr, "zunk: %s\n%s" % (error, usage))

    def test_no_display_answering_ends_with_one_line(self):
        free = free_display()
        cases = [
            ({}, [], "cannot open a display (DISPLAY or WAYLAND_DISPLAY is not set)"),
            ({"DISPLAY": free}, [], "cannot open display " + free),
            ({}, ["-display", free], "cannot open display " + free),
            ({"WAYLAND_DISPLAY": "zunk-none"}, [],
             "cannot open Wayland display zunk-none or an X display (DISPLAY is not set)"),
            ({"QT_QPA_PLATFORM": "xcb"}, [], "cannot open an X display (DISPLAY is not set)"),
        ]
        for env, args, error in cases:
            with self.subTest(env=env, args=args):
                done = self.zunk(args, env)
                # 1, not Qt's abort (-6) with its core dump.
                self.assertEqual((done.returncode, done.stdout, done.stderr),
                                 (1, "", "zunk: %s\n" % error))

    def test_qt_platform_choice_still_runs_the_game_without_a_display(self):
        cases = [({"QT_QPA_PLATFORM": "offscreen"}, []), ({}, ["-platform", "offscreen"]),
                 ({"DISPLAY": free_display()}, ["-platform", "offscreen"])]
        for env, args in cases:
            with self.subTest(env=env, args=args):
                proc = subprocess.Popen([self.options.zunk] + args, env=self.env(env), cwd=self.folder,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                try:
                    # A start that fails ends at once; the game runs until told.
                    time.sleep(1.5)
                    running = proc.poll() is None
                    proc.send_signal(signal.SIGTERM)
                    out = proc.communicate(timeout=10)[0]
                finally:
                    if proc.poll() is None:
                        proc.kill()
                        processes.reap_killed(proc)
                self.assertTrue(running, "the game ended at start (%s): %s" % (proc.returncode, out))
                self.assertEqual(proc.returncode, 0, out)


if __name__ == "__main__":
    suite.main()
