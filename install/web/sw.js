// Keeps the page's own files for playing offline. They are fetched once, at
// install, into a cache named for this build (scripts/web-dist writes a hash
// of the page's files into CACHE), so a changed build brings a new cache and
// the old one goes once the new worker takes over. Those files are served
// from the cache first; anything else goes to the network and is not kept.
"use strict";

const CACHE = "zunk-@PAGE_HASH@";
const OURS = "zunk-";
const FILES = ["index.html", "page.js", "page.css", "zunk.js", "zunk.wasm", "zunk.data", "icon.png",
  "manifest.webmanifest", "icon-192.png", "icon-512.png", "offline.js"];

// The folder itself is the page: its address is answered with index.html.
const home = new URL("./", self.location).href;
const kept = new Set(FILES.map(function (name) { return new URL(name, self.location).href; }));

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Asked of the host again, so that no older copy from the browser's own
    // cache slips into this build's.
    return cache.addAll(FILES.map(function (name) { return new Request(name, {cache: "no-cache"}); }));
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.startsWith(OURS) && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () {
    // The page that registered the worker is served by it from now on, so
    // that the first visit already plays offline after it.
    return self.clients.claim();
  }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET")
    return;
  const url = new URL(event.request.url);
  url.search = "";
  url.hash = "";
  const key = url.href === home ? new URL("index.html", home).href : url.href;
  if (!kept.has(key))
    return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key);
  }).then(function (hit) {
    return hit || fetch(event.request);
  }));
});
