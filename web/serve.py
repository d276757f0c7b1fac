#!/usr/bin/python3
"""Serves the web build on loopback, cross-origin isolated (threads need it), gzipped, never cached.

    serve.py FOLDER [--port N] [--mount /PREFIX/=DIR ...]

Prints the page's address on its first line, then one line per failed request. Standard library only.
"""

import argparse
import gzip
import http.server
import mimetypes
import os
import posixpath
import sys
import threading
import urllib.parse

MIME_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
    ".md": "text/plain; charset=utf-8",
}

ISOLATION_HEADERS = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
    # Kept, but checked again on every use: a reload after a rebuild gets the new files, and the workers'
    # fetches of wickmaw.js are answered 304 instead of sending it again.
    "Cache-Control": "no-cache",
}

# Already compressed: gzip would only cost time.
NOT_COMPRESSED = {".png", ".ico", ".gz"}


def content_type(path):
    ext = os.path.splitext(path)[1].lower()
    return MIME_TYPES.get(ext) or mimetypes.guess_type(path)[0] or "application/octet-stream"


def accepts_gzip(header):
    """True when an Accept-Encoding header allows gzip (a q=0 refuses it)."""
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if fields[0].lower() not in ("gzip", "*"):
            continue
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        return q > 0.0
    return False


class GzipCache:
    """Compressed bodies by path, kept while the file's size and time stay the same."""

    def __init__(self):
        self._lock = threading.Lock()
        self._entries = {}

    def get(self, path, stat, body):
        key = (stat.st_size, stat.st_mtime_ns)
        with self._lock:
            entry = self._entries.get(path)
            if entry and entry[0] == key:
                return entry[1]
        packed = gzip.compress(body, compresslevel=6, mtime=0)
        with self._lock:
            self._entries[path] = (key, packed)
        return packed


class Roots:
    """URL prefixes and the folders they serve; the longest prefix wins."""

    def __init__(self, folder, mounts):
        self.entries = sorted(
            [(prefix if prefix.endswith("/") else prefix + "/", os.path.abspath(d)) for prefix, d in mounts]
            + [("/", os.path.abspath(folder))],
            key=lambda e: -len(e[0]),
        )

    def resolve(self, url_path):
        """The file or folder for a URL path, or None when it lies outside every folder (links placed inside
        a folder are followed)."""
        path = posixpath.normpath("/" + urllib.parse.unquote(url_path).lstrip("/"))
        for prefix, folder in self.entries:
            if path + "/" == prefix or path.startswith(prefix):
                candidate = os.path.normpath(os.path.join(folder, path[len(prefix):]))
                if candidate == folder or candidate.startswith(folder + os.sep):
                    return candidate
                return None
        return None


def make_handler(roots, cache, quiet, on_sent=None):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self._serve(with_body=True)

        def do_HEAD(self):
            self._serve(with_body=False)

        def _serve(self, with_body):
            url_path = urllib.parse.urlsplit(self.path).path
            path = roots.resolve(url_path)
            if path and os.path.isdir(path):
                path = os.path.join(path, "index.html")
            try:
                with open(path or "", "rb") as f:
                    stat = os.fstat(f.fileno())
                    body = f.read()
            except OSError:
                self._fail(404, "not found")
                return
            ext = os.path.splitext(path)[1].lower()
            compress = ext not in NOT_COMPRESSED and accepts_gzip(self.headers.get("Accept-Encoding"))
            # One tag per version of the file and per encoding.
            tag = '"%x-%x%s"' % (stat.st_size, stat.st_mtime_ns, "-gz" if compress else "")
            if tag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]:
                self._not_modified(tag)
                return
            encoding = None
            plain_length = len(body)
            if compress:
                body = cache.get(path, stat, body)
                encoding = "gzip"
            self.send_response(200)
            self.send_header("Content-Type", content_type(path))
            self.send_header("Content-Length", str(len(body)))
            if encoding:
                self.send_header("Content-Encoding", encoding)
                # The page's progress bar counts decoded bytes against this.
                self.send_header("X-Uncompressed-Length", str(plain_length))
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            for name, value in ISOLATION_HEADERS.items():
                self.send_header(name, value)
            self.end_headers()
            if with_body:
                self.wfile.write(body)
                if on_sent:
                    on_sent(url_path, len(body))

        def _not_modified(self, tag):
            self.send_response(304)
            self.send_header("ETag", tag)
            for name, value in ISOLATION_HEADERS.items():
                self.send_header(name, value)
            self.end_headers()

        def _fail(self, code, text):
            body = (text + "\n").encode()
            self.send_response(code)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            for name, value in ISOLATION_HEADERS.items():
                self.send_header(name, value)
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)

        def log_message(self, fmt, *args):
            pass

        def log_request(self, code="-", size="-"):
            if not quiet and str(code) not in ("200", "304"):
                sys.stderr.write("serve.py: %s %s -> %s\n" % (self.command, self.path, code))

    return Handler


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A browser that closes a kept-alive connection (a reload, a closed tab) is no error.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def start(folder, port=0, mounts=(), quiet=False, on_sent=None):
    """A running server on 127.0.0.1 (port 0: a free one) in a background thread; call shutdown() to stop.
    on_sent(url_path, body_bytes) hears of every file sent, as sent (compressed or not)."""
    roots = Roots(folder, mounts)
    server = Server(("127.0.0.1", port), make_handler(roots, GzipCache(), quiet, on_sent))
    thread = threading.Thread(target=server.serve_forever, name="serve.py", daemon=True)
    thread.start()
    return server


def parse_mount(text):
    prefix, sep, folder = text.partition("=")
    if not sep or not prefix.startswith("/") or not folder:
        raise argparse.ArgumentTypeError("expected /PREFIX/=DIR, got '%s'" % text)
    return prefix, folder


def main(argv):
    parser = argparse.ArgumentParser(description="Serve the web build on loopback.")
    parser.add_argument("folder", help="the folder to serve (build-web)")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (default: a free one)")
    parser.add_argument("--mount", type=parse_mount, action="append", default=[],
                        help="also serve DIR under /PREFIX/ (repeatable)")
    args = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.stderr.write("serve.py: no index.html in %s (build it first: bash scripts/web --build)\n" % args.folder)
        return 1
    for _, folder in args.mount:
        if not os.path.isdir(folder):
            sys.stderr.write("serve.py: no folder %s to mount\n" % folder)
            return 1
    try:
        server = start(args.folder, args.port, args.mount)
    except OSError as e:
        sys.stderr.write("serve.py: cannot listen on 127.0.0.1:%d: %s\n" % (args.port, e.strerror))
        return 1
    print("Serving %s at http://127.0.0.1:%d/ (Ctrl+C stops)" % (args.folder, server.server_address[1]), flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        pass
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
