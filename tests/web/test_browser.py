#!/usr/bin/python3
"""The web build in headless Chromium: it boots to the main menu, plays level 1 and keeps it over a reload,
answers real touches on a phone-sized screen, and draws level 1 with its HUD.

Needs the build in build-web/ (bash scripts/web --build; WICKMAW_WEB_BUILD moves it) and Chromium (on PATH
or WICKMAW_CHROMIUM); without Chromium the whole file is skipped. Screenshots are kept in
WICKMAW_WEB_SHOTS when it is set.
"""

import math
import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import png  # noqa: E402

site = None


def setUpModule():
    global site
    if not browser.find_chromium() or browser.websocket is None:
        raise unittest.SkipTest("Chromium is not installed (chromium on PATH or WICKMAW_CHROMIUM, and "
                                "python3-websocket): browser tests skipped")
    folder = browser.build_folder()
    if not os.path.isfile(os.path.join(folder, "wickmaw.js")):
        raise AssertionError("no web build in %s: run bash scripts/web --build first" % folder)
    site = browser.Site(folder)


def tearDownModule():
    if site:
        site.close()


def keep_shot(page, name):
    """A screenshot's PNG bytes, also kept in WICKMAW_WEB_SHOTS when that is set."""
    folder = os.environ.get("WICKMAW_WEB_SHOTS")
    data = page.screenshot()
    if folder:
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return data


def ui_point(anchor, position, size, pivot, width, height):
    """Screen point (CSS pixels, y down) of a UI element's centre: anchored at `anchor` of the screen,
    its `pivot` placed `position` reference units away (y up), `size` units big, on a canvas scaled from
    1920x1080 by the geometric mean of the width and height ratios (src/platform/ui/Canvas.cpp)."""
    scale = math.sqrt(width / 1920.0 * height / 1080.0)
    x = anchor[0] * width + (position[0] + (0.5 - pivot[0]) * size[0]) * scale
    y = anchor[1] * height + (position[1] + (0.5 - pivot[1]) * size[1]) * scale
    return x, height - y


# Where src/scenes/HudPrefab.cpp and src/platform/ads/AdCard.cpp put the buttons the touch test taps.
HINT_BUTTON = ((1.0, 1.0), (-180.0, -40.0), (110.0, 110.0), (1.0, 1.0))
AD_CLOSE_BUTTON = ((1.0, 1.0), (-260.0, -90.0), (440.0, 110.0), (0.5, 0.5))
RESUME_BUTTON = ((0.5, 0.5), (0.0, 80.0), (440.0, 96.0), (0.5, 0.5))
# The touch layer's interact button, in fractions of the screen: Rect(0.75, 0.56, 0.09, 0.16).
INTERACT_CENTRE = (0.75 + 0.09 / 2, 0.56 + 0.16 / 2)


class BrowserCase(unittest.TestCase):
    def setUp(self):
        self.browser = browser.Browser()

    def tearDown(self):
        self.browser.close()

    def assertNoScriptFailure(self, page):
        failed = [e for e in page.trace if e.get("ev") == "script" and e.get("status") != "done"]
        self.assertEqual(failed, [], "a script step failed")


class BootTest(BrowserCase):
    # Every value the progress bar shows, in order, from the page's first moment.
    WATCH_PROGRESS = ("window.wickmawBar = [];"
                      "new MutationObserver(() => {"
                      "  const bar = document.getElementById('progress');"
                      "  if (bar) wickmawBar.push(Number(bar.getAttribute('aria-valuenow')));"
                      "}).observe(document, {subtree: true, attributes: true, attributeFilter: ['aria-valuenow']});")

    def test_boots_to_the_main_menu(self):
        page = self.browser.new_page(1280, 720)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": self.WATCH_PROGRESS})
        page.open(site.url("seed=7"))
        intro = page.wait_event("scene", name="Intro", timeout=120)
        menu = page.wait_event("scene", name="MainMenu", timeout=60)
        self.assertLess(page.trace.index(intro), page.trace.index(menu))
        # The page is out of the way: loader gone, bar full, no failure card, cross-origin isolated.
        state = page.wait_for(lambda: page.evaluate(
            "document.getElementById('loader')?.classList.contains('done') && "
            "({bar: document.getElementById('progress').getAttribute('aria-valuenow'), "
            "failure: document.getElementById('failure').hidden, isolated: crossOriginIsolated, "
            "canvas: [Module.canvas.width, Module.canvas.height]})") or None, 30, "the loader to hide")
        self.assertEqual(state["bar"], "100")
        self.assertTrue(state["failure"], "the failure card stayed hidden")
        self.assertTrue(state["isolated"])
        self.assertEqual(state["canvas"], [1280, 720])
        self.assertEqual(page.errors, [])
        # The bar only moves forward, and moves with the bytes of both downloads, not in one jump.
        bar = page.evaluate("wickmawBar")
        self.assertEqual(bar, sorted(bar))
        self.assertGreaterEqual(len({v for v in bar if 0 < v < 70}), 5, "the bar during the downloads: %s" % bar)

    def test_the_canvas_follows_the_window_and_the_pixel_ratio(self):
        page = self.browser.new_page(800, 360, scale=2.0)
        page.open(site.url("seed=7"))
        page.wait_event("scene", name="MainMenu", timeout=120)
        size = lambda: page.evaluate("[Module.canvas.width, Module.canvas.height]")  # noqa: E731
        page.wait_for(lambda: size() == [1600, 720] or None, 10, "a 1600x720 drawing buffer")
        page.set_viewport(1024, 600, scale=1.0)
        page.wait_for(lambda: size() == [1024, 600] or None, 10, "a 1024x600 drawing buffer after the resize")


class AddressTest(BrowserCase):
    def test_only_the_options_a_link_may_set_reach_the_game(self):
        cases = [
            ("level=3&seed=7&quit-after=5&phone&frame-stats&load-on-main-thread",
             ["--level", "3", "--seed", "7", "--quit-after", "5", "--phone", "--frame-stats",
              "--load-on-main-thread"]),
            ("level=1&trace=/data/wickmaw/settings.db&data-dir=/tmp&author=x&phone=yes&level",
             ["--level", "1"]),
            ("script=/web-scenarios/level2_unlocked.json", ["--script", "/scripts/level2_unlocked.json"]),
            ("script=http://example.invalid/x.json&seed=1", ["--seed", "1"]),
            ("script=/web-scenarios/..", ["--script", "/scripts/script.json"]),
        ]
        for query, expected in cases:
            with self.subTest(query=query):
                page = self.browser.new_page(1280, 720)
                page.open(site.url(query + "&quit-after=0" if "quit-after" not in query else query))
                arguments = page.wait_for(lambda: page.evaluate("window.Module ? Module.arguments : null"), 30,
                                          "the page's Module")
                if "quit-after" not in query:
                    arguments = arguments[:-2]
                self.assertEqual(arguments, expected)
                page.send("Page.navigate", {"url": "about:blank"})


class PageFailureTest(BrowserCase):
    # WebGL 2 taken away before the page runs, as on a browser or GPU without it.
    NO_WEBGL2 = ("const get = HTMLCanvasElement.prototype.getContext;"
                 "HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {"
                 "  return kind === 'webgl2' ? null : get.call(this, kind, ...rest); };")

    def failure_text(self, page):
        return page.wait_for(lambda: page.evaluate(
            "(f => f && !f.hidden ? f.textContent : null)(document.getElementById('failure'))"),
            60, "the failure card")

    def test_the_failure_card_names_what_is_wrong(self):
        # The page and the game's script without the .wasm and .data files it downloads next.
        partial = tempfile.mkdtemp(prefix="wickmaw-partial-")
        broken = None
        try:
            for name in os.listdir(browser.build_folder()):
                if name.endswith((".html", ".css", ".js")):
                    shutil.copy(os.path.join(browser.build_folder(), name), partial)
            broken = browser.Site(partial)
            cases = [
                ("download fails", broken, None, "could not", True),
                ("no WebGL 2", site, self.NO_WEBGL2, "WebGL 2", False),
            ]
            for name, server, before, expected, game_fetched in cases:
                with self.subTest(name):
                    page = self.browser.new_page(1280, 720)
                    if before:
                        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": before})
                    del server.sent[:]
                    page.open(server.url())
                    self.assertIn(expected, self.failure_text(page))
                    self.assertTrue(page.evaluate("document.getElementById('loader').classList.contains('done')"))
                    # The page asks for the game's script and its .wasm together; either may fail first.
                    fetched = lambda: any(path == "/wickmaw.js" for path, _ in server.sent) or None  # noqa: E731
                    if game_fetched:
                        page.wait_for(fetched, 10, "the game's script requested")
                    self.assertEqual(bool(fetched()), game_fetched)
        finally:
            if broken:
                broken.close()
            shutil.rmtree(partial, ignore_errors=True)

    def test_a_phone_held_upright_is_asked_to_turn(self):
        shown = "getComputedStyle(document.getElementById('turn')).display !== 'none'"
        loaded = "document.readyState === 'complete' && !!document.getElementById('turn') || null"
        for width, height, touch, expected in [(360, 740, True, True), (740, 360, True, False),
                                               (720, 1280, False, False)]:
            with self.subTest(width=width, height=height, touch=touch):
                page = self.browser.new_page(width, height, mobile=touch, touch=touch)
                page.open(site.url())
                page.wait_for(lambda: page.evaluate(loaded), 30, "the page")
                self.assertEqual(page.evaluate(shown), expected)


class LevelOneTest(BrowserCase):
    def test_level_one_played_then_a_reload_finds_level_two_unlocked(self):
        page = self.browser.new_page(1280, 720)
        page.open(site.url("level=1&seed=7&script=/scenarios/level1.json"))
        page.wait_event("panel", name="LevelComplete", open=True, timeout=240)
        page.wait_event("unlock", timeout=10)
        page.wait_event("save", key="GameData", timeout=10)
        page.wait_event("quit", timeout=30)
        self.assertNoScriptFailure(page)
        wait_written(page)

        # The same tab and profile, reloaded at the main menu with a script that picks level 2.
        page.evaluate("history.replaceState(null, '', '?seed=7&script=/web-scenarios/level2_unlocked.json')")
        page.reload()
        click = page.wait_event("click", path="LevelCanvas/LevelsPanel/Level2Btn", timeout=180)
        self.assertTrue(click["accepted"], "level 2 was locked after the reload")
        page.wait_event("level", number=2, timeout=60)
        self.assertNoScriptFailure(page)


def wait_written(page, timeout=30):
    """Waits until the game's IndexedDB write-through after its last save has finished."""
    page.wait_for(lambda: page.evaluate(
        "Module.wickmawStorage && Module.wickmawStorage.ok && !Module.wickmawStorage.writing && "
        "!Module.wickmawStorage.again || null"), timeout, "the saved game written to IndexedDB")


class TouchTest(BrowserCase):
    W, H = 800, 360

    def fraction(self, fx, fy):
        return fx * self.W, fy * self.H

    # Counts the requests for the pointer lock: a finger never needs it, and the browser refuses it
    # outside a click (an uncaught error once the pause panel closed after a tap).
    COUNT_POINTER_LOCKS = ("window.wickmawPointerLocks = 0;"
                           "const ask = Element.prototype.requestPointerLock;"
                           "Element.prototype.requestPointerLock = function (...a) {"
                           "  wickmawPointerLocks++; return ask.apply(this, a); };")

    def test_real_touches_move_turn_hint_and_finish_level_one(self):
        page = self.browser.new_page(self.W, self.H, mobile=True, touch=True, scale=1.0)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": self.COUNT_POINTER_LOCKS})
        page.open(site.url("level=1&seed=7&script=/web-scenarios/touch_level1.json"))
        before = page.wait_event("probe", object="Player", timeout=180)
        stick_box = (0, int(0.35 * self.W), int(0.45 * self.H), self.H)
        untouched = control_pixels(png.decode(keep_shot(page, "level1-before-touch.png")), *stick_box)

        # Finger 1 holds the move stick pushed forward for two seconds of the game's time (a script runs
        # it on fixed frames, whatever the page's frame rate; the footsteps' trace events tell the time);
        # during the second one finger 2 drags across the right half (both at once).
        stick = self.fraction(0.15, 0.78)
        pushed = (stick[0], stick[1] - 0.1 * self.H)
        look = [self.fraction(0.6 + 0.02 * i, 0.4) for i in range(11)]
        page.touch("touchStart", [(1, *stick)])
        for i in range(1, 6):
            page.touch("touchMove", [(1, stick[0], stick[1] - 0.02 * i * self.H)])
        page.wait_game_time(before["t"] + 1.0, timeout=90)
        page.touch("touchStart", [(1, *pushed), (2, *look[0])])
        for point in look[1:]:
            time.sleep(0.08)
            page.touch("touchMove", [(1, *pushed), (2, *point)])
        held_shot = keep_shot(page, "level1-touch-800x360.png")
        page.wait_game_time(before["t"] + 2.0, timeout=90)
        page.touch("touchEnd", [])
        held = control_pixels(png.decode(held_shot), *stick_box)
        self.assertGreater(held, untouched + 300, "the move stick shows from the first touch")

        # The hint button, top right next to pause: the hint comes after its rewarded advert, which the
        # player closes to the pause panel; Resume plays on (all taps too).
        page.tap(*ui_point(*HINT_BUTTON, self.W, self.H))
        page.wait_event("hint_show", timeout=30)
        page.tap(*ui_point(*AD_CLOSE_BUTTON, self.W, self.H))
        page.wait_event("ad_card", open=False, timeout=20)
        page.tap(*ui_point(*RESUME_BUTTON, self.W, self.H))
        page.wait_event("panel", name="Pause", open=False, timeout=20)
        after = page.wait_event("probe", object="Player", after=page.trace.index(before) + 1, timeout=20)
        moved = math.dist(before["position"][::2], after["position"][::2])
        turned = abs((after["euler"][1] - before["euler"][1] + 180.0) % 360.0 - 180.0)
        self.assertGreater(moved, 1.0, "the move stick moved the player")
        self.assertGreater(turned, 5.0, "the look drag turned the player")

        # The script walks to the water and faces it; the interact button shows and a tap drinks.
        button = page.wait_event("probe", object="HUD/MobileControls/InteractButton", timeout=120)
        self.assertTrue(button["active"], "the interact button shows while facing the water")
        page.tap(*self.fraction(*INTERACT_CENTRE))
        page.wait_event("panel", name="LevelComplete", open=True, timeout=30)
        page.wait_event("quit", timeout=30)
        self.assertNoScriptFailure(page)
        self.assertEqual(page.evaluate("wickmawPointerLocks"), 0, "a touch player was asked for the pointer lock")
        self.assertEqual(page.errors, [])


def control_pixels(image, left, right, top, bottom):
    """Pixels in the box that look like the translucent white controls over the sand: bright and far less
    orange than the sand (which runs about 100 more red than blue), and not the blue sky."""
    return sum(1 for r, g, b in image.pixels(left, top, right, bottom) if min(r, g, b) > 150 and abs(r - b) < 60)


class LevelLoadTest(BrowserCase):
    # The level is built over many frames while the screen before it goes on drawing: the intro for a level
    # given in the address, the loading screen on the way through the menus (the menus scenario's script).
    def test_a_level_is_built_over_frames_behind_the_screen_before_it(self):
        cases = [
            ("level=1&seed=7&quit-after=30", "Intro", ["Intro", "GamePlay"]),
            ("seed=7&script=/scenarios/menus.json", "Loading",
             ["Intro", "MainMenu", "Loading", "LevelSelection", "Loading", "GamePlay"]),
        ]
        for query, behind, scenes in cases:
            with self.subTest(query):
                page = self.browser.new_page(1280, 720)
                page.open(site.url(query))
                page.wait_event("level", number=1, timeout=240)
                build = page.wait_event("scene_build", name="GamePlay", timeout=10)
                self.assertEqual(build["during"], behind)
                self.assertGreaterEqual(build["frames"], 3, "the build was spread over frames")
                # Then the level came in as before: the same scenes, the level started in it.
                kinds = [e["ev"] for e in page.trace]
                shown = kinds.index("scene_build")
                self.assertEqual([e["name"] for e in page.trace if e["ev"] == "scene"], scenes)
                gameplay = next(i for i, e in enumerate(page.trace) if e["ev"] == "scene" and e["name"] == "GamePlay")
                self.assertLess(shown, gameplay)
                self.assertLess(gameplay, kinds.index("level"))
                baked = [e for e in page.trace if e["ev"] == "log" and e["text"].startswith("NavMesh: baked")]
                self.assertEqual(len(baked), 1, "the navigation baked once, before the level came in")
                self.assertLess(page.trace.index(baked[0]), gameplay)
                self.assertNoScriptFailure(page)
                self.assertEqual(page.errors, [])
                page.send("Page.navigate", {"url": "about:blank"})


class ScreenshotTest(BrowserCase):
    def test_level_one_is_drawn_with_its_hud(self):
        W, H = 1280, 720
        page = self.browser.new_page(W, H)
        page.open(site.url("level=1&seed=7"))
        page.wait_event("subtitle", text="I don't want to die of thirst in such heat!", timeout=180)
        image = png.decode(keep_shot(page, "level1-1280x720.png"))

        pixels = list(image.pixels(step=8))
        luminance = [0.2126 * r + 0.7152 * g + 0.0722 * b for r, g, b in pixels]
        mean = sum(luminance) / len(luminance)
        spread = math.sqrt(sum((v - mean) ** 2 for v in luminance) / len(luminance))
        self.assertGreater(mean, 40.0, "not black")
        self.assertGreater(spread, 15.0, "not a blank fill")
        self.assertGreater(len(set(pixels)), 200, "a scene, not a few flat colours")

        # The hint button's yellow icon, where the HUD puts it.
        cx, cy = ui_point(*HINT_BUTTON, W, H)
        box = [p for p in image.pixels(int(cx - 30), int(cy - 30), int(cx + 30), int(cy + 30))
               if p[0] > 200 and p[1] > 180 and p[2] < 80]
        self.assertGreater(len(box), 600, "the HUD's hint button is drawn")


if __name__ == "__main__":
    unittest.main(verbosity=2)
