// The site's service worker: keeps every file the site has served (the page, its scripts,
// the program and the show's files) in a cache named after the build, so that a second
// visit starts without the network; a new build's worker (its name changes with the build)
// drops the old cache. Every response it gives carries the cross-origin isolation headers,
// for static hosts that cannot send them.
'use strict';

const CacheName = 'hollowmere-BUILD_ID';  // scripts/web.sh writes the build's id here
const IsolationHeaders = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
};

// Both builds of the program, kept at once: a page first served without the isolation
// headers runs the single-thread build, and its next visit, isolated by this worker, the
// threaded one, which must be there offline too.
const Programs = ['hollowmere.js', 'hollowmere.wasm', 'hollowmere-threads.js', 'hollowmere-threads.wasm',
                  'hollowmere-threads.worker.js'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(Programs)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(cachedOrFetched(event).then(withIsolationHeaders));
});

// The cached answer, or the network's, kept when it is a whole, good answer (kept while
// the page reads it, so that the page's progress bar moves as the file arrives).
async function cachedOrFetched(event) {
  const request = event.request;
  const cache = await caches.open(CacheName);
  // A page asked with a query (the check hooks) is the same page.
  const cached = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
  if (cached) return cached;
  const response = await fetch(request);
  if (response.status === 200 && !request.headers.has('range')) event.waitUntil(cache.put(request, response.clone()));
  return response;
}

function withIsolationHeaders(response) {
  if (response.type === 'opaque') return response;
  const headers = new Headers(response.headers);
  for (const [name, value] of Object.entries(IsolationHeaders)) headers.set(name, value);
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}
