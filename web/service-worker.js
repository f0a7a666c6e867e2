// Keeps the game's files, so that once loaded it plays offline. Each version of the game has a
// cache of its own (the build writes the version in), and the old one is dropped.
const CACHE = "mazeline-@MZ_BUILD_STAMP@";
// The large icon is left to the browser, which fetches it only to add the game to a home screen.
const FILES = ["./", "index.html", "mazeline.js", "mazeline.wasm", "mazeline.data", "manifest.webmanifest",
               "icon-192.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

// The network first, so that a new build is seen at once; the copy when there is no network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(fetch(event.request)
                        .then((answer) => {
                          const copy = answer.clone();
                          if (answer.ok) caches.open(CACHE).then((cache) => cache.put(event.request, copy));
                          return answer;
                        })
                        .catch(() => caches.match(event.request, {ignoreSearch: true})));
});
