"""The game's icon as the desktops get it: the pictures of a Windows icon
file (assets/icon/zunk.ico) and the icons a window carries in _NET_WM_ICON.
A picture is (size, pixels): its width, and its pixels row by row from the
top as 0xAARRGGBB numbers."""

import os
import struct

from .paths import ROOT

ICO = os.path.join(ROOT, "assets", "icon", "zunk.ico")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def ico_entries(data):
    """The entries of an icon file: (size, bytes), in the file's order, 0
    standing for 256 as the format has it."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        raise ValueError("not an icon file")
    entries = []
    for i in range(count):
        width, _height, _colours, _zero, _planes, _bits, size, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        entries.append((width or 256, data[offset:offset + size]))
    return entries


def bitmap_pixels(payload):
    """The pixels of a 32-bit bitmap entry of an icon file."""
    header, width, height2, _planes, bits = struct.unpack_from("<IiiHH", payload, 0)
    if bits != 32 or height2 != 2 * width:
        raise ValueError("not a square 32-bit icon bitmap")
    rows = []
    for y in range(width):
        at = header + 4 * width * y
        rows.append(list(struct.unpack_from("<%dI" % width, payload, at)))
    # Rows go bottom up; each pixel is B, G, R, A, that is 0xAARRGGBB.
    return [p for row in reversed(rows) for p in row]


def ico_pictures(path=ICO):
    """{size: pixels} of the bitmap entries of an icon file."""
    with open(path, "rb") as f:
        data = f.read()
    return {size: bitmap_pixels(payload) for size, payload in ico_entries(data)
            if not payload.startswith(PNG_SIGNATURE)}


def window_icons(desktop, wid):
    """{size: pixels} of the icons in a window's _NET_WM_ICON."""
    out = desktop.run(["xprop", "-id", str(wid), "-notype", "32c", "_NET_WM_ICON"], check=False)
    if " = " not in out:
        return {}
    values = [int(v) for v in out.split(" = ", 1)[1].replace("\n", " ").split(",")]
    icons, at = {}, 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        icons[width] = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
    return icons


def differences(a, b, tolerance=8):
    """How many pixels of two pictures of one size differ, a channel by
    more than tolerance; pixels clear in both count as the same."""
    count = 0
    for p, q in zip(a, b):
        if (p >> 24) == 0 and (q >> 24) == 0:
            continue
        if any(abs(((p >> s) & 255) - ((q >> s) & 255)) > tolerance for s in (0, 8, 16, 24)):
            count += 1
    return count
