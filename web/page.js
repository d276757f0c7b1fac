// The page around the game: the command line from the query string, the loader and its progress bar,
// the failure card, fullscreen and the landscape lock. The game itself is wickmaw.js (see CONTRACT.md).
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const loader = document.getElementById("loader");
  const statusLine = document.getElementById("status");
  const progress = document.getElementById("progress");
  const progressFill = document.getElementById("progress-fill");
  const failure = document.getElementById("failure");
  const failureText = document.getElementById("failure-text");
  const fullscreenButton = document.getElementById("fullscreen");

  // The bar's share for the download; the first scene's load fills the rest.
  const DOWNLOAD_SHARE = 0.7;
  let started = false;
  let failed = false;

  function setProgress(fraction, text) {
    const clamped = Math.max(0, Math.min(1, fraction));
    progressFill.style.width = (clamped * 100).toFixed(1) + "%";
    progress.setAttribute("aria-valuenow", String(Math.round(clamped * 100)));
    if (text) statusLine.textContent = text;
  }

  // Shown while loading; after the first frame only when the game itself stops (`always`).
  function fail(text, always) {
    if (failed || (started && !always)) return;
    failed = true;
    failureText.textContent = text;
    failure.hidden = false;
    loader.classList.add("done");
    console.error("wickmaw page: " + text);
  }

  // The options a link may set: with a value, or flags (no value). Anything else is left out, so a
  // link cannot point the game's files somewhere (--trace, --data-dir) or start desktop-only modes.
  const VALUE_OPTIONS = ["level", "seed", "quit-after"];
  const FLAG_OPTIONS = ["phone", "frame-stats", "headless", "fixed-step", "load-on-main-thread"];

  // ?level=1&seed=7&script=URL&quit-after=S&phone -> --level 1 --seed 7 --script /scripts/x.json ...
  function commandLine(search) {
    const args = [];
    let script = null;
    for (const [key, value] of new URLSearchParams(search)) {
      if (key === "script") {
        script = scriptOf(value);
        if (script) args.push("--script", script.path);
      } else if (VALUE_OPTIONS.includes(key) && value !== "") {
        args.push("--" + key, value);
      } else if (FLAG_OPTIONS.includes(key) && value === "") {
        args.push("--" + key);
      } else {
        console.warn("wickmaw page: option '" + key + "' is not taken from the address");
      }
    }
    return { args, script };
  }

  // A script drives the game's input, so only this site's own scripts are run.
  function scriptOf(value) {
    let url;
    try {
      url = new URL(value, location.href);
    } catch (e) {
      url = null;
    }
    if (!url || url.origin !== location.origin) {
      console.warn("wickmaw page: the script " + value + " is not on this site; it is not run");
      return null;
    }
    const base = url.pathname.split("/").pop();
    const name = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/.test(base) ? base : "script.json";
    return { url: url.href, path: "/scripts/" + name };
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  // The runtime's own functions: exported on Module, or globals of wickmaw.js.
  function runtime(name) {
    return Module[name] || window[name];
  }

  // Fetches the script before main runs and writes it where --script points.
  function scriptLoader(script) {
    return function () {
      const id = "script " + script.url;
      runtime("addRunDependency")(id);
      fetch(script.url, { cache: "no-store" })
        .then((response) => {
          if (!response.ok) throw new Error("HTTP " + response.status);
          return response.arrayBuffer();
        })
        .then((bytes) => {
          const fs = runtime("FS");
          fs.mkdirTree("/scripts");
          fs.writeFile(script.path, new Uint8Array(bytes));
          runtime("removeRunDependency")(id);
        })
        .catch((e) => fail("The script " + script.url + " could not be loaded (" + e.message + ")."));
    };
  }

  // emscripten reports "Downloading data... (12345/67890)" while it fetches the .data and .wasm files.
  function onStatus(text) {
    if (!text || started) return;
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) setProgress((Number(m[1]) / Number(m[2])) * DOWNLOAD_SHARE, "Downloading…");
  }

  function onFirstFrame() {
    performance.mark("wickmaw-first-frame");
    started = true;
    setProgress(1, "");
    loader.classList.add("done");
    fullscreenButton.hidden = !fullscreenAvailable() || !!document.fullscreenElement;
  }

  function fullscreenAvailable() {
    return !!(document.fullscreenEnabled && document.documentElement.requestFullscreen);
  }

  function enterFullscreen() {
    if (!fullscreenAvailable()) return;
    document.documentElement
      .requestFullscreen({ navigationUI: "hide" })
      .then(() => {
        // Only a fullscreen page may lock the orientation, and not every browser lets it.
        if (screen.orientation && screen.orientation.lock)
          return screen.orientation.lock("landscape").catch(() => {});
      })
      .catch((e) => console.warn("wickmaw page: fullscreen refused: " + e.message))
      .finally(() => canvas.focus());
  }

  fullscreenButton.addEventListener("click", enterFullscreen);
  document.addEventListener("fullscreenchange", () => {
    fullscreenButton.hidden = !started || !fullscreenAvailable() || !!document.fullscreenElement;
  });
  document.getElementById("retry").addEventListener("click", () => location.reload());
  // Long presses and right clicks belong to the game.
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // A file that does not arrive (the .data package throws from its request's callback) ends the load.
  window.addEventListener("error", (e) => {
    if (!started) fail("The game could not be loaded: " + (e.message || "a file failed to download") + ".");
  });
  window.addEventListener("unhandledrejection", (e) => {
    if (!started) fail("The game could not be loaded: " + ((e.reason && e.reason.message) || e.reason) + ".");
  });

  if (!hasWebGL2()) {
    fail(
      "This browser cannot run the game: it needs WebGL 2, which is missing or turned off. " +
        "Try a current Chrome, Firefox, Safari or Edge, and check that hardware acceleration is on."
    );
    return;
  }

  const { args, script } = commandLine(location.search);
  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: script ? [scriptLoader(script)] : [],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: onStatus,
    monitorRunDependencies: () => {},
    onAbort: (what) =>
      fail(
        started
          ? "The game stopped (" + what + "). Reload the page to play on; your progress is kept."
          : "The game could not be downloaded (" + what + "). Check the connection and try again.",
        true
      ),
    wickmawLoadProgress: (fraction) => {
      if (!started) setProgress(DOWNLOAD_SHARE + (1 - DOWNLOAD_SHARE) * fraction, "Loading…");
    },
    wickmawFirstFrame: onFirstFrame,
    wickmawStorageReady: (ok) => {
      if (!ok) console.warn("wickmaw page: this browser keeps nothing between visits here; progress stays in memory");
    },
    wickmawQuit: () => console.log("wickmaw page: the game stopped"),
  };
  setProgress(0, "Downloading…");

  const game = document.createElement("script");
  game.src = "wickmaw.js";
  game.async = true;
  game.onerror = () => fail("The game could not be downloaded. Check the connection and try again.");
  document.body.appendChild(game);
})();
