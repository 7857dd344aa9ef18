"""What a Windows shortcut (.lnk, the shell link format) points to: its
target and the folder it starts the target in."""

import struct
from typing import NamedTuple, Optional

_HAS_ID_LIST, _HAS_LINK_INFO, _HAS_NAME, _HAS_RELATIVE_PATH, _HAS_WORKING_DIR = 0x1, 0x2, 0x4, 0x8, 0x10
_IS_UNICODE = 0x80
_HEADER_SIZE = 0x4C


class Link(NamedTuple):
    target: Optional[str]
    working_dir: Optional[str]


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if struct.unpack_from("<I", data, 0)[0] != _HEADER_SIZE:
        raise ValueError("%s is no shell link" % path)
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = _HEADER_SIZE
    if flags & _HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & _HAS_LINK_INFO:
        size, header_size, info_flags, _volume, base_path = struct.unpack_from("<5I", data, at)
        if info_flags & 1:  # a local path
            if header_size >= 0x24:
                unicode_path = struct.unpack_from("<I", data, at + 0x1C)[0]
                target = _string_z(data, at + unicode_path, unicode=True)
            else:
                target = _string_z(data, at + base_path, unicode=False)
        at += size
    # The strings that follow, each a count of characters and the characters.
    unicode = bool(flags & _IS_UNICODE)
    working_dir = None
    for flag in (_HAS_NAME, _HAS_RELATIVE_PATH, _HAS_WORKING_DIR):
        if not flags & flag:
            continue
        count = struct.unpack_from("<H", data, at)[0]
        width = 2 if unicode else 1
        text = data[at + 2:at + 2 + count * width].decode("utf-16-le" if unicode else "latin-1", "replace")
        text = text.rstrip("\0")  # Wine counts the string's terminator
        at += 2 + count * width
        if flag == _HAS_WORKING_DIR:
            working_dir = text
    return Link(target, working_dir)


def _string_z(data, at, unicode):
    if unicode:
        end = at
        while data[end:end + 2] != b"\0\0":
            if end + 2 > len(data):
                raise ValueError("a path without its terminator")
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at:data.index(b"\0", at)].decode("latin-1")
