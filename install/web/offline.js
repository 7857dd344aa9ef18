// Lets the page play offline and be installed: registers the service worker
// beside it. A browser without service workers, or a page opened from a file,
// plays as before; nothing here may stop the game.
"use strict";

(function () {
  function register() {
    try {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.warn("ZUNK!!! will not play offline: " + error.message);
      });
    } catch (error) {
      // A browser that refuses (a private window, a policy) just gets no offline copy.
    }
  }

  // Once the game has loaded: the worker then finds the page's files in the
  // browser's cache instead of fetching them a second time beside the game.
  function whenLoaded() {
    const game = document.getElementById("game");
    if (!game || game.dataset.state !== "loading") {
      register();
      return;
    }
    const watch = new MutationObserver(function () {
      if (game.dataset.state !== "loading") {
        watch.disconnect();
        register();
      }
    });
    watch.observe(game, {attributes: true, attributeFilter: ["data-state"]});
  }

  if (!("serviceWorker" in navigator) || !/^https?:$/.test(window.location.protocol))
    return;
  if (document.readyState === "loading")
    document.addEventListener("DOMContentLoaded", whenLoaded);
  else
    whenLoaded();
})();
