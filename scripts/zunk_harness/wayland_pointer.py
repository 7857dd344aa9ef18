"""A pointer for a headless wlroots compositor, which has no mouse of its own.

A compositor without input devices cannot click (sway's `seat cursor`
command moves nothing there). The wlroots virtual-pointer protocol lets a
client bring a pointer device of its own; this module speaks it directly
over the compositor's socket, so the tests need no build step and no
protocol files.

The Wayland wire format, as far as it is used here: every message is a
32-bit object id, then a 32-bit word with the message size in bytes (header
included) in the high 16 bits and the opcode in the low 16, then the
arguments, each in 32-bit words of the host's byte order. int, uint and
object ids take one word; fixed is a 24.8 number in one word; a string is its
length including the terminating NUL, then its bytes padded to a multiple of
four. Object 1 is the wl_display; the client picks the ids of the objects it
creates, counting up from 2.

    wl_display.sync(new callback)            request 0 -> wl_callback.done (event 0)
    wl_display.get_registry(new registry)    request 1 -> wl_registry.global (event 0:
                                             name, interface string, version) per global
    wl_display.error (event 0: object, code, message string)
    wl_registry.bind(name, interface string, version, new id)   request 0; an untyped
                                             new_id travels as interface, version, id
    zwlr_virtual_pointer_manager_v1.create_virtual_pointer(seat object or 0, new id)
                                             request 0
    zwlr_virtual_pointer_v1: motion_absolute(time, x, y, x_extent, y_extent) request 1,
                             button(time, button, state) request 2, frame request 4

Absolute positions are fractions x/x_extent, y/y_extent of the compositor's
whole output layout; with the layout's size in pixels as extents they are
layout pixels.
"""

import socket
import struct
import time

MANAGER = "zwlr_virtual_pointer_manager_v1"
BTN_LEFT = 0x110  # linux/input-event-codes.h
RELEASED, PRESSED = 0, 1

_DISPLAY = 1
_SYNC, _GET_REGISTRY = 0, 1
_ERROR, _DONE, _GLOBAL = 0, 0, 0
_BIND, _CREATE_VIRTUAL_POINTER = 0, 0
_MOTION_ABSOLUTE, _BUTTON, _FRAME = 1, 2, 4


class WaylandError(RuntimeError):
    pass


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def _read_string(body, offset):
    (length,) = struct.unpack_from("=I", body, offset)
    text = body[offset + 4:offset + 4 + length - 1].decode(errors="replace")
    return text, offset + 4 + length + (-length % 4)


class VirtualPointer:
    """One pointer device on the compositor at socket_path, moved in a
    layout of width x height pixels. Each method returns once the compositor
    has handled the requests (a wl_display.sync round trip)."""

    def __init__(self, socket_path, width, height, timeout=5.0):
        self.width, self.height = width, height
        self.timeout = timeout
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.buffer = b""
        self.next_id = 2
        try:
            self.sock.connect(socket_path)
            self.globals = self._discover()
            if MANAGER not in self.globals:
                raise WaylandError("the compositor does not offer %s (it offers %s)"
                                   % (MANAGER, ", ".join(sorted(self.globals))))
            name, _version = self.globals[MANAGER]
            manager = self._new_id()
            self._send(self.registry, _BIND, struct.pack("=I", name) + _string(MANAGER)
                       + struct.pack("=II", 1, manager))
            self.pointer = self._new_id()
            self._send(manager, _CREATE_VIRTUAL_POINTER, struct.pack("=II", 0, self.pointer))
            self.roundtrip()
        except BaseException:
            self.sock.close()
            raise

    def close(self):
        # Closing the connection removes the device.
        self.sock.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def move(self, x, y):
        self._send(self.pointer, _MOTION_ABSOLUTE,
                   struct.pack("=IIIII", self._now(), x, y, self.width, self.height))
        self._send(self.pointer, _FRAME, b"")
        self.roundtrip()

    def button(self, state, button=BTN_LEFT):
        self._send(self.pointer, _BUTTON, struct.pack("=III", self._now(), button, state))
        self._send(self.pointer, _FRAME, b"")
        self.roundtrip()

    def click(self, x, y, button=BTN_LEFT):
        self.move(x, y)
        self.button(PRESSED, button)
        self.button(RELEASED, button)

    def roundtrip(self):
        """Waits until the compositor has handled every request sent so far."""
        callback = self._new_id()
        self._send(_DISPLAY, _SYNC, struct.pack("=I", callback))
        self._events(lambda obj, opcode, body: obj == callback and opcode == _DONE)

    # The wire.

    def _discover(self):
        self.registry = self._new_id()
        self._send(_DISPLAY, _GET_REGISTRY, struct.pack("=I", self.registry))
        found = {}
        callback = self._new_id()
        self._send(_DISPLAY, _SYNC, struct.pack("=I", callback))

        # The sync's answer comes after every global the registry announces.
        def collect(obj, opcode, body):
            if obj == self.registry and opcode == _GLOBAL:
                (name,) = struct.unpack_from("=I", body)
                interface, offset = _read_string(body, 4)
                (version,) = struct.unpack_from("=I", body, offset)
                found[interface] = (name, version)
            return obj == callback and opcode == _DONE
        self._events(collect)
        return found

    def _new_id(self):
        self.next_id += 1
        return self.next_id - 1

    @staticmethod
    def _now():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def _send(self, obj, opcode, args):
        self.sock.sendall(struct.pack("=II", obj, (8 + len(args)) << 16 | opcode) + args)

    def _events(self, until):
        """Reads events until until(object, opcode, body) is true, within the
        timeout; a protocol error from the compositor raises WaylandError."""
        deadline = time.monotonic() + self.timeout
        while True:
            while len(self.buffer) >= 8:
                obj, word = struct.unpack_from("=II", self.buffer)
                size, opcode = word >> 16, word & 0xFFFF
                if len(self.buffer) < size:
                    break
                body, self.buffer = self.buffer[8:size], self.buffer[size:]
                if obj == _DISPLAY and opcode == _ERROR:
                    failed, code = struct.unpack_from("=II", body)
                    message, _ = _read_string(body, 8)
                    raise WaylandError("protocol error %d on object %d: %s"
                                       % (code, failed, message))
                if until(obj, opcode, body):
                    return
            if time.monotonic() >= deadline:
                raise WaylandError("the compositor did not answer within %.0f s" % self.timeout)
            data = self.sock.recv(65536)
            if not data:
                raise WaylandError("the compositor closed the connection")
            self.buffer += data

