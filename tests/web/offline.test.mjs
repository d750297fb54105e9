// The page as a player's phone gets it from our own server (scripts/web/serve.mjs,
// precompressed files): a first download that holds only what the first board
// needs; after one visit the game starts and plays with the server gone; a new
// build put up over the old one is what the next visit plays, never a mix of
// the two; the solver's tables arrive when a 4 x 4 board needs them, and the
// win still says "best possible".
//
// Needs build-web/ (scripts/build-web.sh) and build/tessaly; run with
// `node --test tests/web/`.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync, rmSync, existsSync, readdirSync, mkdirSync, linkSync, unlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser } from './browser.mjs';
import { servePage } from '../../scripts/web/serve.mjs';
import { splitDumps, solveSlidingPuzzle, solveLargerPuzzle, tapLines } from './game-helpers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const PAGE_DIR = process.env.TESSALY_WEB_DIR || join(ROOT, 'build-web');
const NATIVE = process.env.TESSALY_BINARY || join(ROOT, 'build', 'tessaly');
const FRAME = '0.0166667';
const FIRST_DOWNLOAD_LIMIT = 5e6;  // compressed bytes before the first board

let browser;
let scratch;

before(async () => {
  assert.ok(existsSync(join(PAGE_DIR, 'sw.js')), `no finished page in ${PAGE_DIR}: run scripts/build-web.sh`);
  assert.ok(existsSync(NATIVE), `no game at ${NATIVE}`);
  scratch = mkdtempSync(join(tmpdir(), 'tessaly-web-offline-'));
  browser = await Browser.launch();
});

after(async () => {
  await browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// The desktop game, headless on a fresh data folder, playing `script`; its dumps in order.
function runNative(options, script) {
  const data = mkdtempSync(join(scratch, 'native-'));
  const file = join(data, 'script.txt');
  writeFileSync(file, script);
  const args = ['--headless', '--window', '360x640', '--data-dir', join(data, 'data'), ...options, '--script', file];
  const run = spawnSync(NATIVE, args, { encoding: 'utf8', timeout: 120000, env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  assert.equal(run.status, 0, `native run failed: ${run.stderr}`);
  return splitDumps(run.stdout);
}

// The address of a page that plays `script` (held in the address itself, so it needs no server).
function scriptAddress(url, options, script) {
  const params = new URLSearchParams();
  for (let i = 0; i < options.length; i += 2) params.set(options[i].replace(/^--/, ''), options[i + 1]);
  params.set('script', 'data:text/plain;base64,' + Buffer.from(script).toString('base64'));
  return `${url}index.html?${params}`;
}

async function playScript(page, address) {
  await page.goto(address);
  await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
  const { exitCode, output } = await page.evaluate('({ exitCode: tessalyPage.exitCode, output: tessalyPage.output.join("\\n") })');
  assert.equal(exitCode, 0, `the page's game failed:\n${page.console.slice(-20).join('\n')}`);
  return splitDumps(output);
}

// What the page fetched so far: [address, compressed bytes, when it had it (ms)].
const fetched = (page) => page.evaluate(`[performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')]
  .map((entry) => [entry.name, entry.transferSize, entry.responseEnd])`);

async function firstVisit(url) {
  const page = await browser.newPage({ isolated: true });
  await page.emulatePhone(360, 640, 1);
  await page.goto(url + 'index.html');
  await page.waitFor('window.tessalyPage && tessalyPage.firstFrameAt !== null', 120);
  await page.waitFor('tessalyPage.offlineReady && tessalyPage.picturesIn', 120);
  return page;
}

// A copy of the built page to change, its files linked rather than copied (finish-page.mjs replaces, never writes through).
function linkedCopy(from, to) {
  mkdirSync(to, { recursive: true });
  for (const entry of readdirSync(from, { withFileTypes: true })) {
    if (entry.name === 'cmake') continue;
    if (entry.isDirectory()) linkedCopy(join(from, entry.name), join(to, entry.name));
    else linkSync(join(from, entry.name), join(to, entry.name));
  }
}

test('the first board needs under 5 MB, and after one visit the game starts and plays with no network', async () => {
  const server = await servePage(PAGE_DIR);
  let page;
  try {
    page = await firstVisit(server.url);
    const firstFrameAt = await page.evaluate('tessalyPage.firstFrameAt');
    const beforeBoard = (await fetched(page)).filter(([, , at]) => at <= firstFrameAt);
    const bytes = beforeBoard.reduce((sum, [, size]) => sum + size, 0);
    assert.ok(bytes > 1e6 && bytes <= FIRST_DOWNLOAD_LIMIT, `${bytes} bytes before the first board: ${JSON.stringify(beforeBoard)}`);
    assert.ok(beforeBoard.every(([name]) => !/pictures\.data|fifteen\.pdb/.test(name)), 'late files came first');
    assert.ok(beforeBoard.some(([name]) => /index\.wasm\?v=/.test(name)));
    // Installable: the manifest reads without a fault, and a service worker controls the page.
    const manifest = await page.call('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.match(manifest.url, /manifest\.webmanifest\?v=/);
    await page.waitFor('navigator.serviceWorker.controller !== null', 30);
  } finally {
    await server.close();
  }
  try {
    // The server is gone: a 3 x 3 level solved by taps, from the service worker's files alone.
    const options = ['--level', '1:1', '--seed', '11', '--fixed-dt', FRAME];
    const [look] = runNative(options, 'ready\nwait 1\ndump -\n');
    const taps = solveSlidingPuzzle(look.board.cells);
    const script = ['ready', 'wait 1', ...tapLines(look, taps, 0.25), 'wait 1.5', 'dump -'].join('\n') + '\n';
    const [won] = await playScript(page, scriptAddress('http://127.0.0.1:' + new URL(server.url).port + '/', options, script));
    assert.equal(won.popup, 'Win');
    assert.equal(won.board.moves, taps.length);
    assert.ok((await fetched(page)).every(([name]) => !/fifteen\.pdb/.test(name)), 'a 3 x 3 board fetched the 4 x 4 tables');
  } finally {
    await page.close();
  }
});

test('a new build put up over the old one is what the next visit plays, offline too', async () => {
  const folder = join(scratch, 'site');
  linkedCopy(PAGE_DIR, folder);
  let server = await servePage(folder);
  const port = new URL(server.url).port;
  const page = await firstVisit(server.url);
  try {
    const oldBuild = await page.evaluate('tessalyPage.build');
    // Another build: a changed page script, finished as the build step does.
    const script = join(folder, 'page.js');
    const changed = readFileSync(script, 'utf8') + '\n// another build\n';
    unlinkSync(script);
    writeFileSync(script, changed);
    const finish = spawnSync('node', [join(ROOT, 'scripts/web/finish-page.mjs'), folder, join(ROOT, 'web')], { encoding: 'utf8' });
    assert.equal(finish.status, 0, finish.stderr);

    await page.goto(server.url + 'index.html');
    await page.waitFor('window.tessalyPage && tessalyPage.firstFrameAt !== null', 120);
    const newBuild = await page.evaluate('tessalyPage.build');
    assert.notEqual(newBuild, oldBuild);
    assert.equal(finish.stdout.trim(), `build ${newBuild}`);
    const versions = (await fetched(page)).map(([name]) => new URL(name).searchParams.get('v')).filter(Boolean);
    assert.ok(versions.length >= 4 && versions.every((version) => version === newBuild), `files of two builds: ${versions}`);
    // The new worker takes over and drops the old build's files.
    await page.waitFor(`tessalyPage.offlineReady && caches.keys().then((names) => names.join() === 'tessaly-${newBuild}')`, 120);

    await server.close();
    server = null;
    await page.goto(`http://127.0.0.1:${port}/index.html`);
    await page.waitFor('window.tessalyPage && tessalyPage.firstFrameAt !== null', 120);
    assert.equal(await page.evaluate('tessalyPage.build'), newBuild);
  } finally {
    await page.close();
    await server?.close();
  }
});

test('the 4 x 4 tables arrive when a 4 x 4 board needs them, and the win says "best possible" as on the desktop', async () => {
  const server = await servePage(PAGE_DIR);
  const page = await browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    const options = ['--level', '1:4', '--seed', '7', '--fixed-dt', FRAME];
    const [look] = runNative(options, 'ready\nwait 1\ndump -\n');
    assert.deepEqual([look.board.cells.length, look.board.cells[0].length], [4, 4]);
    const taps = solveLargerPuzzle(look.board.cells);
    // The second `ready` waits for the tables the board asked for.
    const script = ['ready', 'wait 1', 'ready', ...tapLines(look, taps, 0.2), 'wait 1.5', 'dump -'].join('\n') + '\n';
    const [native] = runNative(options, script);
    const [web] = await playScript(page, scriptAddress(server.url, options, script));
    const summary = (dump) => Object.values(dump.texts).find((text) => /^Solved in/.test(text));
    assert.equal(web.popup, 'Win');
    assert.match(summary(native), /best possible \d+$/);
    assert.equal(summary(web), summary(native));
    const firstFrameAt = await page.evaluate('tessalyPage.firstFrameAt');
    const tables = (await fetched(page)).filter(([name]) => /deferred\/Solver\/fifteen\.pdb\?v=/.test(name));
    assert.equal(tables.length, 1);
    assert.ok(tables[0][2] > firstFrameAt, 'the tables came with the first download');
  } finally {
    await page.close();
    await server.close();
  }
});
