#!/usr/bin/env python3
"""Serves the browser build's site folder on 127.0.0.1, as an ordinary static host does: the right
types for the page's files, gzip for a browser that takes it, no special headers (no shared memory
is needed).   web-serve.py SITE_FOLDER PORT   (PORT 0: any free one; the URL is printed)
With $WEB_SERVE_BYTES_LOG set, each response's body size is appended to that file (bench/web.sh
counts a first visit's bytes with it)."""
import functools
import gzip
import io
import email.utils
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
}
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".svg", ".json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    packed = {}  # path -> (modification time, gzip bytes)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        if ext not in COMPRESSED or "gzip" not in self.headers.get("Accept-Encoding", "") \
                or not os.path.isfile(path):
            return super().send_head()
        mtime = os.path.getmtime(path)
        kept = self.packed.get(path)
        if not kept or kept[0] != mtime:
            with open(path, "rb") as f:
                kept = (mtime, gzip.compress(f.read(), 6))
            self.packed[path] = kept
        body = kept[1]
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    self.count(0)
                    return None
            except (TypeError, ValueError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(mtime)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.count(len(body))
        return io.BytesIO(body)

    def copyfile(self, source, outputfile):
        if isinstance(source, io.BytesIO):
            return super().copyfile(source, outputfile)
        data = source.read()
        self.count(len(data))
        outputfile.write(data)

    def count(self, size):
        log = os.environ.get("WEB_SERVE_BYTES_LOG")
        if log:
            with open(log, "a") as f:
                f.write(f"{self.path} {size}\n")

    def log_message(self, format, *args):
        if os.environ.get("WEB_SERVE_LOG"):
            super().log_message(format, *args)


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"web: serving {site} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
