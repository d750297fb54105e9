// The player's own pictures on the page: "Choose a photo" opens the phone's
// file chooser (the page's <input type=file>), the chosen photo — a camera's
// JPEG turned by its Exif block — is cut in the crop chooser by real touches,
// kept in IndexedDB as a binary file, found again after a reload, and its 4 x 4
// played to the win.
//
// Needs build-web/ (scripts/build-web.sh); run with `node --test tests/web/`.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePageForTests } from './browser.mjs';
import { splitDumps, solveLargerPuzzle, tapLines } from './game-helpers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const PAGE_DIR = process.env.TESSALY_WEB_DIR || join(ROOT, 'build-web');
const FRAME = '0.0166667';
const shared = servePageForTests(PAGE_DIR);

// A 1200 x 900 camera photo stored as a portrait (900 x 1200) with Exif orientation 6,
// made by the browser's own JPEG encoder: the left half red, the right half blue, seen upright.
const MAKE_PHOTO = `(async () => {
  const canvas = document.createElement('canvas');
  canvas.width = 900;
  canvas.height = 1200;
  const context = canvas.getContext('2d');
  // Stored a quarter turn anticlockwise: the upright left half is the stored bottom half.
  context.fillStyle = '#e02020';
  context.fillRect(0, 600, 900, 600);
  context.fillStyle = '#2020e0';
  context.fillRect(0, 0, 900, 600);
  const blob = await new Promise((done) => canvas.toBlob(done, 'image/jpeg', 0.9));
  const jpeg = new Uint8Array(await blob.arrayBuffer());
  const tiff = [0x4d, 0x4d, 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0];
  const payload = [0x45, 0x78, 0x69, 0x66, 0, 0, ...tiff];
  const app1 = [0xff, 0xe1, (payload.length + 2) >> 8, (payload.length + 2) & 0xff, ...payload];
  const photo = new Uint8Array([...jpeg.slice(0, 2), ...app1, ...jpeg.slice(2)]);
  let text = '';
  for (const byte of photo) text += String.fromCharCode(byte);
  return btoa(text);
})()`;

// The page's canvas point of a canvas-unit point (1080 x 1920, y down) on a 9:16 screen.
async function cssPoint(page, x, y) {
  const box = await page.evaluate('(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return { w: r.width, h: r.height }; })()');
  return { x: (x * box.w) / 1080, y: (y * box.h) / 1920 };
}

async function tapCanvas(page, x, y) {
  const at = await cssPoint(page, x, y);
  await page.tap(at.x, at.y);
  await page.waitFor(`tessalyPage.frames.count > ${(await page.evaluate('tessalyPage.frames.count')) + 20}`, 30);
}

// A script page on the same storage; its dumps.
async function runScript(page, name, text, options = '') {
  const address = shared.writeScript(name, text);
  await page.goto(`${shared.server.url}index.html?script=${address}&fixed-dt=${FRAME}${options}`);
  await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
  assert.equal(await page.evaluate('tessalyPage.exitCode'), 0, (await page.evaluate('tessalyPage.output.join("\\n")')));
  return splitDumps(await page.evaluate('tessalyPage.output.join("\\n")'));
}

test('a photo chosen through the file input is cut by touch, kept in IndexedDB, listed after a reload and played as a 4 x 4 to the win', async () => {
  const page = await shared.browser.newPage({ isolated: true });
  const folder = mkdtempSync(join(tmpdir(), 'tessaly-web-photo-'));
  try {
    await page.emulatePhone(360, 640, 1);
    // The first run starts a level; leaving it for the menu, the next launch shows the menu.
    await runScript(page, 'to-menu.txt', 'ready\nwait 1\nkey Escape\nwait 1\n');

    await page.goto(shared.server.url + 'index.html');
    await page.waitFor('window.tessalyPage && tessalyPage.gameFirstFrameAt !== null && tessalyPage.frames.count > 200', 120);
    const photo = join(folder, 'IMG_0001.jpg');
    writeFileSync(photo, Buffer.from(await page.evaluate(MAKE_PHOTO), 'base64'));

    // "Choose a photo" opens the file chooser, which the test answers with the photo.
    const chooserOpened = new Promise((resolveChooser) => {
      shared.browser.listeners.push((message) => {
        if (message.sessionId === page.sessionId && message.method === 'Page.fileChooserOpened') resolveChooser(message.params);
      });
    });
    await page.call('Page.setInterceptFileChooserDialog', { enabled: true });
    await tapCanvas(page, 820, 1820);  // the menu's My pictures
    await tapCanvas(page, 760, 1750);  // Choose a photo
    // A tap that misses the button must fail the test, not leave it waiting for ever.
    const chooser = await Promise.race([chooserOpened, new Promise((_, fail) =>
      setTimeout(() => fail(new Error('"Choose a photo" opened no file chooser')), 30000))]);
    await page.call('DOM.setFileInputFiles', { files: [photo], backendNodeId: chooser.backendNodeId });
    await page.waitFor(`tessalyPage.frames.count > ${(await page.evaluate('tessalyPage.frames.count')) + 30}`, 30);

    // The frame (the whole height of the upright photo) dragged by a finger to the left edge, then Use.
    const from = await cssPoint(page, 700, 900);
    const path = [];
    for (let step = 0; step <= 10; step++) path.push({ x: from.x - step * 20, y: from.y });
    await page.touchPath(path);
    await page.waitFor(`tessalyPage.frames.count > ${(await page.evaluate('tessalyPage.frames.count')) + 20}`, 30);
    await tapCanvas(page, 760, 1750);  // Use
    await page.waitFor('tessalyPage.savesWanted > 0 && tessalyPage.savedUpTo === tessalyPage.savesWanted', 30);
    assert.deepEqual(await page.evaluate('tessalyPage.errors'), []);

    // A new launch reads the picture back from IndexedDB, whole.
    const [listed] = await runScript(page, 'listed.txt', 'ready\nwait 0.5\ndump -\n');
    const pictures = listed.myPictures.pictures;
    assert.equal(pictures.length, 1, JSON.stringify(listed.myPictures));
    assert.equal(pictures[0].name, 'my-1');
    // The upright photo is 1200 x 900: the square kept is 900 x 900, as cut.
    assert.deepEqual([pictures[0].width, pictures[0].height], [900, 900]);
    const logged = listed.log.map((entry) => entry.text).join('\n');
    assert.ok(!/damaged/.test(logged), logged);
    // Upright and cut from the left, where the finger dragged the frame: red at its top-left corner and
    // at 550 px across (blue there had the frame stayed in the middle), blue at its right edge.
    const [corner, across, right] = await page.evaluate(`(async () => {
      const bytes = FS.readFile('/data/pictures/my-1.png');
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return [[4, 4], [550, 450], [895, 450]].map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data));
    })()`);
    const red = ([r, , b]) => r > 180 && b < 80;
    const blue = ([r, , b]) => b > 180 && r < 80;
    assert.ok(red(corner), `top-left ${corner}`);
    assert.ok(red(across), `550 px across ${across}`);
    assert.ok(blue(right), `right edge ${right}`);

    // Picked from My pictures: free play on the last size (4 x 4) with numbers on it, solved by taps.
    // The same seed deals the same board to the run that looks and to the run that plays.
    const start = 'ready\nwait 0.5\npress OpenMyPictures\nframes 2\npress PlayMyPicture1\nwait 1\n';
    const [look] = await runScript(page, 'look.txt', start + 'dump -\n', '&seed=11');
    assert.equal(look.freePlay.size, '4x4');
    assert.equal(look.freePlay.picture, 'my-1');
    const taps = solveLargerPuzzle(look.board.cells);
    const play = start + [...tapLines(look, taps, 0.25), 'wait 4', 'dump -'].join('\n') + '\n';
    const [won] = await runScript(page, 'play.txt', play, '&seed=11');
    assert.equal(won.freePlay.startBoard, look.freePlay.startBoard);
    assert.equal(won.freePlay.stopped, true);
    assert.equal(won.freePlay.picture, 'my-1');
    assert.equal(won.popup, 'FreePlayResult');
  } finally {
    await page.close();
    rmSync(folder, { recursive: true, force: true });
  }
});
