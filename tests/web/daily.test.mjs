// The board of the day on the page: index.html?daily&date=... plays the same
// board as the desktop game on that date whatever the seed, the script's solve
// leaves the same result, and "Copy result" puts the day's line on the browser's
// own clipboard; where the browser refuses, the popup says so.
//
// Needs build-web/ (scripts/build-web.sh) and build/tessaly; run with
// `node --test tests/web/`.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, Browser } from './browser.mjs';
import { splitDumps, solveLargerPuzzle, cellCentre, findObject, slide } from './game-helpers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const PAGE_DIR = process.env.TESSALY_WEB_DIR || join(ROOT, 'build-web');
const NATIVE = process.env.TESSALY_BINARY || join(ROOT, 'build', 'tessaly');
const FRAME = '0.0166667';
// The day's board for 2027-01-03, as every platform must make it.
const BOARD_OF_THE_DAY = '4x4:0,8,11,7/12,13,15,4/6,5,2,14/3,1,9,10';
const DAY = ['--daily', '--date', '2027-01-03', '--fixed-dt', FRAME];

let server;
let browser;
let scripts;

before(async () => {
  assert.ok(existsSync(join(PAGE_DIR, 'index.wasm')), `no page in ${PAGE_DIR}: run scripts/build-web.sh`);
  assert.ok(existsSync(NATIVE), `no game at ${NATIVE}`);
  scripts = mkdtempSync(join(tmpdir(), 'tessaly-web-daily-'));
  server = await serve({ '/': PAGE_DIR, '/scripts/': scripts });
  browser = await Browser.launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (scripts) rmSync(scripts, { recursive: true, force: true });
});

// The desktop game, headless at the page's size on a fresh data folder; its dumps in order.
function runNative(options, script) {
  const data = mkdtempSync(join(tmpdir(), 'tessaly-web-daily-native-'));
  try {
    writeFileSync(join(scripts, 'native.txt'), script);
    const args = ['--headless', '--window', '360x640', '--data-dir', data, ...options, '--script', join(scripts, 'native.txt')];
    const run = spawnSync(NATIVE, args, { encoding: 'utf8', timeout: 120000, env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    assert.equal(run.status, 0, `native run failed: ${run.stderr}`);
    return splitDumps(run.stdout);
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

// The page on a fresh profile, the clipboard 'allowed' or 'refused' to it; its dumps and what it was asked to copy.
async function runOnPage(address, script, clipboard) {
  const name = `page-${clipboard}.txt`;
  writeFileSync(join(scripts, name), script);
  const page = await browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    const origin = server.url.replace(/\/$/, '');
    const { browserContextId } = page;
    if (clipboard === 'allowed') {
      await browser.call('Browser.grantPermissions', {
        permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'], origin, browserContextId,
      });
    } else {
      for (const name of ['clipboard-write', 'clipboard-read']) {
        await browser.call('Browser.setPermission', { permission: { name }, setting: 'denied', origin, browserContextId });
      }
    }
    await page.goto(`${server.url}index.html?${address}&script=scripts/${name}`);
    await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
    const { exitCode, output, copies } = await page.evaluate(
      '({ exitCode: tessalyPage.exitCode, output: tessalyPage.output.join("\\n"), copies: tessalyPage.copies })');
    assert.equal(exitCode, 0, `the page's game failed:\n${page.console.slice(-20).join('\n')}`);
    return { dumps: splitDumps(output), copies, said: page.console.join('\n') };
  } finally {
    await page.close();
  }
}

// Taps that solve the board of a dump (not in the fewest moves), a quarter second apart.
function solvingScript(dump) {
  const board = dump.board.cells.map((row) => row.slice());
  const grid = findObject(dump, '/PuzzleGrid');
  const lines = [];
  for (const tile of solveLargerPuzzle(board)) {
    const { x, y } = cellCentre(board, grid.rect, tile);
    lines.push(`tap ${x.toFixed(2)} ${y.toFixed(2)}`, 'wait 0.25');
    slide(board, tile);
  }
  return lines.join('\n') + '\n';
}

const COPY = 'press OnCopyResultClick\nwait 0.5\ndump -\n';

test('the page plays the date\'s board whatever the seed and copies the same line to the browser\'s clipboard', async () => {
  const [look] = runNative([...DAY, '--seed', '3'], 'ready\nwait 1\ndump -\n');
  assert.equal(look.daily.board, BOARD_OF_THE_DAY);
  const script = 'ready\nwait 1\n' + solvingScript(look) + 'wait 2\ndump -\n' + COPY;
  const native = runNative([...DAY, '--seed', '3'], script);
  const { dumps, copies, said } = await runOnPage('daily&date=2027-01-03&fixed-dt=' + FRAME + '&seed=11', script, 'allowed');
  assert.equal(native.length, 2);
  assert.equal(dumps.length, 2);
  const [won, copied] = dumps;
  assert.equal(won.popup, 'DailyResult');
  assert.equal(won.daily.board, BOARD_OF_THE_DAY);
  assert.equal(won.daily.solvedToday, true);
  assert.deepEqual(won.daily.result, native[0].daily.result, 'the same solve, to the millisecond');
  assert.deepEqual(won.daily.best, native[0].daily.best, 'the solver\'s tables came to the page');
  assert.match(won.daily.line, /^Tessaly board of the day 2027-01-03 · 4×4 · \d+\.\d{3} s · \d+ moves · best possible \d+$/);
  assert.equal(won.daily.line, native[0].daily.line);
  assert.deepEqual(copies, [{ text: won.daily.line, state: 'copied' }], said);
  assert.deepEqual(copied.daily.clipboard, { text: won.daily.line, state: 'copied' });
  assert.deepEqual(copied.texts, native[1].texts, 'the popup reads the same, "Copied" included');
});

test('a browser that refuses the clipboard gets a message, and the line stays on screen', async () => {
  const [look] = runNative([...DAY, '--seed', '3'], 'ready\nwait 1\ndump -\n');
  const script = 'ready\nwait 1\n' + solvingScript(look) + 'wait 2\n' + COPY;
  const { dumps, copies } = await runOnPage('daily&date=2027-01-03&fixed-dt=' + FRAME, script, 'refused');
  assert.equal(dumps.length, 1, JSON.stringify(dumps.map((dump) => dump.popup)));
  const [refused] = dumps;
  assert.equal(copies.length, 1);
  assert.equal(copies[0].state, 'refused');
  assert.equal(copies[0].text, refused.daily.line);
  assert.deepEqual(refused.daily.clipboard, { text: refused.daily.line, state: 'refused' });
  const shown = (name) => refused.texts[`PopupCanvas/UIPopupDailyResult/Content/${name}`];
  assert.equal(shown('copyStatus'), 'Could not copy: the line is above to share by hand');
  assert.equal(shown('lineText'), refused.daily.line);
});
