"""Pictures of the screen or of a window, and what they show."""

import collections
import ctypes
import re
import time

from .layout import CLIENT_H, CLIENT_W
from .processes import wait_until


class Shot:
    """One picture; its methods take client coordinates, counted from
    origin in the picture."""

    def __init__(self, data, width, height, stride, bpp, channels, origin=(0, 0)):
        self.data, self.width, self.height = data, width, height
        self.stride, self.bpp = stride, bpp
        self.ri, self.gi, self.bi = channels  # the bytes of red, green and blue in a pixel
        self.ox, self.oy = origin

    @classmethod
    def from_ximage(cls, image, origin=(0, 0)):
        if image.bits_per_pixel not in (24, 32):
            raise ValueError("expected a true-colour screen, got %d bits a pixel"
                             % image.bits_per_pixel)
        bpp = image.bits_per_pixel // 8

        def byte_of(mask):
            index = ((mask & -mask).bit_length() - 1) // 8
            return index if image.byte_order == 0 else bpp - 1 - index
        return cls(ctypes.string_at(image.data, image.bytes_per_line * image.height),
                   image.width, image.height, image.bytes_per_line, bpp,
                   (byte_of(image.red_mask), byte_of(image.green_mask), byte_of(image.blue_mask)),
                   origin)

    @classmethod
    def from_ppm(cls, ppm):
        """A binary 8-bit PPM picture (grim's), taken of the client area."""
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if not header:
            raise ValueError("not an 8-bit PPM picture")
        width, height = int(header.group(1)), int(header.group(2))
        data = ppm[header.end():]
        if len(data) != 3 * width * height:
            raise ValueError("short PPM picture")
        return cls(data, width, height, 3 * width, 3, (0, 1, 2))

    def row(self, x, y, w):
        o = (y + self.oy) * self.stride + (x + self.ox) * self.bpp
        return self.data[o:o + self.bpp * w]

    def pixels(self, rect):
        """Yields (x, y, r, g, b) over a client rectangle."""
        x0, y0, w, h = rect
        for y in range(y0, y0 + h):
            row = self.row(x0, y, w)
            for i in range(w):
                p = self.bpp * i
                yield x0 + i, y, row[p + self.ri], row[p + self.gi], row[p + self.bi]

    def same(self, other, rect):
        x, y, w, h = rect
        return all(self.row(x, yy, w) == other.row(x, yy, w) for yy in range(y, y + h))

    def changes(self, other, rect, threshold=48):
        """Client points where the two pictures differ by more than threshold
        (sum of the three channel differences)."""
        x0, y0, w, h = rect
        found = []
        for y in range(y0, y0 + h):
            a, b = self.row(x0, y, w), other.row(x0, y, w)
            if a == b:
                continue
            for i in range(w):
                p = self.bpp * i
                if (abs(a[p] - b[p]) + abs(a[p + 1] - b[p + 1]) + abs(a[p + 2] - b[p + 2])
                        > threshold):
                    found.append((x0 + i, y))
        return found


def dominant(shot, rect):
    """The most common colour of rect and its share of the pixels."""
    counts = collections.Counter((r, g, b) for _x, _y, r, g, b in shot.pixels(rect))
    colour, n = counts.most_common(1)[0]
    return colour, n / sum(counts.values())


def settle(shot, timeout=10):
    """Waits until the client area, as shot() takes it, shows the same picture
    twice in a row."""
    last = [shot()]

    def steady():
        time.sleep(0.2)
        now = shot()
        same = now.same(last[0], (0, 0, CLIENT_W, CLIENT_H))
        last[0] = now
        return same
    if not wait_until(steady, timeout, 0):
        raise AssertionError("the window's picture kept changing for %d s" % timeout)
