"""One run of a program (the game, a program it is measured against,
zunk.exe under Wine) in a fresh folder of its own that holds the frame
files, as a player starts the game where its frames are."""

import os
import pwd
import shutil
import subprocess
import tempfile
import time

from . import processes
from .rules import FRAME_NAMES


class Contents:
    """What a run's folder holds: copies of names from the folder source
    (the nine frame files unless told; ALL for every file), less missing,
    plus broken files that are no pictures and copies of the files extra
    (paths). renamed gives a copy a name of its own. No source: only what
    extra names."""

    ALL = None

    def __init__(self, source=None, names=FRAME_NAMES, missing=(), broken=(), renamed=None, extra=()):
        self.source = source and os.path.abspath(source)
        self.names, self.missing, self.broken = names, tuple(missing), tuple(broken)
        self.renamed = dict(renamed or {})
        self.extra = tuple(os.path.abspath(path) for path in extra)

    def listing(self):
        if self.source is None:
            return []
        names = sorted(os.listdir(self.source)) if self.names is self.ALL else list(self.names)
        absent = [n for n in names if not os.path.exists(os.path.join(self.source, n))]
        if absent:
            raise AssertionError("files missing in %s: %s" % (self.source, absent))
        return [n for n in names if n not in self.missing]

    def fill(self, folder, owner=None):
        for name in self.listing():
            self.copy(name, folder, owner)
        for path in self.extra:
            copy = os.path.join(folder, os.path.basename(path))
            shutil.copy(path, copy)
            give(copy, owner)
        for name in self.broken:
            path = os.path.join(folder, name)
            with open(path, "w") as f:
                f.write("this is not a picture\n")
            give(path, owner)

    def copy(self, name, folder, owner=None):
        """Puts name into folder afresh; returns its path there."""
        source = os.path.join(self.source, name)
        target = os.path.join(folder, self.renamed.get(name, name))
        if os.path.isdir(source):
            shutil.copytree(source, target)
        else:
            shutil.copy(source, target)
        give(target, owner)
        return target


def give(path, owner):
    """Hands a file or folder of ours to the user owner (when root)."""
    if owner is not None and os.geteuid() == 0:
        user = pwd.getpwnam(owner)
        os.chown(path, user.pw_uid, user.pw_gid)


class Run:
    """A program started with argv and env in a fresh folder that holds
    contents, its output in log (a file opened for reading too) or a
    temporary file. The folder is made in parent (the system's temporary
    folder unless told) and handed to owner; the program is stopped and the
    folder removed when the run ends.

    preexec_fn runs in the child before the program (by default it dies with
    us); with own_session the program starts a session of its own, and its
    whole group is stopped at the end."""

    def __init__(self, argv, env, contents=None, log=None, preexec_fn=processes.die_with_parent,
                 own_session=False, parent=None, owner=None, stop_grace=3.0):
        self.argv, self.env = list(argv), env
        # What the program is named by in messages; a driver may name it better.
        self.executable = self.argv[0]
        self.contents = contents or Contents()
        self.log, self.preexec_fn, self.own_session = log, preexec_fn, own_session
        self.parent, self.owner, self.stop_grace = parent, owner, stop_grace
        self.proc = self.workdir = None

    def __enter__(self):
        return processes.entered(self, self.launch)

    def launch(self):
        self.workdir = tempfile.mkdtemp(prefix="zunk-run-", dir=self.parent)
        give(self.workdir, self.owner)
        self.contents.fill(self.workdir, self.owner)
        if self.log is None:
            self.log = tempfile.TemporaryFile("w+")
        # From just before the fork: what start-up times count from.
        self.started = time.monotonic()
        self.proc = subprocess.Popen(self.argv, cwd=self.workdir, env=self.env, stdout=self.log,
                                     stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL if self.own_session else None,
                                     start_new_session=self.own_session, preexec_fn=self.preexec_fn)

    def stop(self):
        if self.own_session:
            processes.stop_group(self.proc, self.stop_grace)
        else:
            processes.stop(self.proc, self.stop_grace)

    def __exit__(self, *exc):
        self.stop()
        if self.log:
            self.log.close()
            self.log = None
        if self.workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)
            self.workdir = None

    def restore(self, name):
        """Puts a file of the contents back into the folder."""
        self.contents.copy(name, self.workdir, self.owner)

    def output(self, tail=None):
        self.log.flush()
        self.log.seek(0)
        text = self.log.read()
        return text[-tail:] if tail else text

    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=10):
        """The exit code, or None when the program still runs after timeout."""
        return processes.wait_exit(self.proc, timeout)


def command_words(command):
    """A command line given as text, split into words; a relative path to a
    file that exists is made absolute, since each program runs in a folder
    of its own."""
    return [os.path.abspath(word) if os.sep in word and not os.path.isabs(word) and os.path.exists(word)
            else word for word in command.split()]
