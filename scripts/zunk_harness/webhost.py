"""The web page served as a static host would serve it: the files as they
are, .wasm as application/wasm, and the page's own policy as a header."""

import functools
import http.server
import os
import threading

# What the page asks of any host that serves it, also sent as a header.
POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """A static host: files as they are, .wasm as application/wasm."""

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".xz": "application/x-xz",
    }

    def end_headers(self):
        self.send_header("Content-Security-Policy", POLICY)
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class PageServer:
    """FOLDER served on the loopback address, in a thread of its own."""

    def __init__(self, folder, port=0, bind="127.0.0.1", verbose=False):
        handler = functools.partial(PageHandler, directory=os.path.abspath(folder))
        self.server = http.server.ThreadingHTTPServer((bind, port), handler)
        self.server.verbose = verbose
        self.url = "http://%s:%d/" % (bind, self.server.server_address[1])
        self.requests = []

    def __enter__(self):
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()
