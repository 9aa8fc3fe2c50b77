// The page's service worker: it keeps the page's files, so that after one visit the game starts
// without a network. The build stamps the version of the files, so that a new build replaces
// the kept copy: the page in use finishes with the old files, the next load has the new.
'use strict';

const kCache = 'karven-' + '@VERSION@';
const kFiles = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('karven-') && name !== kCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy first (the page's address parameters choose no file), the network for the rest.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
