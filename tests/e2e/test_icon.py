"""The game's icon on an X11 desktop: the window carries it in _NET_WM_ICON
for the caption, the task switcher and the taskbar, at each size built into
the program, pixel for pixel as painted in assets/icon/."""

from zunk_harness import icons, suite

WINDOW_SIZES = [16, 24, 32, 48, 64, 128]


class IconTest(suite.DesktopTest):

    def test_the_window_carries_the_icon_at_each_size(self):
        with self.game() as game:
            carried = icons.window_icons(self.desktop, game.wid)
        self.assertEqual(sorted(carried), WINDOW_SIZES, "the sizes in _NET_WM_ICON")
        painted = icons.ico_pictures()
        for size in WINDOW_SIZES:
            with self.subTest(size=size):
                self.assertEqual(icons.differences(carried[size], painted[size], tolerance=0), 0,
                                 "the %d-pixel window icon differs from the painted one" % size)


if __name__ == "__main__":
    suite.main()
