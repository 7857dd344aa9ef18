// Starts the game in the page: fetches and compiles the program, scales the game to fit the window, and shows the end page when the
// program ends. No inline script: the page's policy forbids it.
"use strict";

(function () {
  const stage = document.getElementById("stage");
  const game = document.getElementById("game");
  const endedPage = document.getElementById("ended");
  const status = document.getElementById("status");
  const progress = document.getElementById("progress");

  // The page is held back while it starts (page.css), so that a quick start
  // draws it with the game in one first frame; it shows as the game starts
  // or fails.
  function reveal() {
    document.documentElement.classList.remove("starting");
  }

  function fail(sentence) {
    reveal();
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
  // to its stage, which the page's style sizes to the window. Its width
  // comes when the browser lays the page out anyway; scaling changes no
  // box, so nothing is laid out again for it.
  let gameWidth = 0;
  function fit(width) {
    // While the page is held back its stage has no box, and no width to
    // fit: scaled to nothing, the game would show nothing until the next
    // frame, as when the page gives up at once.
    if (width === 0)
      return;
    // The game's size is the style's, read once the style is fresh anyway.
    if (gameWidth === 0)
      gameWidth = parseFloat(getComputedStyle(document.documentElement).getPropertyValue("--game-width"));
    const scale = Math.min(1, width / gameWidth);
    const transform = scale < 1 ? "scale(" + scale + ")" : "";
    if (game.style.transform === transform)
      return;
    game.style.transform = transform;
    endedPage.style.transform = transform;
  }
  new ResizeObserver(function (entries) {
    fit(entries[entries.length - 1].contentRect.width);
  }).observe(stage);

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("ZUNK!!! runs on WebAssembly, which this browser does not offer (or has switched off).");
    return;
  }

  // The program compiles as it downloads, and its frames come meanwhile:
  // the three fetches start together, before the glue script has run.
  async function fetched(url) {
    const response = await fetch(url);
    if (!response.ok)
      throw new Error(url + ": " + response.status + " " + response.statusText);
    return response;
  }
  async function compile(url) {
    const response = await fetched(url);
    // A host that sends the code under another type gets it compiled whole.
    if (WebAssembly.compileStreaming && response.headers.get("Content-Type") === "application/wasm")
      return WebAssembly.compileStreaming(response);
    return WebAssembly.compile(await response.arrayBuffer());
  }
  const program = compile("zunk.wasm");
  const frames = fetched("zunk.data").then(function (response) { return response.arrayBuffer(); });
  // The glue script (zunk.js) comes after this one.
  const parsed = new Promise(function (resolve) {
    if (document.readyState === "loading")
      document.addEventListener("DOMContentLoaded", resolve);
    else
      resolve();
  });
  program.catch(function () {});
  frames.catch(function () {});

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

  Promise.all([program, frames, parsed])
    .then(function (parts) {
      const module = parts[0];
      const data = parts[1];
      status.textContent = "Starting…";
      return createZunk({
        instantiateWasm: function (imports, receive) {
          WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance, module);
          }, function (error) {
            fail("ZUNK!!! could not be started: " + error.message);
          });
          return {};
        },
        // The frames, packed: the game's working folder, as on the desktop.
        zunkFolder: data,
        // The program's name, as a desktop's command line would give it.
        thisProgram: "zunk",
        onRuntimeInitialized: function () {
          reveal();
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
