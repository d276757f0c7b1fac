#!/usr/bin/python3
"""The web build's budgets, measured in headless Chromium in one run, each printed with its figure:

  download   everything the page fetches up to the main menu, as sent (gzip)        <= 6 MB
  load       page load to the first main-menu frame vs a bare WebGL 2 page           <= 3x
  frame      gameplay frame step (main thread), browser vs native, levels 1 and 9   <= 2x
  fps        frames a second at Low in level 1 at 1280x720                           >= 60 (steady)

and how a level loads (levels 1 and 9), its jobs on workers (shipped) and on the main thread
(?load-on-main-thread): the time from the scene change to the first gameplay frame, the frames drawn
meanwhile and the longest frame step among them.

    taskset -c 2-7 /usr/bin/python3 bench/web/web_bench.py [--build build-web] [--native build/wickmaw]
                                                          [--runs 5] [--repeats 2] [--seconds 40] [--loads-only]

Needs the web build (bash scripts/web --build), the desktop build for the native figure and Chromium.
Chromium and the native game run on the cores the script was given (taskset), side by side in turns.

The frame figures compare like with like: the browser's frames come one per animation frame, so the
native game runs the same level, seed and script headless with --paced (60 frames a second, as a display
would pace them); a frame that follows an idle wait is slower than one of a back-to-back run (caches and
the core's clock go cold), and the back-to-back figure is printed beside it for reference. The frame-rate
row prints, beside the game's, what a bare page gets on the same machine at that moment: a clear a frame
(the browser's own frame pacing) and one full-canvas textured pass a frame (the software rasteriser's fill).
Every row ends with the machine's load average while it was measured.

Exit code 0 whatever the figures (a benchmark, not a test); 1 when something could not be measured.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "web"))
import browser  # noqa: E402

MB = 1000 * 1000
DOWNLOAD_BUDGET = 6 * MB
LOAD_BUDGET = 3.0
FRAME_BUDGET = 2.0
FPS_BUDGET = 60.0
# Frame-rate windows of the game's frame_stats are 60 frames long; the vsync-paced browser lands a
# hair under 60 in a steady run (timer granularity), so 59 is "steady 60".
FPS_STEADY = 59.0
SCRIPT = "/scenarios/level1.json"


def load():
    return os.getloadavg()[0]


def row(name, figure, budget, ok, note, loads):
    print("%-40s %-28s %-14s %s  %s; load %s on %d cores" % (
        name, figure, budget, "ok" if ok else "OVER", note,
        "-".join("%.0f" % x for x in sorted({min(loads), max(loads)})), os.cpu_count()), flush=True)


def measure_download(site):
    """Bytes of every file served to a fresh profile until the main menu shows, as sent (gzip), the
    workers' own fetches included; and what the page's network log saw (headers included)."""
    b = browser.Browser()
    try:
        page = b.new_page(1280, 720)
        sizes = {}
        page.on("Network.loadingFinished", lambda p: sizes.__setitem__(p["requestId"], p["encodedDataLength"]))
        page.send("Network.enable")
        del site.sent[:]
        page.open(site.url("seed=7"))
        page.wait_event("scene", name="MainMenu", timeout=180)
        time.sleep(1.0)
        files = {}
        for path, size in site.sent:
            files[path] = files.get(path, 0) + size
        return sum(files.values()), sorted(((size, path) for path, size in files.items()), reverse=True), \
            sum(sizes.values())
    finally:
        b.close()


def time_origin(page):
    return page.evaluate("performance.timeOrigin")


def load_once(site, bare):
    """Milliseconds from navigation to the first frame: of the bare page, or of the game's main menu (with
    the intro's logo hold reported apart)."""
    b = browser.Browser()
    try:
        page = b.new_page(1280, 720)
        if bare:
            page.open(site.url(page="bench/bare.html"))
            line = page.wait_line(r"^bare-(frame|failed)", timeout=60)
            if line.startswith("bare-failed"):
                raise browser.BrowserError("the bare page got no WebGL 2 context")
            return {"frame": page.stamps[page.console.index(line)] - time_origin(page)}
        page.open(site.url("seed=7"))
        intro = page.wait_event("scene", name="Intro", timeout=180)
        menu = page.wait_event("scene", name="MainMenu", timeout=60)
        # The main menu's first frame is the one after the frame that loaded it.
        time.sleep(0.2)
        origin = time_origin(page)
        first = page.evaluate("(performance.getEntriesByName('wickmaw-first-frame')[0] || {}).startTime")
        return {
            "menu": menu["_stamp"] - origin,
            "hold": (menu["gt"] - intro["gt"]) * 1000.0,
            "first": first if first is not None else intro["_stamp"] - origin,
        }
    finally:
        b.close()


def measure_load(site, runs):
    bare, game = [], []
    for _ in range(runs):
        bare.append(load_once(site, True)["frame"])
        game.append(load_once(site, False))
    return bare, game


def bare_fps(site, fills=0):
    """Frames a second of the bare page at 1280x720 and its longest frame in ms, drawing `fills`
    full-canvas textured passes a frame."""
    b = browser.Browser()
    try:
        page = b.new_page(1280, 720)
        page.open(site.url("fps&fill=%d" % fills, page="bench/bare.html"))
        fields = page.wait_line(r"^bare-fps ", timeout=60).split()
        return float(fields[1]), float(fields[2])
    finally:
        b.close()


def frame_stats(events, after_kind="level"):
    """The frame_stats windows after the first `level` event (the gameplay scene), the first one dropped."""
    start = next((i for i, e in enumerate(events) if e.get("ev") == after_kind), None)
    if start is None:
        return []
    windows = [e for e in events[start:] if e.get("ev") == "frame_stats"]
    return windows[1:]


def native_frames(native, level, seconds, paced):
    with tempfile.TemporaryDirectory(prefix="wickmaw-bench-") as t:
        env = dict(os.environ, XDG_DATA_HOME=t + "/d", XDG_STATE_HOME=t + "/s", XDG_CACHE_HOME=t + "/c",
                   XDG_CONFIG_HOME=t + "/cf")
        trace = os.path.join(t, "trace.jsonl")
        cmd = [native, "--headless", "--level", str(level), "--seed", "7", "--frame-stats", "--quit-after",
               str(seconds), "--data-dir", t + "/data", "--trace", trace] + (["--paced"] if paced else [])
        if level == 1:
            cmd += ["--script", os.path.join(REPO, "tests", "scenarios", "level1.json")]
        subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        with open(trace) as f:
            events = [json.loads(line) for line in f if line.strip()]
    return frame_stats(events)


def browser_frames(site, query, seconds, width=1280, height=720):
    b = browser.Browser()
    try:
        page = b.new_page(width, height)
        page.open(site.url(query + "&frame-stats&quit-after=%d" % seconds))
        page.wait_event("quit", timeout=seconds * 4 + 120)
        return frame_stats(page.trace)
    finally:
        b.close()


# Every animation frame's start, ms since the epoch, from the page's first script on.
FRAME_CLOCK = ("window.wickmawFrames = [];"
               "requestAnimationFrame(function tick(t) {"
               "  wickmawFrames.push(performance.timeOrigin + t); requestAnimationFrame(tick); });")


def level_load(site, level, main_thread):
    """How the gameplay scene of `level` loads from the address: milliseconds from the route to it until
    the scene is in, the frames the screen before it drew meanwhile, the longest of the build's own shares
    of a frame (main thread), the longest of those frames, and the longest of the two after (the scene's
    objects waking, then starting and drawing for the first time), the frames timed by the gaps between
    animation frames."""
    b = browser.Browser()
    try:
        page = b.new_page(1280, 720)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_CLOCK})
        page.open(site.url("level=%d&seed=7&quit-after=30" % level + ("&load-on-main-thread" if main_thread else "")))
        route = page.wait_event("route", to="GamePlay", timeout=180)
        build = page.wait_event("scene_build", name="GamePlay", timeout=180)
        scene = page.wait_event("scene", name="GamePlay", timeout=180)
        page.wait_event("level", timeout=60)
        time.sleep(1.0)
        starts = page.evaluate("wickmawFrames")
        gaps = [(later - start, start) for start, later in zip(starts, starts[1:])]
        building = [gap for gap, at in gaps if route["_stamp"] <= at < scene["_stamp"] - 1.0]
        after = [gap for gap, at in gaps if at >= scene["_stamp"] - 1.0][:2]
        return {"ms": scene["_stamp"] - route["_stamp"], "frames": build["frames"], "step": build["longest_ms"],
                "longest": max(building) if building else float("nan"),
                "activation": max(after) if after else float("nan")}
    finally:
        b.close()


def measure_loads(site, runs):
    for level in (1, 9):
        for main_thread in (False, True):
            seen = [load()]
            figures = [level_load(site, level, main_thread) for _ in range(runs)]
            seen.append(load())
            median = lambda key: statistics.median(figure[key] for figure in figures)  # noqa: E731
            row("level %d load, %s" % (level, "jobs on the main thread" if main_thread else "jobs on workers"),
                "%.0f ms, build %.0f ms a frame" % (median("ms"), median("step")), "-", True,
                "%d frames drawn while it built, the longest %.0f ms; then %.0f ms to wake and start it; "
                "medians of %d" % (median("frames"), median("longest"), median("activation"), runs), seen)


def mean_step(windows):
    return statistics.mean(w["step_ms_mean"] for w in windows) if windows else float("nan")


def measure_frames(site, native, level, seconds, repeats):
    """Median step (ms) of the browser, the paced native run and the back-to-back native run, and the loads
    seen; the kinds take turns so the machine's load falls on each alike."""
    query = "level=%d&seed=7&headless" % level + ("&script=" + SCRIPT if level == 1 else "")
    web, paced, unpaced, loads = [], [], [], [load()]
    for _ in range(repeats):
        web.append(mean_step(browser_frames(site, query, seconds)))
        loads.append(load())
        paced.append(mean_step(native_frames(native, level, seconds, True)))
        loads.append(load())
        unpaced.append(mean_step(native_frames(native, level, seconds, False)))
    return statistics.median(web), statistics.median(paced), statistics.median(unpaced), loads


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=browser.build_folder(), help="the web build (default build-web/)")
    parser.add_argument("--native", default=os.path.join(REPO, "build", "wickmaw"), help="the desktop game")
    parser.add_argument("--runs", type=int, default=5, help="page loads of each kind (medians)")
    parser.add_argument("--seconds", type=int, default=40, help="play time of each frame measurement")
    parser.add_argument("--repeats", type=int, default=2, help="frame measurements of each kind (medians)")
    parser.add_argument("--loads-only", action="store_true", help="only the level loads")
    args = parser.parse_args(argv)
    if not browser.find_chromium():
        print("web_bench: no Chromium (put chromium on PATH or set WICKMAW_CHROMIUM)")
        return 1
    if not os.path.isfile(args.native):
        print("web_bench: no desktop build at %s (for the native frame figure)" % args.native)
        return 1
    if not os.path.isfile(os.path.join(args.build, "wickmaw.js")):
        print("web_bench: no web build in %s (bash scripts/web --build)" % args.build)
        return 1
    os.environ["WICKMAW_WEB_BUILD"] = args.build
    site = browser.Site(args.build)
    print("%-40s %-28s %-14s %s" % ("budget", "figure", "limit", ""))
    try:
        if args.loads_only:
            measure_loads(site, max(1, min(args.runs, 3)))
            return 0
        loads = [load()]
        total, files, logged = measure_download(site)
        row("download, gzip, all the page fetches", "%.2f MB" % (total / MB), "<= 6 MB", total <= DOWNLOAD_BUDGET,
            ", ".join("%s %.2f" % (path.lstrip("/"), size / MB) for size, path in files[:4])
            + "; %d files; the page's network log %.2f MB with headers" % (len(files), logged / MB),
            loads + [load()])

        loads = [load()]
        bare, game = measure_load(site, args.runs)
        bare_ms = statistics.median(bare)
        menu_ms = statistics.median(g["menu"] for g in game)
        hold_ms = statistics.median(g["hold"] for g in game)
        first_ms = statistics.median(g["first"] for g in game)
        load_ms = menu_ms - hold_ms
        row("load to the main menu / bare page", "%.1fx (%.0f / %.0f ms)" % (load_ms / bare_ms, load_ms, bare_ms),
            "<= 3x", load_ms <= LOAD_BUDGET * bare_ms,
            "menu at %.0f ms less the logo's %.0f ms hold; first frame %.0f ms; medians of %d"
            % (menu_ms, hold_ms, first_ms, args.runs), loads + [load()])

        measure_loads(site, max(1, min(args.runs, 3)))

        for level in (1, 9):
            web, native, unpaced, loads = measure_frames(site, args.native, level, args.seconds, args.repeats)
            row("frame step level %d, browser / native" % level,
                "%.2fx (%.3f / %.3f ms)" % (web / native, web, native), "<= 2x", web <= FRAME_BUDGET * native,
                "headless, seed 7%s, 60 frames a second on both; native back to back %.3f ms (%.1fx); medians of %d"
                % (", level 1's script" if level == 1 else "", unpaced, web / unpaced, args.repeats), loads)

        loads = [load()]
        clear_fps, clear_longest = bare_fps(site)
        windows = browser_frames(site, "level=1&seed=7&phone&script=" + SCRIPT, args.seconds)
        loads.append(load())
        fill_fps, fill_longest = bare_fps(site, 1)
        loads.append(load())
        fps = [w["fps"] for w in windows]
        bare_note = ("a bare page: clearing %.1f fps (longest frame %.0f ms), one full-canvas textured pass "
                     "%.1f fps (%.0f ms)" % (clear_fps, clear_longest, fill_fps, fill_longest))
        if fps:
            row("frames a second, Low, level 1, 1280x720", "%.1f mean, %.1f lowest" % (statistics.mean(fps), min(fps)),
                ">= 60 steady", min(fps) >= FPS_STEADY,
                "%d windows of 60 frames; step %.2f ms; %s" % (len(fps), mean_step(windows), bare_note), loads)
        else:
            row("frames a second, Low, level 1, 1280x720", "no frame_stats", ">= 60 steady", False, bare_note, loads)
    except browser.BrowserError as e:
        print("web_bench: %s" % e)
        return 1
    finally:
        site.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
