"""The game's web page in headless Chromium, served as a static host
serves it, with trusted input through the DevTools protocol: it loads under
its own strict policy, shows the window at its size with the keyboard on
START, plays as on the desktop with a mouse and on a phone with touches,
tells a screen reader its controls, plays offline once it has been loaded,
and says so when the game has ended.

Run as `python3 test_web.py --page dist/zunk-VERSION-web --frames
assets/frames [unittest args]`,
with the harness (scripts/) on PYTHONPATH."""

import argparse
import json
import os
import shutil
import tempfile
import time

from zunk_harness import suite
from zunk_harness.browser import FIRST_FRAME, FORM, PHONE, STARTED, Browser
from zunk_harness.layout import (BIRDS, BUTTONS, CLIENT_H, CLIENT_W, CONTROLS, HINT_POINT, LABELS, LEFT_SKY,
                                 LEVELS, SKY_POINT, TITLE)
from zunk_harness.processes import wait_until
from zunk_harness.rules import BIRD3, HUNTER_SPEEDS
from zunk_harness.webhost import POLICY, PageServer, page_policy

# Every control of the window in the page, in creation order: its number,
# what it is, its text, its name and where it is drawn.
CONTROLS_JS = """Array.from(document.querySelectorAll('#game > div.form > [data-control]')).map(e => {
  const r = e.getBoundingClientRect();
  return {n: Number(e.dataset.control), tag: e.tagName.toLowerCase(), kind: e.className,
          text: e.textContent, name: e.getAttribute('aria-label'), rect: [r.left, r.top, r.width, r.height]};
})"""
# The hint window's text and corner while it shows, else null.
HINT_JS = """(() => {
  const h = document.querySelector('body > div.hint');
  if (!h || h.hidden) return null;
  const s = getComputedStyle(h), r = h.getBoundingClientRect();
  if (s.display === 'none' || s.visibility === 'hidden' || r.width === 0) return null;
  return {text: h.textContent, left: r.left, top: r.top};
})()"""
BOX_OPEN = "!!document.querySelector('dialog.box[open]')"
ENDED = "!document.getElementById('ended').hidden"
# A reload's new document has not got the mark the old one was given.
MARK = "window.zunkOldDocument = true"
NEW_DOCUMENT = "window.zunkOldDocument === undefined"
# How long the page holds back its loading state (page.css).
LOADING_SHOWN_AT_MS = 250
# Run in a new document before its own scripts: counts the frames drawn
# with the loading state showing, until the game's first frame.
COUNT_LOADING_FRAMES = """window.zunkLoadingFrames = 0;
(function watch() {
  requestAnimationFrame(function () {
    const status = document.getElementById('status');
    if (status && !status.hidden && status.checkVisibility())
      window.zunkLoadingFrames++;
    if (document.body.dataset.firstFrame === undefined)
      watch();
  });
})();"""
STATUS = "document.getElementById('status')"
# The game's size on the page in six frames one after the other, and the
# room the window gives it.
GAME_OVER_FRAMES_JS = """new Promise(done => {
  const sizes = [];
  (function frame() {
    const r = document.getElementById('game').getBoundingClientRect();
    sizes.push([r.width, r.height]);
    if (sizes.length < 6)
      requestAnimationFrame(frame);
    else
      done({sizes: sizes, room: [document.documentElement.clientWidth, innerHeight],
            scrolled: document.scrollingElement.scrollWidth});
  })();
})"""
# Windows the game must be scaled down for: narrower than it by a little,
# the page higher than the window (a scroll bar then takes some width); lower
# and narrower; lower only.
SMALL_WINDOWS = ((620, 600), (500, 300), (1024, 400))
SCROLL_BAR_AT_MOST = 20
# The level checked when the game opens.
CHECKED_LEVEL = "hunter"
BIRD_NAMES = ("Duck 1", "Duck 2", "Duck 3")


class PageCase(suite.SessionTest):
    """One Chromium for a class's tests, a fresh server and tab for each,
    opened as a desktop browser's or, with PHONE_TAB, as a phone's."""

    SESSION = Browser
    PHONE_TAB = False

    def folder(self):
        return self.options.page

    def setUp(self):
        self.server = PageServer(self.folder()).__enter__()
        self.addCleanup(self.server.__exit__, None, None, None)
        self.page = self.session.open(self.server.url, phone=self.PHONE_TAB)
        self.addCleanup(self.page.close)
        self.wait_started()
        self.ids = self.control_ids()

    def wait_started(self):
        self.assertTrue(self.page.wait_for(STARTED, 90), "the game did not start in the page; its messages: %s"
                        % self.page.messages)
        # The window painted whole before anything is done.
        self.assertTrue(self.page.wait_for(FIRST_FRAME, 10), "the page marked no first frame")
        self.form = self.page.attach()

    def control_ids(self):
        """{name in layout.CONTROLS or a bird's name: its data-control}, by
        what each shows when the window opens."""
        ids = {}
        for control in self.page.evaluate(CONTROLS_JS):
            for name, c in CONTROLS.items():
                if "picture" not in control["kind"].split() and control["text"].strip() == c.caption.strip():
                    ids[name] = control["n"]
            if control["name"] in BIRD_NAMES:
                ids[control["name"]] = control["n"]
        return ids

    def selector(self, name):
        return '%s > [data-control="%d"]' % (FORM, self.ids[name])

    def text(self, name):
        return self.page.evaluate("document.querySelector(%s).textContent" % json.dumps(self.selector(name)))

    def centre(self, name, lead=0.0):
        """The middle of a control in the page, lead CSS pixels to the left."""
        x, y, w, h = self.page.rect(self.selector(name))
        return x + w / 2 - lead, y + h / 2

    def assert_clean(self):
        """Nothing went wrong on the way: the page set its strict policy,
        no error in the console, nothing the policy refused."""
        self.assertEqual(page_policy(self.folder()), POLICY, "index.html does not set the page's policy")
        self.page.pump(0.3)
        self.assertEqual(self.page.errors(), [], "the console shows errors")
        self.assertEqual(self.page.violations, [], "the page's policy was violated")

    def assert_clock(self, running, seconds=1.4):
        before = self.text("clock")
        time.sleep(seconds)
        self.assertEqual(self.text("clock") != before, running,
                         "the clock %s at %s" % ("stood" if running else "moved", before))

    def score_changes(self, aim, attempts=3):
        """Aims (a function giving a point in the page) and fires until the
        score changes; whether it did."""
        before = self.text("score")
        for _ in range(attempts):
            self.fire(*aim())
            if wait_until(lambda: self.text("score") != before, 2):
                return True
        return False

    def fire(self, x, y):
        self.page.click_at(x, y)

    def reloaded(self, how):
        """Does how (which reloads the page) and waits for the new page's
        game to start."""
        self.page.evaluate(MARK)
        how()
        self.assertTrue(self.page.wait_for(NEW_DOCUMENT, 30), "the page was not loaded again")
        self.wait_started()


class PageTest(PageCase):

    def test_the_page_shows_the_window_at_its_size_with_the_keyboard_on_start(self):
        self.assertEqual(self.page.evaluate("document.title"), TITLE)
        self.assertEqual(self.form[2:], [CLIENT_W, CLIENT_H], "the window is not at its client size")
        self.assertEqual(self.page.evaluate("[document.querySelector('%s').getAttribute('role'),"
                                            " document.querySelector('%s').getAttribute('aria-label')]"
                                            % (FORM, FORM)), ["group", TITLE])
        self.assertEqual(self.page.evaluate("document.activeElement.dataset.control"), str(self.ids["start"]),
                         "the keyboard is not on START")
        controls = {c["n"]: c for c in self.page.evaluate(CONTROLS_JS)}
        at = {}
        for n, c in controls.items():
            x, y, w, h = c["rect"]
            at[n] = [x - self.form[0], y - self.form[1], w, h]
        # Buttons and levels take their bounds; a label sizes itself from its corner.
        expected = {name: (c.rect if name in BUTTONS + LEVELS else c.rect[:2]) for name, c in CONTROLS.items()}
        expected.update(zip(BIRD_NAMES, BIRDS))
        for name, rect in expected.items():
            with self.subTest(control=name):
                self.assertIn(name, self.ids, "no control shows %s" % name)
                for got, want in zip(at[self.ids[name]], rect):
                    self.assertAlmostEqual(got, want, delta=0.5)
        for name, (tag, kind) in {"clock": ("span", "label"), "start": ("button", "button"),
                                  "hunter": ("label", "radio"), "Duck 3": ("div", "picture")}.items():
            control = controls[self.ids[name]]
            self.assertEqual(control["tag"], tag, name)
            self.assertIn(kind, control["kind"].split(), name)
        # The crosshair over the window and over a control that asks for it.
        self.assertEqual(self.page.evaluate("[document.querySelector(%s), document.querySelector(%s)]"
                                            ".map(e => getComputedStyle(e).cursor)"
                                            % (json.dumps(FORM), json.dumps(self.selector("start")))),
                         ["crosshair", "crosshair"])
        # Windowed controls come after the drawn ones, so they stack above.
        drawn = [self.ids[n] for n in LABELS + BIRD_NAMES]
        windowed = [self.ids[n] for n in BUTTONS + LEVELS]
        self.assertLess(max(drawn), min(windowed))
        # Each bird's picture is drawn where its control is.
        lefts = self.page.lefts(self.page.shot())
        for bird, (left, rect) in enumerate(zip(lefts, BIRDS)):
            self.assertIsNotNone(left, "bird %d is not drawn at its height" % (bird + 1))
            self.assertTrue(rect[0] <= left < rect[0] + rect[2], "bird %d is not drawn at its place" % (bird + 1))
        self.assert_clean()

    def test_return_on_start_runs_the_clock_and_pause_stops_it(self):
        self.assert_clock(running=False)
        self.page.key("Return")
        self.assert_clock(running=True)
        self.page.click_at(*self.centre("pause"))
        time.sleep(0.3)
        self.assert_clock(running=False)
        self.page.click_at(*self.centre("pause"))
        self.assert_clock(running=True)
        self.assert_clean()

    def test_a_smaller_window_scales_the_game_down_once_and_whole(self):
        for width, height in SMALL_WINDOWS:
            with self.subTest(window=(width, height)):
                self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                               deviceScaleFactor=1, mobile=False)
                self.page.pump(0.5)
                seen = self.page.evaluate(GAME_OVER_FRAMES_JS)
                w, h = seen["sizes"][0]
                self.assertEqual(seen["sizes"], [[w, h]] * 6, "the game changes its size from frame to frame")
                room_w, room_h = seen["room"]
                self.assertTrue(w <= room_w and h <= room_h + 0.5, "a %gx%g game in a %dx%d room"
                                % (w, h, room_w, room_h))
                # A scroll bar's width may be kept free beside it.
                self.assertGreater(w, min(CLIENT_W, room_w - SCROLL_BAR_AT_MOST, room_h * CLIENT_W / CLIENT_H) - 1,
                                   "the game is smaller than needed")
                self.assertAlmostEqual(w / h, CLIENT_W / CLIENT_H, delta=0.01, msg="the game is not scaled whole")
                self.assertLessEqual(seen["scrolled"], room_w, "the page scrolls sideways")
        self.assert_clean()

    def test_a_shot_on_a_bird_scores_and_one_on_the_sky_does_not(self):
        self.page.key("Return")
        time.sleep(0.5)
        before = self.text("score")
        self.page.click(*LEFT_SKY)
        time.sleep(0.8)
        self.assertEqual(self.text("score"), before, "a click on the empty sky changed the score")
        # Aimed a step ahead: the bird flies left while the click travels.
        self.assertTrue(self.score_changes(lambda: self.centre("Duck 3", HUNTER_SPEEDS[BIRD3])),
                        "three shots at bird 3 did not change the score")
        self.assertGreater(int(self.text("score").split("=")[1]), 0)
        self.assert_clean()

    def test_a_hint_shows_after_the_delay_below_the_pointer(self):
        self.page.move(*SKY_POINT)
        time.sleep(0.3)
        self.page.move(*HINT_POINT)
        time.sleep(0.15)
        self.assertIsNone(self.page.evaluate(HINT_JS), "the hint showed at once")
        time.sleep(1.2)
        hint = self.page.evaluate(HINT_JS)
        self.assertIsNotNone(hint, "no hint showed")
        self.assertEqual(hint["text"], CONTROLS["score"].hint)
        self.assertAlmostEqual(hint["top"], self.page.origin[1] + HINT_POINT[1] + 20, delta=2,
                               msg="the hint is not 20 px below the pointer")
        self.assert_clean()

    def test_exit_ends_the_game_and_the_page_offers_to_play_again(self):
        self.page.click_at(*self.centre("exit"))
        self.assertTrue(self.page.wait_for(ENDED, 10), "the page did not say that the game has ended")
        self.assertEqual(self.page.evaluate("document.getElementById('again').textContent"), "Play again")
        self.assertTrue(self.page.evaluate("document.getElementById('game').hidden"))
        x, y, w, h = self.page.rect("#again")
        self.reloaded(lambda: self.page.click_at(x + w / 2, y + h / 2))
        self.assertFalse(self.page.evaluate(ENDED))
        self.assert_clean()

    def test_a_screen_reader_is_told_the_controls_and_the_counters(self):
        nodes = self.page.accessibility_tree()
        named = {(role, name): properties for role, name, properties in nodes}
        self.assertIn(("group", TITLE), named)
        for name in BUTTONS:
            self.assertIn(("button", CONTROLS[name].caption), named)
        for name in LEVELS:
            with self.subTest(level=name):
                properties = named.get(("radio", CONTROLS[name].caption))
                self.assertIsNotNone(properties, "no radio button %s" % CONTROLS[name].caption)
                self.assertEqual(str(properties.get("checked")).lower(), str(name == CHECKED_LEVEL).lower())
        for name in ("clock", "score"):
            self.assertIn(("StaticText", CONTROLS[name].caption), named, "the %s is not read out" % name)
        for bird in BIRD_NAMES:
            self.assertIn(("image", bird), named)
        self.assert_clean()

    def test_a_quick_start_draws_the_game_first_and_a_slow_one_the_loading_state(self):
        # Coming back, with the page's files and the program's code at hand.
        self.reloaded(self.page.reload)
        self.page.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_LOADING_FRAMES)
        self.reloaded(self.page.reload)
        first_frame, loading_frames = self.page.evaluate("[Number(document.body.dataset.firstFrame),"
                                                         " window.zunkLoadingFrames]")
        if first_frame < LOADING_SHOWN_AT_MS:
            self.assertEqual(loading_frames, 0, "the loading state flashed before the game")
        elif first_frame > 2 * LOADING_SHOWN_AT_MS:
            self.assertGreater(loading_frames, 0, "a slow start showed nothing while it loaded")
        else:
            self.skipTest("the game came about when the loading state was due (%.0f ms)" % first_frame)

    def test_once_loaded_the_page_is_installable_and_plays_offline(self):
        self.assertTrue(self.page.wait_for("navigator.serviceWorker.controller !== null", 30),
                        "no service worker took the page over")
        self.assertEqual(self.page.call("Page.getInstallabilityErrors")["installabilityErrors"], [])
        # The host gone and the browser offline: only the worker's cache is left.
        self.server.stop()
        self.page.network(online=False)
        self.reloaded(self.page.reload)
        self.page.key("Return")
        self.assert_clock(running=True)
        self.assert_clean()


class PhonePageTest(PageCase):
    """The page on a phone held upright: scaled to its width, played with
    a finger."""

    PHONE_TAB = True

    def fire(self, x, y):
        self.page.tap(x, y)

    def test_the_game_fits_the_phone_and_plays_with_taps(self):
        self.assertLessEqual(self.page.evaluate("document.scrollingElement.scrollWidth"), PHONE["width"],
                             "the page scrolls sideways")
        x, y, w, h = self.form
        self.assertTrue(0 <= x and x + w <= PHONE["width"], "the window reaches past the screen")
        self.assertAlmostEqual(w / h, CLIENT_W / CLIENT_H, delta=0.01, msg="the window is not scaled whole")
        self.page.tap(*self.centre("start"))
        self.assert_clock(running=True)
        scale = w / CLIENT_W
        self.assertTrue(self.score_changes(lambda: self.centre("Duck 3", HUNTER_SPEEDS[BIRD3] * scale)),
                        "three taps on bird 3 did not change the score")
        self.assert_clean()


class AlteredPageCase(PageCase):
    """The page copied for a class's tests and altered there by alter()."""

    @classmethod
    def alter(cls, folder):
        raise NotImplementedError

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.altered = tempfile.mkdtemp(prefix="zunk-web-altered-")
        shutil.copytree(cls.options.page, cls.altered, dirs_exist_ok=True)
        cls.alter(cls.altered)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.altered, ignore_errors=True)
        super().tearDownClass()

    def folder(self):
        return self.altered


class BrokenFramePageTest(AlteredPageCase):
    """The page with b1.jpg made unreadable inside the packed frames."""

    @classmethod
    def alter(cls, folder):
        with open(os.path.join(cls.options.frame_folder, "b1.jpg"), "rb") as f:
            frame = f.read()
        packed = os.path.join(folder, "zunk.data")
        with open(packed, "rb") as f:
            data = f.read()
        at = data.index(frame)
        with open(packed, "wb") as f:
            f.write(data[:at] + bytes(len(frame)) + data[at + len(frame):])

    def test_a_broken_frame_is_reported_in_a_modal_box_and_again_at_the_next_step(self):
        # Counted as they happen: the next step opens the box again at once.
        self.page.evaluate("window.zunkBoxCloses = 0; document.addEventListener('close', e => {"
                           " if (e.target.matches('dialog.box')) window.zunkBoxCloses++; }, true)")
        self.assertFalse(self.page.evaluate(BOX_OPEN), "a box before the game started")
        self.page.key("Return")
        self.assertTrue(self.page.wait_for(BOX_OPEN, 10), "no box came")
        caption, text = self.page.evaluate("['h2.caption', 'p.text'].map(s =>"
                                           " document.querySelector('dialog.box ' + s).textContent)")
        self.assertTrue(caption.strip() and text.strip(), "the box says nothing: %r %r" % (caption, text))
        # Modal: EXIT behind the box does nothing.
        self.page.click_at(*self.centre("exit"))
        time.sleep(1.0)
        self.assertFalse(self.page.evaluate(ENDED), "EXIT worked behind the modal error box")
        self.assertTrue(self.page.evaluate(BOX_OPEN), "the box went away without being answered")
        self.assertEqual(self.page.evaluate("window.zunkBoxCloses"), 0)
        # Return closes it; the file is still bad, so the next step reports it again.
        self.page.key("Return")
        self.assertTrue(self.page.wait_for("window.zunkBoxCloses === 1", 5), "Return did not close the box")
        self.assertTrue(self.page.wait_for(BOX_OPEN, 5), "the box did not come back")
        self.assert_clean()


class UnloadablePageTest(AlteredPageCase):
    """The page served without its program."""

    @classmethod
    def alter(cls, folder):
        os.remove(os.path.join(folder, "zunk.wasm"))

    def wait_started(self):
        pass

    def test_a_page_that_cannot_load_the_program_says_so(self):
        self.assertTrue(self.page.wait_for("(document.getElementById('game') || {dataset: {}}).dataset.state"
                                           " === 'failed'", 30), "the page did not give up")
        text, width = self.page.evaluate("[%s.textContent, %s.getBoundingClientRect().width]" % (STATUS, STATUS))
        self.assertIn("could not be loaded", text)
        self.assertIn("zunk.wasm", text)
        self.assertGreater(width, 0, "the page hides why it failed")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the page's folder (make web)")
    parser.add_argument("--frames", required=True, help="the frame files the page packs")
    args, rest = parser.parse_known_args()
    suite.run(argparse.Namespace(page=os.path.abspath(args.page), frame_folder=os.path.abspath(args.frames)), rest)


if __name__ == "__main__":
    main()
