"""The web page served as a static host would serve it: the files as they
are, .wasm as application/wasm, and the policy the page sets itself (its
index.html's meta tag) also sent as a header, as a host is asked to."""

import functools
import html.parser
import http.server
import os
import threading

# The policy the game's page must set: its own files only, and its
# WebAssembly compiled without eval.
POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"


class _PolicyReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.policy = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "meta" and (attrs.get("http-equiv") or "").lower() == "content-security-policy":
            self.policy = attrs.get("content")


def page_policy(folder):
    """The policy the folder's index.html sets in its meta tag, or None."""
    reader = _PolicyReader()
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
        reader.feed(f.read())
    return reader.policy


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """A static host: files as they are, .wasm as application/wasm."""

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".xz": "application/x-xz",
    }

    def end_headers(self):
        if self.server.policy:
            self.send_header("Content-Security-Policy", self.server.policy)
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class PageServer:
    """FOLDER served on the loopback address, in a thread of its own, until
    __exit__ (or stop(), which a test may call to take the host away)."""

    def __init__(self, folder, port=0, bind="127.0.0.1", verbose=False):
        handler = functools.partial(PageHandler, directory=os.path.abspath(folder))
        self.server = http.server.ThreadingHTTPServer((bind, port), handler)
        self.server.verbose = verbose
        self.server.policy = page_policy(folder)
        self.url = "http://%s:%d/" % (bind, self.server.server_address[1])
        self.running = False

    def __enter__(self):
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.running = True
        return self

    def stop(self):
        if self.running:
            self.running = False
            self.server.shutdown()
            self.server.server_close()

    def __exit__(self, *exc):
        self.stop()
