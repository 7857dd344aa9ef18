// Starts the game in the page: checks what the browser must have, fetches
// the program with a progress line, and stands in for the window manager
// when the game ends. No inline script: the page's policy forbids it.
"use strict";

(function () {
  const game = document.getElementById("game");
  const status = document.getElementById("status");
  const progress = document.getElementById("progress");

  function fail(sentence) {
    for (const canvas of game.querySelectorAll("canvas"))
      canvas.remove();
    game.hidden = false;
    game.className = "failed";
    progress.hidden = true;
    status.hidden = false;
    status.textContent = sentence;
    status.classList.add("problem");
  }

  function hasWebGL() {
    try {
      const canvas = document.createElement("canvas");
      return !!(canvas.getContext("webgl2") || canvas.getContext("webgl"));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("ZUNK!!! runs on WebAssembly, which this browser does not offer (or has switched off).");
    return;
  }
  if (!hasWebGL()) {
    fail("ZUNK!!! draws with WebGL, which this browser does not offer (or has switched off).");
    return;
  }

  // The program's code with a progress line: the bytes are counted as they come.
  async function fetchProgram(url) {
    const response = await fetch(url);
    if (!response.ok)
      throw new Error(url + ": " + response.status + " " + response.statusText);
    const total = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body || !total)
      return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const bytes = new Uint8Array(total);
    let done = 0;
    for (;;) {
      const part = await reader.read();
      if (part.done)
        break;
      if (done + part.value.length > total)
        return new Uint8Array(await (await fetch(url)).arrayBuffer());
      bytes.set(part.value, done);
      done += part.value.length;
      progress.value = Math.floor((100 * done) / total);
      status.textContent = "Loading the game… " + Math.floor(done / 1048576) + " of " +
        Math.ceil(total / 1048576) + " MB";
    }
    return bytes.subarray(0, done);
  }

  function ended(code) {
    game.hidden = true;
    const page = document.getElementById("ended");
    page.hidden = false;
    document.getElementById("again").focus();
    if (code !== 0)
      console.warn("ZUNK!!! ended with code " + code);
  }

  document.getElementById("again").addEventListener("click", function () {
    window.location.reload();
  });

  fetchProgram("zunk.wasm")
    .then(function (wasmBinary) {
      status.textContent = "Starting…";
      return createZunk({
        wasmBinary: wasmBinary,
        // The program's name, as a desktop's command line would give it.
        thisProgram: "zunk",
        qtContainerElements: [game],
        // The frames are the game's working folder, as on the desktop.
        preRun: [function (module) { module.FS.chdir("/zunk"); }],
        onRuntimeInitialized: function () {
          game.className = "";
          status.hidden = true;
          progress.hidden = true;
        },
        onExit: ended,
        onAbort: function (what) {
          fail("ZUNK!!! stopped: " + what + ". Reload the page to play again.");
        },
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
      });
    })
    .catch(function (error) {
      fail("ZUNK!!! could not be loaded: " + error.message);
    });
})();
