"""zunk.exe on a screen of 144 dpi under Wine (LogPixels in the registry of
a prefix of the suite's own), side by side with 96 dpi. The program is
per-monitor DPI aware (its manifest), so Qt lays the window out in its own
units and draws it at the screen's density: at 144 dpi the whole window is
1.5 times as large, its text as sharp as at 96 dpi, and a shot scores where
the bird is drawn. At 96 dpi nothing changes.

What Wine cannot show: Wine tells every program the screen's density and
never stretches a window, whether the program declares itself DPI aware or
not, so the difference the manifest makes on Windows (a window drawn sharp
at the screen's density rather than drawn at 96 dpi and stretched by
Windows as a picture) is not visible here; test_papers checks the
declaration instead. Wine also has one density for all monitors, so moving
the window between monitors of different density is untested, and the
caption and frame are the X window manager's, not Windows' own.

Usage: PYTHONPATH=scripts python3 tests/windows/test_high_dpi.py \
           --zip dist/zunk-VERSION-windows-x64.zip [unittest args]
"""

import argparse
import sys
import time
from typing import NamedTuple

# Before the harness is imported: no __pycache__ beside the sources.
sys.dont_write_bytecode = True
from zunk_harness import suite, wine
from zunk_harness.layout import BIRD_SIZE, BIRD_TOPS, CLIENT_H, CLIENT_W, CONTROLS, LEFT_SKY, SCORE_AREA
from zunk_harness.player import bills
from zunk_harness.processes import wait_until
from zunk_harness.rules import HUNTER_SPEEDS

import wine_prefix

DENSITIES = ((96, 1.0), (144, 1.5))
# The score label's and the clock's text, with the panel around it.
TEXTS = {"score": (505, 10, 100, 20), "clock": CONTROLS["clock"].rect}


class Options(NamedTuple):
    unpacked: str  # the zip's folder


def scaled(rect, scale):
    return tuple(round(v * scale) for v in rect)


def grey(shot, rect):
    """Rows of grey levels of a client rectangle."""
    w = rect[2]
    values = [(r + g + b) / 3 for _x, _y, r, g, b in shot.pixels(rect)]
    return [values[i:i + w] for i in range(0, len(values), w)]


def stretched(rows, scale):
    """The picture stretched by scale, bilinearly, as Windows stretches the
    window of a program that is not DPI aware."""
    h, w = len(rows), len(rows[0])
    out = []
    for y_out in range(round(h * scale)):
        y = min(max((y_out + 0.5) / scale - 0.5, 0), h - 1)
        y0, fy = int(y), y - int(y)
        y1 = min(y0 + 1, h - 1)
        row = []
        for x_out in range(round(w * scale)):
            x = min(max((x_out + 0.5) / scale - 0.5, 0), w - 1)
            x0, fx = int(x), x - int(x)
            x1 = min(x0 + 1, w - 1)
            top = rows[y0][x0] * (1 - fx) + rows[y0][x1] * fx
            bottom = rows[y1][x0] * (1 - fx) + rows[y1][x1] * fx
            row.append(top * (1 - fy) + bottom * fy)
        out.append(row)
    return out


def half_tones(rows):
    """Pixels between the letters' ink and the panel, for each pixel of full
    ink: the edges of sharp letters are one pixel wide, those of blurred ones
    wider."""
    values = [v for row in rows for v in row]
    dark, light = min(values), max(values)
    ink = [(light - v) / (light - dark) for v in values]
    return sum(1 for i in ink if 0.2 < i < 0.8) / max(1, sum(1 for i in ink if i >= 0.8))


class HighDensityTest(suite.DesktopTest):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.prefix = wine_prefix.Prefix().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.prefix.__exit__(None, None, None)
        super().tearDownClass()

    def game_at(self, dpi):
        """The game on a screen of dpi dots per inch; Wine reads it as it starts."""
        self.prefix.run("reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", str(dpi), "/f")
        self.prefix.run("wineserver", "-k")
        return wine.WineGame(self.desktop, self.options.unpacked)

    def test_the_whole_window_grows_and_its_text_stays_sharp(self):
        texts = {}
        for dpi, scale in DENSITIES:
            with self.subTest(dpi=dpi), self.game_at(dpi) as game:
                _x, _y, w, h, _o = self.desktop.geometry(game.wid)
                # Exact at 96 dpi; rounding may cost a pixel or two at 1.5 times.
                slack = 0 if scale == 1 else 2
                self.assertLessEqual(abs(w - CLIENT_W * scale), slack, "client width %d at %d dpi" % (w, dpi))
                self.assertLessEqual(abs(h - CLIENT_H * scale), slack, "client height %d at %d dpi" % (h, dpi))
                shot = game.shot()
                texts[dpi] = {name: grey(shot, scaled(rect, scale)) for name, rect in TEXTS.items()}
        for name in TEXTS:
            with self.subTest(text=name):
                at_96, at_144 = half_tones(texts[96][name]), half_tones(texts[144][name])
                blurred = half_tones(stretched(texts[96][name], 1.5))
                self.assertLessEqual(at_144, 1.2 * at_96 + 0.05,
                                     "the %s's letters at 144 dpi are blurred: %.2f half tones a full-ink "
                                     "pixel against %.2f at 96 dpi" % (name, at_144, at_96))
                # The measure tells a stretched picture from a sharp one.
                self.assertGreater(blurred, 1.5 * at_144, "%s: stretched %.2f, at 144 dpi %.2f"
                                   % (name, blurred, at_144))

    def test_a_shot_scores_where_the_bird_is_drawn(self):
        for dpi, scale in DENSITIES:
            with self.subTest(dpi=dpi), self.game_at(dpi) as game:
                game.client_w = round(CLIENT_W * scale)
                score = scaled(SCORE_AREA, scale)
                game.start()
                time.sleep(0.5)
                before = game.shot()
                game.click(*scaled(LEFT_SKY, scale))
                time.sleep(0.8)
                self.assertTrue(game.shot().same(before, score), "a click on the sky scored at %d dpi" % dpi)
                for bird, speed in enumerate(HUNTER_SPEEDS):
                    self.assertTrue(self.shoot(game, scale, bird, speed, score),
                                    "a shot on bird %d did not score at %d dpi" % (bird + 1, dpi))

    def shoot(self, game, scale, bird, speed, score):
        """Clicks the middle of a flying bird, at its first height, as the
        screen shows it, until the score changes (three tries)."""
        top, (w, h) = BIRD_TOPS[bird], BIRD_SIZE
        for _ in range(3):
            before = game.shot()
            points = bills(before, scaled((0, top, CLIENT_W, h), scale))
            if not points:
                continue
            # A step ahead of the middle: the bill is a few pixels in.
            left = min(p[0] for p in points)
            game.click(max(left + round((w // 2 - 3 - speed) * scale), 0), round((top + h // 2) * scale))
            if wait_until(lambda: not game.shot().same(before, score), 2):
                return True
        return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True, help="dist/zunk-VERSION-windows-x64.zip")
    args, rest = parser.parse_known_args()
    with wine.unpacked(args.zip) as unpacked:
        suite.run(Options(unpacked), rest)


if __name__ == "__main__":
    main()
