"""Headless Chromium driven over the DevTools protocol, for the web build's tests and benchmarks.

One browser per profile folder; pages are tabs attached over the browser's own socket (flat sessions).
A page keeps every console line, and the game's trace lines ("wickmaw-trace {json}") parsed as events.
Runs on Debian's Python (/usr/bin/python3) with python3-websocket.
"""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

try:
    import websocket  # Debian's python3-websocket
except ImportError:
    websocket = None

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "web"))
import serve  # noqa: E402  (web/serve.py)

TRACE_PREFIX = "wickmaw-trace "
# web/page.js logs its failure card's text with this prefix.
FAILURE_PREFIX = "wickmaw page: The game "
CHROMIUM_NAMES = ("chromium", "chromium-browser", "google-chrome", "google-chrome-stable")


class BrowserError(Exception):
    pass


def find_chromium():
    """The browser to run: WICKMAW_CHROMIUM, else the first of the usual names on PATH; None if there is none."""
    configured = os.environ.get("WICKMAW_CHROMIUM")
    if configured:
        return configured if os.access(configured, os.X_OK) else shutil.which(configured)
    for name in CHROMIUM_NAMES:
        path = shutil.which(name)
        if path:
            return path
    return None


def chromium_flags(profile, headless=True, extra=()):
    flags = [
        "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-quic",
        "--disable-features=Translate,MediaRouter,OptimizationHints",
        # A headless tab is never on screen: keep its frames and timers at full speed.
        "--disable-background-timer-throttling",
        "--disable-renderer-backgrounding",
        "--disable-backgrounding-occluded-windows",
        "--autoplay-policy=no-user-gesture-required",
        "--remote-debugging-port=0",
        "--user-data-dir=" + profile,
    ]
    if headless:
        flags.append("--headless=new")
    # Chromium refuses to start as root with its sandbox; users are never root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags + list(extra)


class Browser:
    """A headless Chromium with its own profile (kept until close(), so a page reload keeps IndexedDB).
    WICKMAW_CHROMIUM_WINDOW=1 opens a real window instead (on $DISPLAY, e.g. under Xvfb), with `extra` flags."""

    def __init__(self, executable=None, profile=None, extra=()):
        self.executable = executable or find_chromium()
        if websocket is None:
            raise BrowserError("no websocket module (Debian's python3-websocket, for /usr/bin/python3)")
        if not self.executable:
            raise BrowserError("no Chromium found (set WICKMAW_CHROMIUM or put chromium on PATH)")
        self._own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="wickmaw-chromium-")
        self.log_path = os.path.join(self.profile, "chromium-stderr.log")
        self._log = open(self.log_path, "wb")
        self.process = subprocess.Popen(
            [self.executable] + chromium_flags(self.profile, not os.environ.get("WICKMAW_CHROMIUM_WINDOW"), extra)
            + ["about:blank"],
            stdout=subprocess.DEVNULL, stderr=self._log,
        )
        self._socket = websocket.create_connection(self._devtools_address(), timeout=None,
                                                   enable_multithread=True)
        self._next_id = 0
        self._lock = threading.Lock()
        self._replies = {}
        self._reply_ready = threading.Condition(self._lock)
        self._sessions = {}
        self._closed = False
        self._reader = threading.Thread(target=self._read, name="devtools", daemon=True)
        self._reader.start()

    def _devtools_address(self, timeout=30.0):
        # Chromium writes its port into the profile folder once it listens.
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise BrowserError("Chromium exited at start (%d): see %s" % (self.process.returncode, self.log_path))
            try:
                with open(port_file) as f:
                    port, path = f.read().split("\n")[:2]
                return "ws://127.0.0.1:%s%s" % (port.strip(), path.strip())
            except (OSError, ValueError):
                time.sleep(0.05)
        raise BrowserError("Chromium opened no DevTools port within %.0f s" % timeout)

    def _read(self):
        while True:
            try:
                message = json.loads(self._socket.recv())
            except Exception:
                with self._lock:
                    self._closed = True
                    self._reply_ready.notify_all()
                for page in list(self._sessions.values()):
                    page._wake()
                return
            if "id" in message:
                with self._lock:
                    self._replies[message["id"]] = message
                    self._reply_ready.notify_all()
            else:
                page = self._sessions.get(message.get("sessionId"))
                if page:
                    page._on_event(message["method"], message.get("params", {}))

    def send(self, method, params=None, session=None, timeout=60.0):
        """Sends a command and returns its result; a protocol error raises BrowserError."""
        with self._lock:
            self._next_id += 1
            command_id = self._next_id
        message = {"id": command_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._socket.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        with self._lock:
            while command_id not in self._replies:
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise BrowserError("%s: no reply (%s)" % (method, "browser gone" if self._closed else "timeout"))
                self._reply_ready.wait(left)
            reply = self._replies.pop(command_id)
        if "error" in reply:
            raise BrowserError("%s: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def new_page(self, width=1280, height=720, mobile=False, touch=False, scale=1.0):
        """A fresh tab at about:blank with the given viewport, ready to load a URL."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session, target)
        self._sessions[session] = page
        for domain in ("Page.enable", "Runtime.enable", "Log.enable"):
            page.send(domain)
        page.set_viewport(width, height, mobile=mobile, touch=touch, scale=scale)
        return page

    def close(self):
        try:
            self.send("Browser.close", timeout=5.0)
        except BrowserError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self._socket.close()
        self._log.close()
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """A tab: commands, the console lines and the game's trace events seen so far."""

    def __init__(self, browser, session, target):
        self.browser = browser
        self.session = session
        self.target = target
        self._lock = threading.Condition()
        self.console = []  # every console line, in order
        self.stamps = []  # when each console line was written, ms since the epoch
        self._listeners = {}
        self.trace = []  # parsed trace events, in order
        self.errors = []  # uncaught exceptions
        self._changes = 0  # bumped with every line and error, for wait_for

    def send(self, method, params=None, timeout=60.0):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def _wake(self):
        with self._lock:
            self._lock.notify_all()

    def on(self, method, listener):
        """Calls listener(params) for each event `method` (on the reader thread: it must not send)."""
        self._listeners.setdefault(method, []).append(listener)

    def _on_event(self, method, params):
        for listener in self._listeners.get(method, []):
            listener(params)
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self._add_line(text, params.get("timestamp", 0.0))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            with self._lock:
                self.errors.append(text)
                self._changes += 1
                self._lock.notify_all()

    def _add_line(self, text, stamp):
        event = None
        if text.startswith(TRACE_PREFIX):
            try:
                event = json.loads(text[len(TRACE_PREFIX):])
            except ValueError:
                event = None
        with self._lock:
            self.console.append(text)
            self.stamps.append(stamp)
            if isinstance(event, dict):
                event["_stamp"] = stamp
                self.trace.append(event)
            self._changes += 1
            self._lock.notify_all()

    def set_viewport(self, width, height, mobile=False, touch=False, scale=1.0):
        self.send("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile,
            "screenOrientation": {"type": "landscapePrimary" if width >= height else "portraitPrimary",
                                  "angle": 90 if width >= height and mobile else 0},
        })
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5 if touch else 1})
        if touch:
            self.send("Emulation.setEmitTouchEventsForMouse", {"enabled": False})

    def open(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self):
        """Reloads the page; the console and trace start over (the old lines stay in `history`)."""
        with self._lock:
            self.history = getattr(self, "history", []) + [self.console]
            self.console, self.stamps, self.trace, self.errors = [], [], [], []
        self.send("Page.reload", {"ignoreCache": True})

    def evaluate(self, expression, await_promise=False, timeout=60.0):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise}, timeout=timeout)
        if "exceptionDetails" in result:
            raise BrowserError("evaluate: " + result["exceptionDetails"].get("text", expression))
        return result.get("result", {}).get("value")

    def wait_event(self, kind, timeout=60.0, after=0, **fields):
        """The first trace event of `kind` with these field values, at index `after` or later."""
        def match(e):
            return e.get("ev") == kind and all(e.get(k) == v for k, v in fields.items())

        def found():
            if self.stopped():
                raise BrowserError("the game stopped while waiting for %s: %s" % (kind, self.stopped()))
            event = next((e for e in self.trace[after:] if match(e)), None)
            if event is None and kind != "quit":
                # A game that has quit sends nothing more.
                ended = next((e for e in self.trace[after:] if e.get("ev") == "quit"), None)
                if ended:
                    failed = [e for e in self.trace if e.get("ev") == "script" and e.get("status") != "done"]
                    raise BrowserError("the game quit before trace event %s %s%s" % (
                        kind, fields or "", "; script: %s" % failed if failed else ""))
            return event
        return self.wait_for(found, timeout, "trace event %s %s" % (kind, fields or ""))

    def wait_game_time(self, seconds, timeout=60.0):
        """Waits for a trace event stamped `seconds` or later on the game's own clock ("t")."""
        return self.wait_for(lambda: next((e for e in reversed(self.trace) if e.get("t", -1) >= seconds), None),
                             timeout, "a trace event at game time %.2f s" % seconds)

    def stopped(self):
        """The page's failure line, once the game could not load or aborted; else None."""
        return next((line for line in self.console if line.startswith(FAILURE_PREFIX)), None)

    def wait_line(self, pattern, timeout=60.0):
        """The first console line matching the regular expression."""
        rx = re.compile(pattern)
        return self.wait_for(lambda: next((line for line in self.console if rx.search(line)), None), timeout,
                             "console line /%s/" % pattern)

    def wait_for(self, found, timeout, what):
        """Polls found() (called without the page's lock: it may talk to the browser) until it returns
        something other than None, after each new console line or event, and at least twice a second."""
        deadline = time.monotonic() + timeout
        while True:
            with self._lock:
                seen = self._changes
            value = found()
            if value is not None:
                return value
            left = deadline - time.monotonic()
            if left <= 0 or self.browser._closed:
                tail = "\n".join(self.console[-15:])
                raise BrowserError("waited %.0f s for %s; last console lines:\n%s%s" % (
                    timeout, what, tail, "\nerrors: %s" % self.errors if self.errors else ""))
            with self._lock:
                if self._changes == seen:
                    self._lock.wait(min(left, 0.5))

    def events(self, kind):
        with self._lock:
            return [e for e in self.trace if e.get("ev") == kind]

    def screenshot(self, path=None):
        """A PNG of the viewport (bytes), also written to `path` when given."""
        data = base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def touch(self, kind, points):
        """One touch event: kind is touchStart/touchMove/touchEnd; points are (id, x, y) in CSS pixels."""
        self.send("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for i, x, y in points],
        })

    def tap(self, x, y, touch_id=9):
        self.touch("touchStart", [(touch_id, x, y)])
        time.sleep(0.12)
        self.touch("touchEnd", [])

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


class Site:
    """The web build served on loopback by web/serve.py, with the game's scenarios (/scenarios/), the browser
    tests' own (/web-scenarios/) and the benchmark pages (/bench/)."""

    def __init__(self, folder):
        self.sent = []  # (url path, body bytes) of every file served, as sent
        self.server = serve.start(folder, on_sent=lambda path, size: self.sent.append((path, size)), mounts=[
            ("/scenarios/", os.path.join(REPO, "tests", "scenarios")),
            ("/web-scenarios/", os.path.join(HERE, "scenarios")),
            ("/bench/", os.path.join(REPO, "bench", "web")),
        ], quiet=True)
        self.base = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def url(self, query="", page="index.html"):
        return self.base + page + ("?" + query if query else "")

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def build_folder():
    """Where the web build is: WICKMAW_WEB_BUILD or build-web/ at the repository's root."""
    return os.environ.get("WICKMAW_WEB_BUILD") or os.path.join(REPO, "build-web")
