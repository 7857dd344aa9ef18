"""The few libX11 calls the harness makes, through ctypes: pixels of the
screen or a window with XGetImage (xwd composes its picture window by
window and loses a window that overlaps another of the same program, such
as the error box), and a program's windows, cheaply enough to poll. libX11
comes with xdotool."""

import ctypes

from .pictures import Shot

_vp, _ul, _int = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as we read them.
    _fields_ = [("width", _int), ("height", _int), ("xoffset", _int), ("format", _int),
                ("data", _vp), ("byte_order", _int), ("bitmap_unit", _int),
                ("bitmap_bit_order", _int), ("bitmap_pad", _int), ("depth", _int),
                ("bytes_per_line", _int), ("bits_per_pixel", _int), ("red_mask", _ul),
                ("green_mask", _ul), ("blue_mask", _ul)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", _int), ("y", _int), ("width", _int), ("height", _int),
                ("border_width", _int), ("depth", _int), ("visual", _vp), ("root", _ul),
                ("c_class", _int), ("bit_gravity", _int), ("win_gravity", _int),
                ("backing_store", _int), ("backing_planes", _ul), ("backing_pixel", _ul),
                ("save_under", _int), ("colormap", _ul), ("map_installed", _int),
                ("map_state", _int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", _int), ("screen", _vp)]


IS_VIEWABLE = 2
_ALL_PLANES, _Z_PIXMAP = 0xFFFFFFFF, 2
_ANY_PROPERTY_TYPE = 0
_ERROR_HANDLER = ctypes.CFUNCTYPE(_int, _vp, _vp)


def _bind():
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = _vp
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XCloseDisplay.argtypes = [_vp]
    x.XDefaultRootWindow.restype = _ul
    x.XDefaultRootWindow.argtypes = [_vp]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [_vp, _ul, _int, _int, ctypes.c_uint, ctypes.c_uint, _ul, _int]
    x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    x.XInternAtom.restype = _ul
    x.XInternAtom.argtypes = [_vp, ctypes.c_char_p, _int]
    x.XQueryTree.argtypes = [_vp, _ul, ctypes.POINTER(_ul), ctypes.POINTER(_ul),
                             ctypes.POINTER(ctypes.POINTER(_ul)), ctypes.POINTER(ctypes.c_uint)]
    x.XGetWindowProperty.argtypes = [_vp, _ul, _ul, ctypes.c_long, ctypes.c_long, _int, _ul,
                                     ctypes.POINTER(_ul), ctypes.POINTER(_int), ctypes.POINTER(_ul),
                                     ctypes.POINTER(_ul), ctypes.POINTER(_vp)]
    x.XGetWindowAttributes.argtypes = [_vp, _ul, ctypes.POINTER(XWindowAttributes)]
    x.XFree.argtypes = [_vp]
    x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    return x


class Connection:
    """One connection to an X server."""

    def __init__(self, display):
        self.x11 = _bind()
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        # A window that goes away between two calls must end no script: the
        # call fails instead.
        self._handler = _ERROR_HANDLER(lambda _dpy, _event: 0)
        self.x11.XSetErrorHandler(self._handler)
        self.root = self.x11.XDefaultRootWindow(self.dpy)
        self.pid_atom = self.x11.XInternAtom(self.dpy, b"_NET_WM_PID", False)

    def close(self):
        if self.dpy:
            self.x11.XCloseDisplay(self.dpy)
            self.dpy = None

    def grab(self, origin, window=None, size=None):
        """The pixels of size from a window's corner (the root window's: the
        whole screen) as a Shot whose coordinates count from origin."""
        if size is None:
            attrs = self.attributes(window or self.root)
            size = (attrs.width, attrs.height)
        image = self.x11.XGetImage(self.dpy, window or self.root, 0, 0, size[0], size[1],
                                   _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            return Shot.from_ximage(image.contents, origin)
        finally:
            self.x11.XDestroyImage(image)

    def children(self, window):
        root, parent = _ul(), _ul()
        kids, count = ctypes.POINTER(_ul)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.dpy, window, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(kids), ctypes.byref(count)):
            return []
        found = [kids[i] for i in range(count.value)]
        if kids:
            self.x11.XFree(kids)
        return found

    def cardinal(self, window, atom):
        """The first 32-bit item of a property, or None when it is not set."""
        kind, fmt = _ul(), _int()
        items, after = _ul(), _ul()
        data = _vp()
        if self.x11.XGetWindowProperty(self.dpy, window, atom, 0, 1, False, _ANY_PROPERTY_TYPE,
                                       ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(items),
                                       ctypes.byref(after), ctypes.byref(data)) != 0:
            return None
        try:
            if items.value < 1 or fmt.value != 32:
                return None
            return ctypes.cast(data, ctypes.POINTER(_ul))[0]
        finally:
            if data:
                self.x11.XFree(data)

    def pid_of(self, window):
        return self.cardinal(window, self.pid_atom)

    def attributes(self, window):
        attrs = XWindowAttributes()
        if not self.x11.XGetWindowAttributes(self.dpy, window, ctypes.byref(attrs)):
            return None
        return attrs

    def viewable(self, window):
        attrs = self.attributes(window)
        return attrs is not None and attrs.map_state == IS_VIEWABLE

    def find_window(self, pid, size, depth=3):
        """The viewable window of that size that pid owns, or None."""
        level = [self.root]
        for _ in range(depth):
            below = []
            for window in level:
                for child in self.children(window):
                    if self.pid_of(child) == pid:
                        attrs = self.attributes(child)
                        if (attrs and attrs.map_state == IS_VIEWABLE
                                and (attrs.width, attrs.height) == tuple(size)):
                            return child
                    below.append(child)
            level = below
        return None
