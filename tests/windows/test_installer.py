"""The Windows installer under Wine, as a player installs, plays, upgrades
and removes the game: msiexec /i ... /qn puts the zip's files into
Program Files\\ZUNK!!!, adds a Start-menu shortcut that starts the game in
that folder and an entry among the installed apps; a later version (or the
same one rebuilt) replaces it, an earlier one is refused; msiexec /x ... /qn
leaves nothing of it. Each test has a Wine prefix of its own.

Usage: PYTHONPATH=scripts python3 tests/windows/test_installer.py \
           --zip dist/zunk-VERSION-windows-x64.zip --msi dist/zunk-VERSION-windows-x64.msi
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
from typing import NamedTuple

# Before the harness is imported: no __pycache__ beside the sources.
sys.dont_write_bytecode = True
from zunk_harness import game, icons, launch, suite, wine
from zunk_harness.paths import ROOT
from zunk_harness.rules import BIRD3

import shell_link
import wine_prefix

# The product as install/windows/zunk.wxs names it, and where it goes.
PRODUCT = "ZUNK!!!"
INSTALL_DIR = "C:\\Program Files\\" + PRODUCT
UNINSTALL = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
PRODUCTS = "HKLM\\Software\\Classes\\Installer\\Products"
# Windows Installer's own cache; it may stay, empty, once its last product goes.
INSTALLER_CACHE = os.path.join("windows", "Installer")


class Options(NamedTuple):
    unpacked: str  # the zip's folder
    zip: str
    msi: str
    version: str


class ShortcutGame(wine.WineGame):
    """The game as its Start-menu shortcut starts it: the shortcut's target
    in the shortcut's working folder (start /d; Wine's start opening the
    shortcut itself would not wait for the game)."""

    def __init__(self, desktop, link):
        desktop.env.update(wine.environment(desktop.env))
        super(wine.WineGame, self).__init__(
            desktop, wine.command("start", "/wait", "/d", link.working_dir, link.target), launch.Contents())
        self.executable = link.target


class InstallerTest(suite.DesktopTest):

    def setUp(self):
        self.prefix = wine_prefix.Prefix().__enter__()
        self.addCleanup(self.prefix.__exit__, None, None, None)
        self.before = self.prefix.files()

    def msiexec(self, action, msi):
        code, out = self.prefix.run("msiexec", action, "Z:" + msi.replace("/", "\\"), "/qn")
        return code, out

    def install(self, msi):
        code, out = self.msiexec("/i", msi)
        self.assertEqual(code, 0, "msiexec /i %s failed:\n%s" % (os.path.basename(msi), out))

    def entries(self):
        """The installed apps named ZUNK!!!: {their key: their values}."""
        return {key: values for key, values in self.prefix.registry(UNINSTALL).items()
                if values.get("DisplayName") == PRODUCT}

    def shortcuts(self):
        return sorted(path for path in self.prefix.files() if os.path.basename(path) == PRODUCT + ".lnk")

    def assert_installed(self, version):
        entries = self.entries()
        self.assertEqual(len(entries), 1, "installed apps named %s: %s" % (PRODUCT, list(entries)))
        (entry,) = entries.values()
        self.assertEqual(entry.get("DisplayVersion"), version)
        self.assertEqual(entry.get("Publisher"), "The ZUNK!!! developers")
        self.assertRegex(entry.get("UninstallString", ""), r"(?i)^MsiExec\.exe /X\{[0-9A-F-]{36}\}$")
        folder = self.prefix.unix(INSTALL_DIR)
        installed = sorted(os.path.relpath(os.path.join(t, n), folder) for t, _d, names in os.walk(folder)
                           for n in names)
        shipped = sorted(os.path.relpath(os.path.join(t, n), self.options.unpacked)
                         for t, _d, names in os.walk(self.options.unpacked) for n in names)
        self.assertEqual(installed, shipped, "what Program Files\\ZUNK!!! holds")
        self.assertEqual(len(self.shortcuts()), 1, "shortcuts: %s" % self.shortcuts())
        return entry

    def assert_nothing_left(self):
        left = self.prefix.files() - self.before - {INSTALLER_CACHE}
        self.assertEqual(sorted(left), [], "files and folders left behind")
        cache = self.prefix.unix("C:\\windows\\Installer")
        self.assertEqual(os.listdir(cache) if os.path.isdir(cache) else [], [], "left in the installer cache")
        self.assertEqual(self.entries(), {}, "still among the installed apps")
        products = self.prefix.registry(PRODUCTS)
        self.assertEqual([k for k, v in products.items() if v.get("ProductName") == PRODUCT], [],
                         "still registered with Windows Installer")
        self.assertEqual(self.prefix.registry("HKLM\\Software\\" + PRODUCT), {}, "its own registry key")
        self.assertEqual(self.prefix.desktop_entries(), [], "Wine's menu builder made desktop entries")

    def test_install_play_from_the_shortcut_and_remove(self):
        self.install(self.options.msi)
        self.assert_installed(self.options.version)
        # The entry's icon is the game's.
        (product,) = [v for v in self.prefix.registry(PRODUCTS).values() if v.get("ProductName") == PRODUCT]
        with open(self.prefix.unix(product["ProductIcon"]), "rb") as shown, open(icons.ICO, "rb") as painted:
            self.assertEqual(shown.read(), painted.read(), "the installed apps' icon")

        (shortcut,) = self.shortcuts()
        link = shell_link.read(os.path.join(self.prefix.path, "drive_c", shortcut))
        self.assertEqual(link.target.lower(), (INSTALL_DIR + "\\zunk.exe").lower())
        self.assertEqual(link.working_dir.rstrip("\\").lower(), INSTALL_DIR.lower())
        with ShortcutGame(self.desktop, link) as played:
            played.start()
            time.sleep(1.0)
            self.assertEqual(played.boxes(game.application_title("zunk.exe")), [],
                             "an error box: the game did not find its frames in its working folder")
            self.assertIsNotNone(played.shoot(BIRD3), "a shot on bird 3 did not score")
            # The caption and the taskbar: Wine hands the window's icons on to X.
            carried = icons.window_icons(self.desktop, played.wid)
            painted = icons.ico_pictures()
            self.assertEqual(sorted(carried), [16, 32], "the window's small and large icons")
            for size in (16, 32):
                self.assertEqual(icons.differences(carried[size], painted[size]), 0,
                                 "the window's %d-pixel icon is not the game's" % size)

        code, out = self.msiexec("/x", self.options.msi)
        self.assertEqual(code, 0, "msiexec /x failed:\n%s" % out)
        self.assert_nothing_left()

    def test_a_later_version_replaces_the_installed_one_and_an_earlier_is_refused(self):
        later = "%s.1" % self.options.version
        with tempfile.TemporaryDirectory(prefix="zunk-msi-") as built:
            def msi(version, folder):
                out = subprocess.run(["bash", os.path.join(ROOT, "scripts", "windows-msi"), self.options.zip,
                                      os.path.join(built, folder), version],
                                     capture_output=True, text=True, timeout=600, check=True).stdout
                return out.strip().splitlines()[-1]
            rebuilt, newer = msi(self.options.version, "rebuilt"), msi(later, "later")

            self.install(self.options.msi)
            first = self.assert_installed(self.options.version)
            # The same version built again, with a product code of its own.
            self.install(rebuilt)
            self.assertNotEqual(self.assert_installed(self.options.version)["UninstallString"],
                                first["UninstallString"], "the rebuilt package did not replace the first")
            self.install(newer)
            self.assert_installed(later)
            code, _out = self.msiexec("/i", self.options.msi)
            self.assertNotEqual(code, 0, "an earlier version installed over a later one")
            self.assert_installed(later)

            code, out = self.msiexec("/x", newer)
            self.assertEqual(code, 0, "msiexec /x failed:\n%s" % out)
        self.assert_nothing_left()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True, help="dist/zunk-VERSION-windows-x64.zip")
    parser.add_argument("--msi", required=True, help="dist/zunk-VERSION-windows-x64.msi")
    args, rest = parser.parse_known_args()
    version = os.path.basename(args.msi).split("-")[1]
    with wine.unpacked(args.zip) as unpacked:
        suite.run(Options(unpacked, os.path.abspath(args.zip), os.path.abspath(args.msi), version), rest)


if __name__ == "__main__":
    main()
