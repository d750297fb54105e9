// Keeps one build of the game for starts without a network. The build step
// writes the build's version and its files in; each build has a cache of its
// own, and the page asks for every file under the version (file?v=BUILD), so
// an old page and a new one never mix their files. The page itself comes from
// the network when there is one (that is how a new build is found on the next
// visit) and from the cache when there is none.
'use strict';

const BUILD = '@BUILD@';
const FILES = JSON.parse('@FILES@');  // [name, asked for under the version?]
const CACHE = 'tessaly-' + BUILD;
const PAGE = 'index.html';
// A network that answers slower than this counts as none: a start should not hang on it.
const PAGE_WAIT_MS = 4000;

const scope = new URL(self.registration.scope);
const address = (name, withVersion) => new URL(withVersion ? name + '?v=' + encodeURIComponent(BUILD) : name, scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // The page must be this build's: a newer one put up meanwhile waits for its own worker.
      const page = await fetch(address(PAGE, false), { cache: 'no-cache' });
      if (!page.ok || !(await page.clone().text()).includes(`data-build="${BUILD}"`)) {
        throw new Error('the server has another build than this worker');
      }
      await cache.put(address(PAGE, false), page);
      // Versioned files never change, so the browser's cache may answer.
      await Promise.all(FILES.map(async ([name, withVersion]) => {
        const url = address(name, withVersion);
        if (await cache.match(url)) return;
        const response = await fetch(url, { cache: withVersion ? 'default' : 'no-cache' });
        if (!response.ok) throw new Error(`${name}: ${response.status}`);
        await cache.put(url, response);
      }));
      await self.skipWaiting();
    })(),
  );
});

// The new build takes over at once; the caches of earlier builds go.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith('tessaly-') && name !== CACHE) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

async function fromNetworkElseCache(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await Promise.race([
      fetch(request),
      new Promise((_, reject) => setTimeout(() => reject(new Error('the network is too slow')), PAGE_WAIT_MS)),
    ]);
    if (response.ok) return response;
  } catch (error) {
    // No network: the kept page.
  }
  return (await cache.match(address(PAGE, false))) || Response.error();
}

// A file of this build from the cache; one not kept yet (the solver's tables) is kept once fetched.
async function fromCacheElseNetwork(request, url) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(request);
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok && url.searchParams.get('v') === BUILD) await cache.put(request, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  if (request.mode === 'navigate') {
    event.respondWith(fromNetworkElseCache(request));
  } else if (url.searchParams.has('v') || FILES.some(([name, withVersion]) => !withVersion && url.href === address(name, false))) {
    event.respondWith(fromCacheElseNetwork(request, url));
  }
  // Anything else (scripts for tests, other sites) goes to the network as usual.
});
