"""The game's web page in headless Chromium, served from this machine and
driven through the DevTools protocol with trusted input (mouse, keys, a
phone's touches), as a player's browser would be: the page's messages and
policy reports are kept, and what a screen reader is told can be read.

    with Browser() as browser, webhost.PageServer(folder) as server:
        page = browser.open(server.url)
        page.wait_for(STARTED, 90)
        page.key("Return")
"""

import base64
import itertools
import json
import os
import shutil
import struct
import subprocess
import tempfile
import time
import urllib.request
import zlib

import numpy  # python3-numpy
import websocket  # python3-websocket

from .layout import CLIENT_H, CLIENT_W
from .pictures import Shot
from .player import Player
from .processes import stop, wait_until
from .session import Session

CHROMIUM = "chromium"
# True once the program has shown its window in the page, and once the
# first frame after it is drawn (performance.now() then, in milliseconds from
# navigation, as the plain page of bench/plain-page marks its own).
STARTED = "(document.getElementById('game') || {dataset: {}}).dataset.state === 'running'"
FIRST_FRAME = "!!document.body && document.body.dataset.firstFrame !== undefined"
# The window, in the page.
FORM = "#game > div.form"
# A phone held upright, as the browser's device emulation makes one.
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3}
# Error events that are no exception (a resize observer's loop, say) reach
# no console of their own: this puts them there, before the page's scripts.
WINDOW_ERRORS_TO_CONSOLE = """addEventListener("error", function (e) {
  if (!e.error)
    console.error("error event: " + e.message);
});"""


def decode_png(png):
    """An 8-bit RGB or RGBA PNG, as Chromium writes its screenshots, as a
    Shot of its pixels."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG picture")
    pos, idat, header = 8, [], None
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("PNG of a kind this reader does not take")
    bpp = 3 if colour == 2 else 4
    stride = width * bpp
    rows = numpy.frombuffer(zlib.decompress(b"".join(idat)), numpy.uint8).reshape(height, stride + 1)
    kinds, data = rows[:, 0], rows[:, 1:].astype(numpy.int32)
    # Screenshots taken for speed filter every row by the one above it (or
    # not at all): undone down each column at once. Other filters row by row.
    if set(kinds.tolist()) <= {0, 2}:
        for y in range(1, height):
            if kinds[y] == 2:
                data[y] += data[y - 1]
            data[y] &= 0xFF
        return Shot(data.astype(numpy.uint8).tobytes(), width, height, stride, bpp, (0, 1, 2))
    out = bytearray(stride * height)
    prev = bytearray(stride)
    for y in range(height):
        kind = int(kinds[y])
        line = bytearray(rows[y, 1:].tobytes())
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return Shot(bytes(out), width, height, stride, bpp, (0, 1, 2))


# How the browser draws: with SwiftShader standing in for a graphics
# processor, as most players' browsers composite, or with Chromium's own
# software compositor, which draws only what a frame changes.
DRAWING = {
    "swiftshader": ("--use-angle=swiftshader", "--enable-unsafe-swiftshader"),
    "software": ("--disable-gpu",),
}


class Browser(Session):
    """Headless Chromium, drawing as DRAWING[drawing] says, on a private
    profile, that reaches no host but this machine's."""

    TOOLS = (CHROMIUM,)

    def __init__(self, drawing="swiftshader"):
        self.drawing = DRAWING[drawing]

    def _start(self):
        self.profile = tempfile.mkdtemp(prefix="zunk-chromium-")
        self.proc = None
        args = [CHROMIUM, "--headless=new", *self.drawing,
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic",
                "--disable-features=Translate,MediaRouter,OptimizationHints",
                "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                "--window-size=1024,800", "about:blank"]
        if os.geteuid() == 0:
            # Chromium's sandbox refuses to run as root.
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")

        def port():
            try:
                with open(port_file) as f:
                    return int(f.read().split()[0])
            except (OSError, IndexError, ValueError):
                return None
        self.port = wait_until(port, 30)
        if not self.port:
            raise RuntimeError("Chromium did not open its DevTools port")

    def open(self, url, width=CLIENT_W + 200, height=CLIENT_H + 300, phone=False):
        """A new tab showing url, with its messages recorded from the start:
        a desktop browser's of width x height, or with phone a PHONE's
        screen that takes touches."""
        request = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % self.port,
                                         method="PUT")
        with urllib.request.urlopen(request, timeout=10) as answer:
            target = json.load(answer)
        page = Page(target["webSocketDebuggerUrl"])
        page.call("Page.addScriptToEvaluateOnNewDocument", source=WINDOW_ERRORS_TO_CONSOLE)
        if phone:
            page.call("Emulation.setDeviceMetricsOverride", mobile=True, **PHONE)
            page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        else:
            page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=1, mobile=False)
        page.navigate(url)
        return page

    def __exit__(self, *exc):
        if getattr(self, "proc", None) is not None:
            stop(self.proc)
            self.proc = None
        if getattr(self, "profile", None):
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None


# What Chromium answers a command to a page that is navigating away.
NAVIGATING = ("Inspected target navigated or closed", "Execution context was destroyed",
              "Cannot find context with specified id")


class Page(Player):
    """One tab, through its DevTools connection. Coordinates of click(),
    move() and shot() are the game's client coordinates, counted from the
    corner of the window in the page (attach()); those of the other input
    are the page's CSS pixels, as rect() gives them."""

    client_w = CLIENT_W

    def __init__(self, socket_url):
        self.ws = websocket.create_connection(socket_url, timeout=30, suppress_origin=True)
        self.ids = itertools.count(1)
        self.messages = []  # (level, text) of the console and the browser's log
        self.violations = []  # the policy's reports
        self.origin = (0, 0)
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")

    # Seconds a command's answer may take.
    ANSWER_TIMEOUT = 60

    def call(self, method, **params):
        """Sends one command and returns its result, keeping the events that
        arrive meanwhile."""
        ident = next(self.ids)
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        deadline = time.monotonic() + self.ANSWER_TIMEOUT
        # A busy page's events may keep coming while the answer does not.
        while time.monotonic() < deadline:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._event(message)
        raise RuntimeError("no answer to %s within %d s" % (method, self.ANSWER_TIMEOUT))

    def _event(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.messages.append((params["type"], text))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.messages.append(("error", details.get("exception", {}).get("description")
                                  or details.get("text")))
        elif method == "Log.entryAdded":
            entry = params["entry"]
            self.messages.append((entry["level"], entry["text"]))
            if "Content Security Policy" in entry["text"] or entry.get("source") == "security":
                self.violations.append(entry["text"])

    def pump(self, seconds=0.0):
        """Takes the events that arrived, waiting up to seconds for more."""
        self.ws.settimeout(max(seconds, 0.01))
        end = time.monotonic() + seconds
        try:
            while True:
                self._event(json.loads(self.ws.recv()))
                if time.monotonic() >= end:
                    break
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self.ws.settimeout(30)

    def errors(self):
        self.pump()
        return [text for level, text in self.messages if level == "error"]

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout):
        """Waits until the page's expression is true; its last value. While
        the page navigates (a reload) there is nothing to ask: asked again."""
        def value():
            try:
                return self.evaluate(expression)
            except RuntimeError as e:
                if not any(gone in str(e) for gone in NAVIGATING):
                    raise
                return None
        return wait_until(value, timeout, interval=0.2)

    def rect(self, selector):
        """The first element of selector's place and size in the page's CSS
        pixels, as drawn (transforms and scaling included), or None."""
        return self.evaluate("(() => { const e = document.querySelector(%s);"
                             " if (!e) return null; const r = e.getBoundingClientRect();"
                             " return [r.left, r.top, r.width, r.height]; })()" % json.dumps(selector))

    def attach(self):
        """Counts client coordinates from the window's corner in the page."""
        rect = self.rect(FORM)
        self.origin = (round(rect[0]), round(rect[1]))
        return rect

    def shot(self, rect=(0, 0, CLIENT_W, CLIENT_H)):
        """The canvas's pixels, client coordinates, as a Shot."""
        x, y, w, h = rect
        png = base64.b64decode(self.call(
            "Page.captureScreenshot", format="png", optimizeForSpeed=True,
            clip={"x": self.origin[0] + x, "y": self.origin[1] + y, "width": w, "height": h,
                  "scale": 1})["data"])
        shot = decode_png(png)
        shot.ox, shot.oy = -x, -y
        return shot

    def _mouse(self, kind, x, y, button="none", clicks=0):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=clicks)

    def move(self, x, y):
        self._mouse("mouseMoved", self.origin[0] + x, self.origin[1] + y)

    def click(self, x, y):
        self.click_at(self.origin[0] + x, self.origin[1] + y)

    def click_at(self, x, y):
        """A left click at the page's CSS pixel (x, y)."""
        self._mouse("mouseMoved", x, y)
        self._mouse("mousePressed", x, y, "left", 1)
        self._mouse("mouseReleased", x, y, "left", 1)

    def tap(self, x, y):
        """A finger's tap at the page's CSS pixel (x, y), on a tab opened
        as a phone."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    KEYS = {"Return": ("Enter", 13, "\r"), "Escape": ("Escape", 27, ""), "Tab": ("Tab", 9, ""),
            "space": (" ", 32, " ")}

    def key(self, name):
        """Presses and releases one key, as a keyboard would."""
        key, code, text = self.KEYS[name]
        common = {"key": key, "code": key if key != " " else "Space",
                  "windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code}
        self.call("Input.dispatchKeyEvent", type="keyDown", text=text, unmodifiedText=text, **common)
        self.call("Input.dispatchKeyEvent", type="keyUp", **common)

    def accessibility_tree(self):
        """The nodes a screen reader gets, each (role, name, {property:
        value}), ignored nodes left out."""
        self.call("Accessibility.enable")
        nodes = []
        for node in self.call("Accessibility.getFullAXTree")["nodes"]:
            if node.get("ignored"):
                continue
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            nodes.append((node.get("role", {}).get("value"), node.get("name", {}).get("value"), properties))
        return nodes

    def network(self, online):
        """Takes the tab off the network, or puts it back."""
        self.call("Network.enable")
        self.call("Network.emulateNetworkConditions", offline=not online, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)

    def reload(self):
        self.call("Page.reload")

    def close(self):
        """Closes the tab, and the connection to it."""
        try:
            self.call("Page.close")
        except (RuntimeError, websocket.WebSocketException, OSError):
            pass
        self.ws.close()
