"""What a screen reader finds in the running game, through AT-SPI: the
window, its push buttons and radio buttons, the labels and their texts, the
birds as named pictures, the hints as descriptions, and the label changes
of a running game as they happen, each once.

Needs a session bus of its own: run by hand, the script starts itself again
under dbus-run-session. It starts the accessibility bus, and the game with
Qt's accessibility switched on. python3 must be the system's, which has the
gi bindings (python3-gi, gir1.2-atspi-2.0).
"""

import os
import subprocess
import sys
import time

from zunk_harness import processes, suite
from zunk_harness.layout import BUTTONS, CONTROLS, LABELS, LEVELS, TITLE

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
OWN_BUS = "ZUNK_E2E_OWN_BUS"

if __name__ == "__main__" and not os.environ.get(OWN_BUS):
    os.environ[OWN_BUS] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)

# Imported only in the run under a bus of its own, not before the exec.
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

# A control's description is its hint, by its name, the caption.
HINTS = {control.caption: control.hint for control in CONTROLS.values()}


def pump(seconds):
    """Runs the GLib loop, which delivers AT-SPI events to our listeners."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)


def states(node):
    return node.get_state_set()


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


class AccessibilityTest(suite.DesktopTest):

    launcher = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.launcher = subprocess.Popen(
                [BUS_LAUNCHER, "--launch-immediately"], env=cls.desktop.env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                preexec_fn=processes.die_with_parent)
            # Qt looks for the accessibility bus once, at start-up.
            if not processes.wait_until(cls.bus_ready, 20):
                raise RuntimeError("the accessibility bus did not come up")
        except BaseException:
            cls.tearDownClass()
            raise
        cls.desktop.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    @classmethod
    def tearDownClass(cls):
        processes.stop(cls.launcher)
        super().tearDownClass()

    @staticmethod
    def bus_ready():
        # Asked without starting it: the session bus would start another.
        done = subprocess.run(["dbus-send", "--session", "--print-reply",
                               "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                              capture_output=True, text=True, timeout=10)
        return "boolean true" in done.stdout

    def window_of(self, game):
        """The game's frame as assistive technology sees it."""
        def find():
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is None or app.get_process_id() != game.proc.pid:
                    continue
                for j in range(app.get_child_count()):
                    window = app.get_child_at_index(j)
                    if window is not None and window.get_name() == TITLE:
                        return window
            return None
        window = processes.wait_until(find, 20, 0.2)
        self.assertIsNotNone(window, "no window named %r in the AT-SPI tree" % TITLE)
        return window

    def controls(self, window):
        """Role -> the showing descendants of that role, in tree order."""
        found = {}
        for node in walk(window):
            if node is not window and states(node).contains(Atspi.StateType.SHOWING):
                found.setdefault(node.get_role(), []).append(node)
        return found

    def test_window_buttons_levels_labels_birds_and_hints(self):
        with self.game() as game:
            window = self.window_of(game)
            self.assertEqual(window.get_role(), Atspi.Role.FRAME)
            found = self.controls(window)

            def names(role):
                return [n.get_name() for n in found.get(role, [])]

            def captions(kind):
                return [CONTROLS[name].caption for name in kind]

            self.assertEqual(names(Atspi.Role.PUSH_BUTTON), captions(BUTTONS))
            start = found[Atspi.Role.PUSH_BUTTON][0]
            self.assertTrue(states(start).contains(Atspi.StateType.FOCUSED),
                            "START has the focus at start, but AT-SPI does not say so")

            radios = found.get(Atspi.Role.RADIO_BUTTON, [])
            self.assertEqual([r.get_name() for r in radios], captions(LEVELS))
            self.assertEqual([states(r).contains(Atspi.StateType.CHECKED) for r in radios],
                             [False, True, False], "checked levels")
            for radio in radios:
                self.assertEqual(radio.get_description(), HINTS[radio.get_name()])

            labels = found.get(Atspi.Role.LABEL, [])
            self.assertEqual([label.get_name() for label in labels], captions(LABELS))
            for label in labels:
                self.assertEqual(text_of(label), label.get_name(), "a label's text")
                self.assertEqual(label.get_description(), HINTS.get(label.get_name(), ""),
                                 "description of %r" % label.get_name())
                self.assertFalse(states(label).contains(Atspi.StateType.FOCUSABLE))

            images = found.get(Atspi.Role.IMAGE, [])
            self.assertEqual([i.get_name() for i in images],
                             ["Landscape", "Duck 1", "Duck 2", "Duck 3"])
            for image in images:
                self.assertFalse(states(image).contains(Atspi.StateType.FOCUSABLE),
                                 "%s takes the focus" % image.get_name())
            # Nothing is left for a screen reader to announce as a blank.
            for role, nodes in found.items():
                if role != Atspi.Role.FILLER:
                    for node in nodes:
                        self.assertNotEqual(node.get_name(), "", "an unnamed %s"
                                            % node.get_role_name())

    def test_label_changes_arrive_once_each(self):
        with self.game() as game:
            window = self.window_of(game)
            labels = self.controls(window)[Atspi.Role.LABEL]
            missed, hits, _verdict, clock, _score = labels
            where = {label.get_index_in_parent(): name for label, name in zip(labels, LABELS)}
            heard = []

            def on_event(event):
                source = event.source
                index = source.get_index_in_parent() if source is not None else -1
                if index in where:
                    # A new name comes as the source's name, inserted text as the data.
                    data = source.get_name() if event.type.startswith("object:property") \
                        else event.any_data
                    heard.append((where[index], event.type, data))

            listener = Atspi.EventListener.new(on_event)
            kinds = ("object:property-change:accessible-name", "object:text-changed:insert")
            for kind in kinds:
                listener.register(kind)
            try:
                pump(0.5)  # the game learns that someone listens
                game.start()
                # Two clock ticks and some twenty flight steps, which rewrite
                # both counters with the same text every time after the first.
                pump(2.4)
            finally:
                for kind in kinds:
                    listener.deregister(kind)

            def told(name, kind):
                return [str(data) for who, what, data in heard if who == name and what == kind]
            name_change, insert = kinds
            self.assertEqual(told("missed", insert), ["LOOSE! = 0"])
            self.assertEqual(told("missed", name_change), ["LOOSE! = 0"])
            self.assertEqual(told("hits", insert), ["HIT = 0"])
            self.assertEqual(told("clock", name_change), ["0:59", "0:58"])
            self.assertEqual(told("clock", insert), ["0:59", "0:58"])
            self.assertEqual(told("score", insert), [], "the score was not written")
            # What a reader asks afterwards is the text on screen.
            self.assertEqual(missed.get_name(), "LOOSE! = 0")
            self.assertEqual(text_of(hits), "HIT = 0")
            self.assertEqual(clock.get_name(), "0:58")


if __name__ == "__main__":
    suite.main()
