"""What the Windows zip and installer hold, as a Windows player opens it:
every text a .txt file with Windows line ends, whose references to the other
papers resolve; a README that names the game's and Qt's source; the
installer holding the zip's files byte for byte; and zunk.exe with the
game's icon and its declared DPI awareness. No Wine needed.

Usage: PYTHONPATH=scripts python3 tests/windows/test_papers.py \
           --zip dist/zunk-VERSION-windows-x64.zip --msi dist/zunk-VERSION-windows-x64.msi
"""

import argparse
import filecmp
import os
import re
import subprocess
import sys
import tempfile
from typing import NamedTuple

# Before the harness is imported: no __pycache__ beside the sources.
sys.dont_write_bytecode = True
from zunk_harness import icons, suite, wine


class Options(NamedTuple):
    unpacked: str  # the zip's folder
    msi: str
    dist: str  # the folder the zip and the installer were written to


# Links from one paper to another: a Markdown link, and the licence file an
# attribution of a part of Qt names.
REFERENCES = (re.compile(r"\]\(([^)#]+)\)"), re.compile(r'"LicenseFile": "([^"]+)"'))


def papers(folder):
    """Every file of folder that is no program and no picture, by its path
    relative to folder."""
    found = []
    for top, _dirs, files in os.walk(folder):
        for name in files:
            if not name.lower().endswith((".exe", ".jpg")):
                found.append(os.path.relpath(os.path.join(top, name), folder))
    return sorted(found)


class PapersTest(suite.ProgramTest):

    def test_every_text_is_a_txt_with_windows_line_ends(self):
        texts = papers(self.options.unpacked)
        self.assertGreater(len(texts), 10, "too few papers: %s" % texts)
        for name in texts:
            with self.subTest(name):
                self.assertTrue(name.lower().endswith(".txt"), "Windows knows no program for %s" % name)
                with open(os.path.join(self.options.unpacked, name), "rb") as f:
                    data = f.read()
                data.decode("utf-8")
                self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), "Unix line ends in %s" % name)

    def test_references_between_papers_resolve(self):
        references = 0
        for name in papers(self.options.unpacked):
            folder = os.path.dirname(os.path.join(self.options.unpacked, name))
            with open(os.path.join(self.options.unpacked, name), encoding="utf-8") as f:
                text = f.read()
            for pattern in REFERENCES:
                for target in pattern.findall(text):
                    if re.match(r"[a-z]+:", target):
                        continue  # a web address
                    references += 1
                    with self.subTest(name=name, target=target):
                        self.assertTrue(os.path.isfile(os.path.join(folder, target)),
                                        "%s names %s, which is not beside it" % (name, target))
        # libjpeg-turbo's README link and the attributions' licence files.
        self.assertGreater(references, 8)

    def test_readme_names_the_sources_and_the_installer(self):
        version = re.search(r"zunk-([\d.]+)-windows-x64", os.path.basename(self.options.msi)).group(1)
        with open(os.path.join(self.options.unpacked, "README.txt"), encoding="utf-8") as f:
            readme = " ".join(f.read().split())
        source = "zunk-%s-src.tar.xz" % version
        for wanted in (source, "zunk-%s-windows-x64.msi" % version, "zunk-%s-windows-x64.zip" % version,
                       "qt6-base, version 6.4.2", "Program Files\\ZUNK!!!"):
            self.assertIn(wanted, readme)
        # The archive it names is written beside the zip and holds the build.
        archive = os.path.join(self.options.dist, source)
        self.assertTrue(os.path.isfile(archive), "%s was not written" % archive)
        listing = subprocess.run(["tar", "-tJf", archive], capture_output=True, text=True, timeout=120,
                                 check=True).stdout
        for member in ("CMakeLists.txt", "install/windows/zunk.wxs", "ui/main.cpp", "assets/icon/zunk.ico"):
            self.assertIn("zunk-%s/%s\n" % (version, member), listing)

    def test_the_installer_holds_the_zips_files(self):
        with tempfile.TemporaryDirectory(prefix="zunk-msi-") as out:
            subprocess.run(["msiextract", "-C", out, self.options.msi], capture_output=True, timeout=120,
                           check=True)
            (installed,) = [os.path.join(top, d) for top, dirs, _ in os.walk(out) for d in dirs
                            if d == "ZUNK!!!"]
            shipped = sorted(os.path.relpath(os.path.join(t, n), self.options.unpacked)
                             for t, _d, files in os.walk(self.options.unpacked) for n in files)
            got = sorted(os.path.relpath(os.path.join(t, n), installed)
                         for t, _d, files in os.walk(installed) for n in files)
            self.assertEqual(got, shipped)
            _same, mismatch, errors = filecmp.cmpfiles(self.options.unpacked, installed, shipped,
                                                       shallow=False)
            self.assertEqual(mismatch + errors, [], "files that differ from the zip's")


class ProgramResourcesTest(suite.ProgramTest):
    """What Explorer, a shortcut and Windows' loader read from zunk.exe."""

    def exe(self):
        return os.path.join(self.options.unpacked, "zunk.exe")

    def resource(self, kind, name):
        return subprocess.run(["wrestool", "-x", "--raw", "--type=%s" % kind, "--name=%s" % name, self.exe()],
                              capture_output=True, timeout=60, check=True).stdout

    def test_its_only_icon_is_the_games_at_every_size(self):
        listing = subprocess.run(["wrestool", "-l", self.exe()], capture_output=True, text=True, timeout=60,
                                 check=True).stdout
        # Explorer shows the first icon group; there is one, MAINICON.
        self.assertEqual(re.findall(r"--type=14 --name='?([^' ]+)", listing), ["MAINICON"])
        with open(icons.ICO, "rb") as f:
            painted = icons.ico_entries(f.read())
        self.assertEqual([size for size, _ in painted], [16, 24, 32, 48, 64, 128, 256])
        self.assertTrue(painted[-1][1].startswith(icons.PNG_SIGNATURE), "256 is not stored as PNG")
        # The group's entries are the icon file's, in order, as icons 1 to 7.
        for number, (size, payload) in enumerate(painted, 1):
            with self.subTest(size=size):
                self.assertEqual(self.resource(3, number), payload)

    def test_the_manifest_declares_per_monitor_v2_awareness(self):
        manifest = self.resource(24, 1).decode("utf-8")
        self.assertRegex(manifest, r"<dpiAwareness[^>]*>\s*PerMonitorV2\b")
        self.assertRegex(manifest, r"<dpiAware[^>]*>\s*true/pm\s*<")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True, help="dist/zunk-VERSION-windows-x64.zip")
    parser.add_argument("--msi", required=True, help="dist/zunk-VERSION-windows-x64.msi")
    args, rest = parser.parse_known_args()
    with wine.unpacked(args.zip) as unpacked:
        dist = os.path.dirname(os.path.abspath(args.zip))
        suite.run(Options(unpacked, os.path.abspath(args.msi), dist), rest)


if __name__ == "__main__":
    main()
