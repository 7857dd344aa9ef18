"""A Wine prefix of a test's own, made afresh (about 20 s) and removed after:
what an installer writes, or a screen density set in its registry, stays
out of the prefix the other Windows tests share. While it is in use, the
harness's Wine runs (zunk_harness.wine) run in it too.

wine-run keeps Wine's menu builder out; XDG_DATA_HOME points into the
prefix's folder, where the menu builder would write its desktop entries, so
that a test can check that none were made."""

import os
import re
import shutil
import subprocess
import tempfile

from zunk_harness import wine


class Prefix:

    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="zunk-wineprefix-")
        self.path = os.path.join(self.root, "prefix")
        self.data_home = os.path.join(self.root, "data")
        self.env = dict(os.environ, WINEPREFIX=self.path, XDG_DATA_HOME=self.data_home)
        self.env.pop("WINEDLLOVERRIDES", None)
        self._shared, wine.WINEPREFIX = wine.WINEPREFIX, self.path
        try:
            subprocess.run(wine.command("--prepare"), env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=300, check=True)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        subprocess.run(wine.command("wineserver", "-k"), env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60, check=False)
        wine.WINEPREFIX = self._shared
        shutil.rmtree(self.root, ignore_errors=True)

    def run(self, *args, timeout=300):
        """A Windows program run to its end; returns its exit code and output."""
        done = subprocess.run(wine.command(*args), env=self.env, capture_output=True, text=True,
                              errors="replace", timeout=timeout, check=False)
        return done.returncode, done.stdout + done.stderr

    def unix(self, windows_path):
        """Where a path on drive C: is in this machine's file system."""
        drive, rest = windows_path.split(":", 1)
        if drive.upper() != "C":
            raise ValueError("not on drive C: %s" % windows_path)
        return os.path.join(self.path, "drive_c", *[p for p in rest.split("\\") if p])

    def files(self):
        """Every path under drive C:, relative to it, but Windows' and the
        users' temporary folders."""
        drive = os.path.join(self.path, "drive_c")
        found = set()
        for top, dirs, names in os.walk(drive):
            relative = os.path.relpath(top, drive)
            dirs[:] = [d for d in dirs if d.lower() != "temp"]
            for name in dirs + names:
                found.add(os.path.normpath(os.path.join(relative, name)))
        return found

    def registry(self, key):
        """{subkey: {value name: value}} of a key and all below it, as
        reg query /s lists them; empty when the key does not exist."""
        code, out = self.run("reg", "query", key, "/s")
        keys, current = {}, None
        if code != 0:
            return keys
        for line in out.splitlines():
            if line.startswith("HKEY_"):
                current = keys.setdefault(line.strip(), {})
                continue
            value = re.match(r"    (.*?)    (REG_\w+)    ?(.*)$", line)
            if value and current is not None:
                current[value.group(1)] = value.group(3)
        return keys

    def desktop_entries(self):
        """Files a menu builder wrote into XDG_DATA_HOME."""
        return [os.path.join(top, name) for top, _dirs, names in os.walk(self.data_home) for name in names]
