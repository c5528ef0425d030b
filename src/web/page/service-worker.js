// Keeps the whole build for offline play. The cache is named after the build (the file is written
// with the build's hash), so a new build installs next to the old one and the old one goes at once
// the new one takes over: the page's files are never mixed across builds.
'use strict';
var CACHE = 'doubloon-bay-@BAY_WEB_BUILD_ID@';
var FILES = ['./', 'index.html', 'page.js', 'doubloon-bay.js', 'doubloon-bay.wasm', 'doubloon-bay.data',
             'picture-worker.js', 'picture-worker.wasm', 'sounds.js', 'sounds.data', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png', 'docs/artwork.html'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('doubloon-bay-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
