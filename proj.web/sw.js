// The page's offline worker: every file of the build is kept under the build's version
// key, and served from there with no network. A new build (a new key) fetches its whole set
// while the old one still serves, then takes over and the old set is thrown away whole.
// Written into the build by proj.web/pack.py, which fills in the key and the list.
"use strict";
const kVersion = "@VERSION@";
const kFiles = ["@FILES@"];
const kPrefix = "baby-care-";
const kCache = kPrefix + kVersion;

self.addEventListener("install", (event) => {
  // Asked for afresh (a copy the browser's cache holds is checked, not taken blindly), so
  // the set is all of one build.
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith(kPrefix) && key !== kCache).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  // Usage hits and anything not of this page go to the network as they are.
  if (url.origin !== self.location.origin || url.pathname.endsWith("/collect")) return;
  // The page's address carries its settings (?renderer=, ?lang=): the same page for all.
  const navigation = request.mode === "navigate";
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(navigation ? "./" : request, { ignoreSearch: navigation }))
    .then((kept) => kept || fetch(request)));
});
