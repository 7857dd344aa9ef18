// Starts the game in the page: fetches the program with a progress line,
// scales the game to fit the window, and shows the end page when the
// program ends. No inline script: the page's policy forbids it.
"use strict";

(function () {
  const GameWidth = 689;
  const GameHeight = 478;
  const stage = document.getElementById("stage");
  const game = document.getElementById("game");
  const endedPage = document.getElementById("ended");
  const status = document.getElementById("status");
  const progress = document.getElementById("progress");

  function fail(sentence) {
    for (const form of game.querySelectorAll(".form"))
      form.remove();
    game.hidden = false;
    game.className = "failed";
    game.dataset.state = "failed";
    progress.hidden = true;
    status.hidden = false;
    status.textContent = sentence;
    status.classList.add("problem");
  }

  // The game keeps its own size in CSS pixels and is scaled down as a whole
  // where the window is smaller; the stage keeps the scaled size, so
  // nothing scrolls sideways.
  function fit() {
    const width = stage.parentElement.clientWidth;
    const height = window.innerHeight;
    const scale = Math.min(1, width / GameWidth, height / GameHeight);
    const transform = scale < 1 ? "scale(" + scale + ")" : "";
    game.style.transform = transform;
    endedPage.style.transform = transform;
    stage.style.width = Math.floor(GameWidth * scale) + "px";
    stage.style.height = Math.floor(GameHeight * scale) + "px";
  }
  fit();
  window.addEventListener("resize", fit);

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("ZUNK!!! runs on WebAssembly, which this browser does not offer (or has switched off).");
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
      status.textContent = "Loading the game… " + Math.floor(done / 1024) + " of " +
        Math.ceil(total / 1024) + " KB";
    }
    return bytes.subarray(0, done);
  }

  function ended(code) {
    game.hidden = true;
    game.dataset.state = "ended";
    endedPage.hidden = false;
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
