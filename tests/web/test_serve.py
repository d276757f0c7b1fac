#!/usr/bin/python3
"""web/serve.py: what the browser is sent (types, isolation headers, gzip) and what it is refused."""

import gzip
import http.client
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "web"))
import serve  # noqa: E402


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="wickmaw-serve-")
        cls.site = os.path.join(cls.root, "site")
        cls.extra = os.path.join(cls.root, "extra")
        os.makedirs(os.path.join(cls.site, "sub"))
        os.makedirs(cls.extra)
        cls.files = {
            "index.html": b"<!doctype html><title>t</title>" * 40,
            "wickmaw.js": b"var Module;" * 500,
            "wickmaw.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 64,
            "wickmaw.data": bytes(4096),
            "shot.png": b"\x89PNG\r\n\x1a\n" + bytes(100),
            "sub/index.html": b"<p>sub</p>",
        }
        for name, body in cls.files.items():
            with open(os.path.join(cls.site, name), "wb") as f:
                f.write(body)
        with open(os.path.join(cls.extra, "level1.json"), "wb") as f:
            f.write(b'{"steps": []}')
        # A secret next to the served folder that no URL may reach.
        with open(os.path.join(cls.root, "secret.txt"), "wb") as f:
            f.write(b"secret")
        cls.server = serve.start(cls.site, mounts=[("/scenarios/", cls.extra)], quiet=True)
        cls.port = cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.root)

    def get(self, path, method="GET", gzip_ok=True, headers=()):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.putrequest(method, path, skip_accept_encoding=True)
        if gzip_ok is True:
            connection.putheader("Accept-Encoding", "gzip, deflate, br")
        elif gzip_ok:
            connection.putheader("Accept-Encoding", gzip_ok)
        for name, value in headers:
            connection.putheader(name, value)
        connection.endheaders()
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_types_isolation_and_gzip(self):
        cases = [
            ("/", "index.html", "text/html; charset=utf-8", True),
            ("/index.html", "index.html", "text/html; charset=utf-8", True),
            ("/wickmaw.js", "wickmaw.js", "text/javascript; charset=utf-8", True),
            ("/wickmaw.wasm", "wickmaw.wasm", "application/wasm", True),
            ("/wickmaw.data?x=1", "wickmaw.data", "application/octet-stream", True),
            ("/shot.png", "shot.png", "image/png", False),
            ("/sub/", "sub/index.html", "text/html; charset=utf-8", True),
        ]
        for path, name, mime, compressed in cases:
            with self.subTest(path=path):
                response, body = self.get(path)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), mime)
                self.assertEqual(response.getheader("Cross-Origin-Opener-Policy"), "same-origin")
                self.assertEqual(response.getheader("Cross-Origin-Embedder-Policy"), "require-corp")
                self.assertEqual(response.getheader("Cross-Origin-Resource-Policy"), "same-origin")
                self.assertEqual(response.getheader("Cache-Control"), "no-cache")
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertEqual(response.getheader("Content-Encoding"), "gzip" if compressed else None)
                self.assertEqual(gzip.decompress(body) if compressed else body, self.files[name])
                self.assertEqual(response.getheader("X-Uncompressed-Length"),
                                 str(len(self.files[name])) if compressed else None)
                if compressed and len(self.files[name]) > 1000:
                    self.assertLess(len(body), len(self.files[name]))

    def test_gzip_only_when_the_client_takes_it(self):
        for accept, expected in [(None, None), ("identity", None), ("gzip;q=0", None), ("br, gzip;q=0.5", "gzip"),
                                 ("*", "gzip")]:
            with self.subTest(accept=accept):
                response, body = self.get("/wickmaw.wasm", gzip_ok=accept)
                self.assertEqual(response.getheader("Content-Encoding"), expected)
                self.assertEqual(gzip.decompress(body) if expected else body, self.files["wickmaw.wasm"])

    def test_a_kept_copy_is_checked_and_a_changed_file_sent_anew(self):
        path = os.path.join(self.site, "sub", "changing.js")
        tags = []
        for body in (b"var a = 1;", b"var a = 22222;"):
            with open(path, "wb") as f:
                f.write(body)
            os.utime(path, ns=(len(body) * 10**9, len(body) * 10**9))
            # The browser's copy of the old file is not good any more; its own tag is.
            stale = self.get("/sub/changing.js", headers=[("If-None-Match", tags[-1])] if tags else [])
            self.assertEqual(stale[0].status, 200)
            self.assertEqual(gzip.decompress(stale[1]), body)
            tags.append(stale[0].getheader("ETag"))
            kept = self.get("/sub/changing.js", headers=[("If-None-Match", 'W/"x", ' + tags[-1])])
            self.assertEqual(kept[0].status, 304)
            self.assertEqual(kept[1], b"")
        self.assertNotEqual(tags[0], tags[1])

    def test_mounted_folder(self):
        response, body = self.get("/scenarios/level1.json")
        self.assertEqual(response.status, 200)
        self.assertEqual(response.getheader("Content-Type"), "application/json")
        self.assertEqual(gzip.decompress(body), b'{"steps": []}')

    def test_refused_paths(self):
        for path in ["/missing.js", "/../secret.txt", "/%2e%2e/secret.txt", "/sub/..%2f..%2fsecret.txt",
                     "/scenarios/../../secret.txt", "/scenarios/%2e%2e/secret.txt", "//etc/passwd"]:
            with self.subTest(path=path):
                response, body = self.get(path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"secret", body)

    def test_head_sends_headers_only(self):
        response, body = self.get("/wickmaw.js", method="HEAD")
        self.assertEqual(response.status, 200)
        self.assertEqual(body, b"")
        self.assertEqual(response.getheader("Content-Type"), "text/javascript; charset=utf-8")

    def test_command_line_refuses_a_folder_without_a_page(self):
        self.assertEqual(serve.main([self.extra]), 1)


if __name__ == "__main__":
    unittest.main()
