// The page sleeps as the desktop game does: on a still level it runs a frame
// only when something is due (the clock's next second, a look at what waits on
// a condition, four times a second), not at every refresh of the display, and
// a touch wakes it at once, so that a tap is answered in the next frame.
//
// Needs build-web/ (scripts/build-web.sh); run with `node --test tests/web/`.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, Browser } from './browser.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const PAGE_DIR = process.env.TESSALY_WEB_DIR || join(ROOT, 'build-web');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let server;
let browser;

before(async () => {
  assert.ok(existsSync(join(PAGE_DIR, 'index.wasm')), `no page in ${PAGE_DIR}: run scripts/build-web.sh`);
  server = await serve({ '/': PAGE_DIR });
  browser = await Browser.launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('a still level runs a few frames a second, not one per refresh, and a touch wakes the page at once', async () => {
  const page = await browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    // The last numbered board: no tutorial hand, only the clock changes by itself.
    await page.goto(`${server.url}index.html?level=1:58&seed=1`);
    await page.waitFor('window.tessalyPage && tessalyPage.gameFirstFrameAt !== null', 120);
    await sleep(4000);  // past the shuffle and the board's entrance
    const frames = () => page.evaluate('tessalyPage.frames.count');
    const before = await frames();
    await sleep(3000);
    const still = (await frames()) - before;
    // At the display's rate it would be 180; the clock and the looks make about 12.
    assert.ok(still <= 15, `${still} frames in 3 s on a still board`);

    // A touch far from the board, where nothing answers it: frames run again at once.
    const touched = await frames();
    await page.tap(180, 630);
    await sleep(150);
    assert.ok((await frames()) - touched >= 2, 'the touch did not wake the frame loop');
    assert.deepEqual(await page.evaluate('tessalyPage.errors'), []);
  } finally {
    await page.close();
  }
});
