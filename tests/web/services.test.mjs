// The page's online services against loopback servers of the test's own, on
// another port than the page (so every request is cross-origin, as from a
// real host): the remote configuration is fetched through the browser, the
// outbox's events reach the collector, and what the collector has not taken
// yet stays in the browser's storage for the next visit. Hostile answers are
// read as on the desktop: a document too deep is refused, a bad value costs
// only its key, and a collector's Retry-After is waited out.
//
// Needs build-web/ (scripts/build-web.sh); run with `node --test tests/web/`.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePageForTests } from './browser.mjs';
import { splitDumps } from './game-helpers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const PAGE_DIR = process.env.TESSALY_WEB_DIR || join(ROOT, 'build-web');
const site = servePageForTests(PAGE_DIR);

// The remote configuration (GET /config) and the collector (POST /events) on
// 127.0.0.1, answering the page's origin as a web host must (CORS).
// `configText` sends a document as it stands, `retryAfter` goes with every refusal.
async function startServices({ config, configText, collectorStatus = 200, retryAfter }) {
  const services = { configRequests: 0, batches: [], refused: [], collectorStatus, preflights: 0 };
  const http = createServer((request, response) => {
    response.setHeader('Access-Control-Allow-Origin', '*');
    response.setHeader('Access-Control-Expose-Headers', 'Retry-After');
    if (request.method === 'OPTIONS') {
      services.preflights += 1;
      response.writeHead(204, { 'Access-Control-Allow-Methods': 'GET, POST', 'Access-Control-Allow-Headers': 'Content-Type, Accept' });
      response.end();
      return;
    }
    let body = '';
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => {
      if (request.method === 'GET' && request.url === '/config') {
        services.configRequests += 1;
        response.writeHead(200, { 'Content-Type': 'application/json' }).end(configText ?? JSON.stringify(config));
      } else if (request.method === 'POST' && request.url === '/events') {
        if (services.collectorStatus >= 200 && services.collectorStatus < 300) {
          services.batches.push({ type: request.headers['content-type'], body: JSON.parse(body) });
        } else {
          services.refused.push(JSON.parse(body));
        }
        const refusing = services.collectorStatus < 200 || services.collectorStatus >= 300;
        response.writeHead(services.collectorStatus, refusing && retryAfter ? { 'Retry-After': retryAfter } : {}).end();
      } else {
        response.writeHead(404).end();
      }
    });
  });
  await new Promise((done) => http.listen(0, '127.0.0.1', done));
  services.url = (path) => `http://127.0.0.1:${http.address().port}${path}`;
  services.close = () => new Promise((done) => http.close(done));
  return services;
}

async function runScript(page, address) {
  await page.goto(address);
  await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
  const { exitCode, output } = await page.evaluate('({ exitCode: tessalyPage.exitCode, output: tessalyPage.output.join("\\n") })');
  assert.equal(exitCode, 0, `the page's game failed:\n${page.console.slice(-20).join('\n')}`);
  return splitDumps(output);
}

test('the page fetches its remote configuration and its events reach the collector', async () => {
  const services = await startServices({ config: { game_play_move_plus: 7, network_video_ads: 'house' } });
  const page = await site.browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    // Real time: the answers come over the loopback while the script waits.
    const params = new URLSearchParams({
      'remote-config': services.url('/config'), collector: services.url('/events'),
      script: site.writeScript('online.txt', 'ready\nwait 3\ndump -\n'),
    });
    const [dump] = await runScript(page, site.server.url + 'index.html?' + params);
    assert.equal(services.configRequests, 1);
    assert.equal(dump.remote.lastFetch.status, 'Success', JSON.stringify(dump.remote));
    assert.equal(dump.remote.values.game_play_move_plus, 7);
    assert.equal(dump.remote.values.network_video_ads, 'house');
    assert.ok(services.batches.length >= 1, `no batch reached the collector:\n${page.console.slice(-20).join('\n')}`);
    const events = services.batches.flatMap((batch) => batch.body.events);
    assert.ok(events.length > 0);
    assert.ok(services.batches.every((batch) => batch.type === 'application/json'));
    assert.ok(events.every((event) => typeof event === 'object' && event !== null));
    assert.equal(dump.outbox.waiting, 0, 'the collected events leave the outbox');
  } finally {
    await page.close();
    await services.close();
  }
});

test('events the collector refuses wait in the browser\'s storage and go on the next visit', async () => {
  const services = await startServices({ config: {}, collectorStatus: 503 });
  const page = await site.browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    const params = new URLSearchParams({ collector: services.url('/events'), script: site.writeScript('refused.txt', 'ready\nwait 2\ndump -\n') });
    const [refused] = await runScript(page, site.server.url + 'index.html?' + params);
    assert.ok(services.refused.length >= 1, 'the page tried the collector');
    assert.ok(refused.outbox.waiting > 0, 'the refused events stay');
    assert.equal(services.batches.length, 0);
    await page.waitFor('tessalyPage.savedUpTo === tessalyPage.savesWanted', 30);

    // The same browser storage on a later visit, the collector answering again.
    services.collectorStatus = 200;
    params.set('script', site.writeScript('later.txt', 'ready\nwait 2\ndump -\n'));
    const [later] = await runScript(page, site.server.url + 'index.html?' + params);
    // Each event is known by its run and its number in the run.
    const key = (event) => `${event.run}/${event.seq}`;
    const delivered = new Set(services.batches.flatMap((batch) => batch.body.events).map(key));
    const firstVisit = services.refused[0].events.map(key);
    assert.ok(firstVisit.length > 0);
    assert.deepEqual(firstVisit.filter((event) => !delivered.has(event)), [], 'every refused event arrived later');
    assert.equal(later.outbox.waiting, 0);
  } finally {
    await page.close();
    await services.close();
  }
});

test('a service address on another host than the page\'s is refused', async () => {
  const page = await site.browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    // Loopback still (localhost), should the refusal ever fail: only the name differs from the page's.
    const params = new URLSearchParams({ collector: 'http://localhost:9/events', 'remote-config': 'http://localhost:9/config',
      script: site.writeScript('elsewhere.txt', 'ready\nwait 0.5\ndump -\n'), 'fixed-dt': '0.0166667' });
    const [dump] = await runScript(page, site.server.url + 'index.html?' + params);
    assert.notEqual(dump.remote.lastFetch.status, 'Success');
    assert.ok(page.console.some((line) => /not on this page's host/.test(line)), page.console.slice(-10).join('\n'));
  } finally {
    await page.close();
  }
});

test('offline, the page\'s game sees no network; the browser\'s online event brings it back', async () => {
  const services = await startServices({ config: {} });
  const page = await site.browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    await page.call('Network.enable');
    const params = new URLSearchParams({ collector: services.url('/events'), script: site.writeScript('offline.txt', 'ready\nwait 6\ndump -\n') });
    await page.goto(site.server.url + 'index.html?' + params);
    // Everything the page needs has loaded once it draws; the rewarded video is asked for seconds later.
    await page.waitFor('window.tessalyPage && tessalyPage.firstFrameAt !== null', 120);
    const offline = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
    await page.call('Network.emulateNetworkConditions', offline);
    await page.waitFor('tessalyPage.exitCode !== null', 120);
    assert.ok(page.console.some((line) => /Rewarded video failed to load: no network/.test(line)),
      page.console.filter((line) => /video|network/i.test(line)).join('\n'));
    assert.equal(await page.evaluate('Module.tessalyOnline'), false);
    await page.call('Network.emulateNetworkConditions', { ...offline, offline: false });
    await page.waitFor('Module.tessalyOnline === true', 10);
  } finally {
    await page.close();
    await services.close();
  }
});

test('on the page too a document nested too deep is refused and a value that cannot be read costs only its key', async () => {
  const deep = '['.repeat(100000) + ']'.repeat(100000);
  const cases = [
    { text: `{"game_play_move_plus": 7, "notify_day_title": ${deep}}`, status: 'Failure', movePlus: 5,
      line: /nested deeper than 64 levels/ },
    { text: '{"game_play_move_plus": 7, "tile_move_interval": 1e400}', status: 'Success', movePlus: 7,
      line: /"tile_move_interval" \(1e400\) is a number too large/ },
  ];
  for (const c of cases) {
    const services = await startServices({ configText: c.text });
    const page = await site.browser.newPage({ isolated: true });
    try {
      await page.emulatePhone(360, 640, 1);
      const params = new URLSearchParams({ 'remote-config': services.url('/config'),
        script: site.writeScript('hostile.txt', 'ready\nwait 2\ndump -\n') });
      const [dump] = await runScript(page, site.server.url + 'index.html?' + params);
      assert.equal(services.configRequests, 1);
      assert.equal(dump.remote.lastFetch.status, c.status, JSON.stringify(dump.remote.lastFetch));
      assert.equal(dump.remote.values.game_play_move_plus, c.movePlus);
      assert.equal(dump.remote.values.tile_move_interval, 5);
      assert.ok(page.console.some((line) => c.line.test(line)), page.console.slice(-10).join('\n'));
    } finally {
      await page.close();
      await services.close();
    }
  }
});

test('on the page a collector\'s Retry-After is waited out instead of the backoff', async () => {
  const services = await startServices({ config: {}, collectorStatus: 429, retryAfter: '3600' });
  const page = await site.browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    // Without it the backoff would try again after one second, two, four.
    const params = new URLSearchParams({ collector: services.url('/events'), script: site.writeScript('wait-out.txt', 'ready\nwait 4\ndump -\n') });
    const [dump] = await runScript(page, site.server.url + 'index.html?' + params);
    assert.equal(services.refused.length, 1, 'one try, then the hour the collector asked for');
    assert.ok(dump.outbox.waiting > 0, 'the refused events stay');
  } finally {
    await page.close();
    await services.close();
  }
});
