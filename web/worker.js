// The page's service worker, after the two lines that the build puts before
// it: flagwrightCache, a name that changes with every file of the site, and
// flagwrightFiles, the site's files. The first visit keeps them all; from
// then on each request for one is answered from what was kept, so the page
// opens with the network off. A build with other files has another name, and
// its worker replaces the kept files whole once it is installed.

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(flagwrightCache)
                      .then((cache) => cache.addAll(flagwrightFiles))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then(
                          (names) => Promise.all(names.filter((name) => name !== flagwrightCache)
                                                     .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  event.respondWith(caches.open(flagwrightCache)
                        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                        .then((kept) => kept ?? fetch(event.request)));
});
