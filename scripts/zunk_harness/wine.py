"""zunk.exe from its zip under Wine (through scripts/wine-run) on an X
desktop, started in a fresh folder that holds what the zip holds, as a
double-click starts it."""

import contextlib
import os
import re
import shutil
import subprocess
import tempfile
import zipfile

from .game import Game
from .launch import Contents, Run
from .paths import WINE_RUN

# Wine keeps its prefix out of the desktops' private homes: made once.
WINEPREFIX = os.environ.get("WINEPREFIX") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "zunk-windows", "wineprefix")


def environment(env):
    """env with the project's Wine prefix."""
    return dict(env, WINEPREFIX=WINEPREFIX)


def command(program, *args):
    """The command that runs a Windows program (a path, or a name in the
    working folder) under Wine."""
    return [WINE_RUN, program] + list(args)


def end_all():
    """Ends whatever the programs left behind in Wine."""
    subprocess.run([WINE_RUN, "wineserver", "-k"], env=environment(os.environ),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=False)


@contextlib.contextmanager
def unpacked(zip_path):
    """The zip's one top folder, unpacked into a temporary folder for the
    duration."""
    folder = tempfile.mkdtemp(prefix="zunk-windows-")
    try:
        with zipfile.ZipFile(zip_path) as z:
            z.extractall(folder)
        (top,) = os.listdir(folder)
        yield os.path.join(folder, top)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def contents(unpacked_folder, exe_name="zunk.exe", missing=(), broken=()):
    """What a run's folder holds: the zip's files, the program named
    exe_name, less missing, plus broken files that are no pictures."""
    return Contents(unpacked_folder, names=Contents.ALL, missing=missing, broken=broken,
                    renamed={"zunk.exe": exe_name})


class _InWine:
    """Whatever the program left behind in Wine ends with it."""

    def __exit__(self, *exc):
        super().__exit__(*exc)
        end_all()


class WineRun(_InWine, Run):
    """A Windows program from the zip's folder, run under Wine in a fresh
    folder with the zip's files."""

    def __init__(self, env, unpacked_folder, exe_name="zunk.exe", **kwargs):
        super().__init__(command(exe_name), environment(env),
                         contents(unpacked_folder, exe_name), **kwargs)


class WineGame(_InWine, Game):
    """zunk.exe, named exe_name, under Wine on desktop, in a fresh folder
    with what the zip holds less missing. Wine's processes are not the
    game's own, so windows are found by their titles."""

    def __init__(self, desktop, unpacked_folder, exe_name="zunk.exe", missing=(), broken=(), **kwargs):
        desktop.env.update(environment(desktop.env))
        super().__init__(desktop, command(exe_name),
                         contents(unpacked_folder, exe_name, missing, broken), **kwargs)
        self.executable = os.path.join(unpacked_folder, exe_name)

    def _find_window(self):
        if self.proc.poll() is not None:
            raise AssertionError("%s ended with code %s before showing its window; output:\n%s"
                                 % (os.path.basename(self.executable), self.proc.returncode,
                                    self.output()))
        ids = self.desktop.search("--onlyvisible", "--name", "^%s$" % re.escape(self.TITLE))
        return ids[0] if ids else None

    def boxes(self, title):
        return self.desktop.search("--onlyvisible", "--name", "^%s$" % re.escape(title))
