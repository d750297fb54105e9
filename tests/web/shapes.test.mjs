// The page on screens of every shape: the canvas fills the whole viewport at
// the device's density (no bars), the board keeps 16 CSS px and the notches'
// safe area from the edges, and a phone on its side shows the board beside
// the HUD. The game's own dump tells where it drew the board.
//
// Needs build-web/ (scripts/build-web.sh); run with `node --test tests/web/`.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePageForTests } from './browser.mjs';
import { splitDumps, findObject } from './game-helpers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const PAGE_DIR = process.env.TESSALY_WEB_DIR || join(ROOT, 'build-web');
const SCRIPT_UNITS = { width: 1080, height: 1920 };

const shared = servePageForTests(PAGE_DIR);

// A 3 x 4 timed level on the screen; what the viewport, the canvas and the game's dump say.
async function look(width, height, ratio, safeArea) {
  const script = shared.writeScript('look.txt', 'ready\nwait 1\ndump -\n');
  const page = await shared.browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(width, height, ratio);
    if (safeArea) await page.call('Emulation.setSafeAreaInsetsOverride', { insets: safeArea });
    await page.goto(shared.server.url + 'index.html?level=1:3&seed=3&fixed-dt=0.0166667&script=' + script);
    await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
    const seen = await page.evaluate(`(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { exitCode: tessalyPage.exitCode, output: tessalyPage.output.join('\\n'),
               viewport: { width: innerWidth, height: innerHeight },
               box: { x: box.left, y: box.top, width: box.width, height: box.height },
               pixels: { width: canvas.width, height: canvas.height }, safeArea: tessalyPage.safeArea };
    })()`);
    assert.equal(seen.exitCode, 0, page.console.slice(-20).join('\n'));
    const [dump] = splitDumps(seen.output);
    // Script units stretch over the whole canvas: back to CSS pixels.
    const toCss = ([x, y, w, h]) => {
      const sx = seen.box.width / SCRIPT_UNITS.width;
      const sy = seen.box.height / SCRIPT_UNITS.height;
      return { left: x * sx, top: y * sy, right: (x + w) * sx, bottom: (y + h) * sy };
    };
    return { ...seen, dump, toCss };
  } finally {
    await page.close();
  }
}

function assertFillsTheViewport(seen, ratio) {
  assert.deepEqual(seen.box, { x: 0, y: 0, width: seen.viewport.width, height: seen.viewport.height });
  assert.equal(seen.pixels.width, Math.round(seen.viewport.width * ratio));
  assert.equal(seen.pixels.height, Math.round(seen.viewport.height * ratio));
}

function assertBoardClearOfTheEdges(seen, insets = { left: 0, right: 0, top: 0, bottom: 0 }) {
  const board = seen.toCss(findObject(seen.dump, '/BoardArea/GameBoard').rect);
  const { width, height } = seen.viewport;
  const slack = 0.5;
  assert.ok(board.left >= insets.left + 16 - slack, `board's left edge at ${board.left} CSS px`);
  assert.ok(board.right <= width - insets.right - 16 + slack, `board's right edge at ${board.right} of ${width}`);
  assert.ok(board.top >= insets.top - slack && board.bottom <= height - insets.bottom + slack,
    `board from ${board.top} to ${board.bottom} of ${height}`);
  // The board is the screen's main piece, not a strip in the middle.
  const shorter = Math.min(width - insets.left - insets.right, height - insets.top - insets.bottom);
  assert.ok(Math.min(board.right - board.left, board.bottom - board.top) > 0.45 * shorter,
    `board ${JSON.stringify(board)} is small for a ${width} x ${height} screen`);
  return board;
}

test('a 360 x 800 phone at 3x: the canvas fills the screen and the board keeps its margins', async () => {
  const seen = await look(360, 800, 3);
  assertFillsTheViewport(seen, 3);
  assertBoardClearOfTheEdges(seen);
});

test('a 768 x 1024 tablet is filled, without bars', async () => {
  const seen = await look(768, 1024, 2);
  assertFillsTheViewport(seen, 2);
  const board = assertBoardClearOfTheEdges(seen);
  // The HUD's buttons stand under the board, inside the screen.
  const hint = seen.toCss(findObject(seen.dump, '/GamePanel/OnHintButtonClick').rect);
  assert.ok(hint.top >= board.bottom && hint.bottom <= seen.viewport.height, JSON.stringify(hint));
});

test('a 915 x 412 phone on its side shows the board beside the HUD', async () => {
  const seen = await look(915, 412, 2);
  assertFillsTheViewport(seen, 2);
  const board = assertBoardClearOfTheEdges(seen);
  for (const name of ['OnInGameBackButtonClick', 'TimeCard', 'OnHintButtonClick', 'OnSkipLevelButtonClick']) {
    const piece = seen.toCss(findObject(seen.dump, '/GamePanel/' + name).rect);
    assert.ok(piece.left >= board.right && piece.right <= seen.viewport.width, `${name}: ${JSON.stringify(piece)}`);
  }
});

test('a notch\'s safe area is kept clear on a phone held either way', async () => {
  const upright = { top: 48, bottom: 24, left: 0, right: 0 };
  const tall = await look(360, 800, 3, upright);
  assert.deepEqual(tall.safeArea, [0, 0, 48, 24]);
  assertBoardClearOfTheEdges(tall, upright);
  const back = tall.toCss(findObject(tall.dump, '/GamePanel/OnInGameBackButtonClick').rect);
  assert.ok(back.top >= upright.top, `the back button reaches ${back.top} CSS px under a 48 px notch`);

  const onItsSide = { top: 0, bottom: 21, left: 44, right: 0 };
  const wide = await look(915, 412, 2, onItsSide);
  assertBoardClearOfTheEdges(wide, onItsSide);
});
