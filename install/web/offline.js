// Lets the page play offline and be installed: registers the service worker
// beside it. A browser without service workers, or a page opened from a file,
// plays as before; nothing here may stop the game.
"use strict";

(function () {
  try {
    if (!("serviceWorker" in navigator) || !/^https?:$/.test(window.location.protocol))
      return;
    navigator.serviceWorker.register("sw.js").catch(function (error) {
      console.warn("ZUNK!!! will not play offline: " + error.message);
    });
  } catch (error) {
    // A browser that refuses (a private window, a policy) just gets no offline copy.
  }
})();
