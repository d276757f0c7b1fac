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

  // The bar's share for the downloads (by bytes); the start (compiling, the saved files, the first
  // scene) fills the rest.
  const DOWNLOAD_SHARE = 0.7;
  const COMPILED = 0.75;
  let started = false;
  let failed = false;
  let shown = 0;

  // Only forwards: the downloads report one after another and their totals arrive late.
  function setProgress(fraction, text) {
    const clamped = Math.max(shown, Math.min(1, fraction));
    if (text && statusLine.textContent !== text) statusLine.textContent = text;
    if (clamped - shown < 0.002 && clamped > 0) return;
    shown = clamped;
    progressFill.style.width = (clamped * 100).toFixed(1) + "%";
    progress.setAttribute("aria-valuenow", String(Math.round(clamped * 100)));
  }

  function notDownloaded(why) {
    return "The game could not be downloaded (" + why + "). Check the connection and try again.";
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

  // Bytes so far and expected of each download, by name. Until both have said how big they are, the
  // one that has counts for its half of the download share.
  const DOWNLOADS = ["data", "wasm"];
  const downloads = {};

  function downloaded(name, done, total) {
    downloads[name] = { done: Math.min(done, total), total: total };
    let sum = 0;
    let expected = 0;
    for (const d of Object.values(downloads)) {
      sum += d.done;
      expected += d.total;
    }
    const known = Object.keys(downloads).length / DOWNLOADS.length;
    if (expected > 0 && !started) setProgress((sum / expected) * known * DOWNLOAD_SHARE, "Downloading…");
  }

  // emscripten reports "Downloading data... (12345/67890)" while it fetches the .data package.
  function onStatus(text) {
    if (!text || started) return;
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m && Number(m[2]) > 0) downloaded("data", Number(m[1]), Number(m[2]));
  }

  // The size the body will have once decoded. A gzipped body's Content-Length counts the compressed
  // bytes: serve.py names the real size; elsewhere a wasm file's usual ratio stands in for it.
  function expectedBytes(response, counted) {
    const plain = Number(response.headers.get("X-Uncompressed-Length"));
    if (plain > 0) return Math.max(plain, counted);
    const length = Number(response.headers.get("Content-Length"));
    const encoded = !!response.headers.get("Content-Encoding");
    if (length > 0) return Math.max(encoded ? length * 2.6 : length, counted * 1.02);
    return counted + 1024 * 1024;
  }

  // The .wasm file, fetched by the page as it opens (alongside wickmaw.js) and compiled as it streams
  // in; its bytes move the bar.
  function compileWasm() {
    return fetch("wickmaw.wasm", { credentials: "same-origin" }).then((response) => {
      if (!response.ok) throw new Error("HTTP " + response.status + " for wickmaw.wasm");
      let counted = 0;
      const counter = new TransformStream({
        transform(chunk, controller) {
          counted += chunk.byteLength;
          downloaded("wasm", counted, expectedBytes(response, counted));
          controller.enqueue(chunk);
        },
        flush() {
          downloaded("wasm", counted, counted);
        },
      });
      const body = response.body.pipeThrough(counter);
      return WebAssembly.compileStreaming(new Response(body, { headers: { "Content-Type": "application/wasm" } }));
    });
  }

  // Module.instantiateWasm: the runtime's imports meet the module compiled above.
  function instantiateWith(compiled) {
    return function (imports, receiveInstance) {
      compiled
        .then((module) =>
          WebAssembly.instantiate(module, imports).then((instance) => {
            if (!started) setProgress(COMPILED, "Starting…");
            receiveInstance(instance, module);
          })
        )
        .catch((e) => fail(notDownloaded(e.message), true));
      return {};
    };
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

  const compiled = compileWasm();
  compiled.catch((e) => fail(notDownloaded(e.message), true));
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
          : notDownloaded(what),
        true
      ),
    instantiateWasm: instantiateWith(compiled),
    wickmawLoadProgress: (fraction) => {
      if (!started) setProgress(COMPILED + (1 - COMPILED) * fraction, "Loading…");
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
