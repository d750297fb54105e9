// The browser build checked against the desktop game: the same seeded
// automation scripts run by the native binary (headless) and by the page in
// headless Chromium must leave the same game behind, dump by dump; a 3 x 3
// level is solved by real touch events on a phone-sized screen; progress,
// and the history of solves beside it, survive a reload of the page.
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
import { splitDumps, solveSlidingPuzzle, solveLargerPuzzle, cellCentre, findObject, slide } from './game-helpers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const PAGE_DIR = process.env.TESSALY_WEB_DIR || join(ROOT, 'build-web');
const NATIVE = process.env.TESSALY_BINARY || join(ROOT, 'build', 'tessaly');
// The fields a player sees and keeps; object rectangles and timings may differ in the last bits.
const COMPARED_FIELDS = ['state', 'level', 'board', 'freePlay', 'popup', 'screens', 'texts', 'prefs'];
const FRAME = '0.0166667';

let server;
let browser;
let scripts;

before(async () => {
  assert.ok(existsSync(join(PAGE_DIR, 'index.wasm')), `no page in ${PAGE_DIR}: run scripts/build-web.sh`);
  assert.ok(existsSync(NATIVE), `no game at ${NATIVE}`);
  scripts = mkdtempSync(join(tmpdir(), 'tessaly-web-scripts-'));
  server = await serve({ '/': PAGE_DIR, '/scripts/': scripts });
  browser = await Browser.launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (scripts) rmSync(scripts, { recursive: true, force: true });
});

function writeScript(name, text) {
  writeFileSync(join(scripts, name), text);
  return name;
}

// The desktop game, headless on a fresh data folder; its dumps in order.
function runNative(options, scriptName, window = '360x640') {
  const data = mkdtempSync(join(tmpdir(), 'tessaly-web-native-'));
  try {
    // Drawn at the page's size: the same layout, and quicker than the full 1080 x 1920.
    const args = ['--headless', '--window', window, '--data-dir', data, ...options, '--script', join(scripts, scriptName)];
    const run = spawnSync(NATIVE, args, { encoding: 'utf8', timeout: 120000, env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    assert.equal(run.status, 0, `native run failed: ${run.stderr}`);
    return splitDumps(run.stdout);
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

function query(options) {
  const params = new URLSearchParams();
  for (let i = 0; i < options.length; i++) {
    const name = options[i].replace(/^--/, '');
    const value = options[i + 1] && !options[i + 1].startsWith('--') ? options[++i] : '';
    params.set(name, value);
  }
  return params;
}

// A page of its own (fresh storage) shaped like the script screen (9:16), drawn small to stay quick.
async function openPage(width = 360, height = 640, ratio = 1) {
  const page = await browser.newPage({ isolated: true });
  await page.emulatePhone(width, height, ratio);
  return page;
}

// `prepare` readies the page before it loads (an emulated setting of the browser).
async function runInBrowser(options, scriptName, prepare = async () => {}) {
  const page = await openPage();
  try {
    await prepare(page);
    const params = query(options);
    params.set('script', 'scripts/' + scriptName);
    await page.goto(server.url + 'index.html?' + params.toString());
    await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
    const { exitCode, output, errors } = await page.evaluate(
      '({ exitCode: tessalyPage.exitCode, output: tessalyPage.output.join("\\n"), errors: tessalyPage.errors })');
    assert.equal(exitCode, 0, `the page's game failed:\n${page.console.slice(-20).join('\n')}`);
    assert.deepEqual(errors, []);
    return splitDumps(output);
  } finally {
    await page.close();
  }
}

// The wall clock's stamps (first and last play) differ between any two runs, native ones too.
function comparable(field, value) {
  if (field !== 'prefs' || !value) return value;
  return Object.fromEntries(Object.entries(value).filter(([key]) => !/TIME_STAMP/.test(key)));
}

async function assertSameGame(options, scriptName, expectedDumps, fields = COMPARED_FIELDS, prepare = undefined) {
  const native = runNative(options, scriptName);
  const web = await runInBrowser(options, scriptName, prepare);
  assert.equal(native.length, expectedDumps);
  assert.equal(web.length, native.length, 'the page dumped a different number of times');
  native.forEach((dump, index) => {
    for (const field of fields) {
      assert.deepEqual(comparable(field, web[index][field]), comparable(field, dump[field]),
        `dump ${index + 1}, field "${field}" differs`);
    }
  });
  return native;
}

// The board of a level as the game starts it, read from a native look on a screen of that size.
function lookAt(options, window) {
  const [dump] = runNative(options, writeScript('look.txt', 'ready\nwait 1\ndump -\n'), window);
  return dump;
}

// `solve` finds the taps: the shortest list by default, some list on boards too large for that.
function solvingTaps(dump, pause, solve = solveSlidingPuzzle) {
  const { cells } = dump.board;
  const grid = findObject(dump, '/PuzzleGrid');
  const taps = solve(cells);
  const board = cells.map((row) => row.slice());
  const lines = [];
  for (const tile of taps) {
    const { x, y } = cellCentre(board, grid.rect, tile);
    lines.push(`tap ${x.toFixed(2)} ${y.toFixed(2)}`, `wait ${pause}`);
    slide(board, tile);
  }
  return { taps, lines };
}

test('the first run, with the tutorial, plays the same in the browser', async () => {
  const options = ['--seed', '3', '--fixed-dt', FRAME];
  const look = lookAt(options);
  assert.equal(look.state, 'Play');
  // One tap on a tile beside the gap (the tutorial's hand points at the way to go).
  const { lines } = solvingTaps(look, 0.5);
  const script = ['ready', 'wait 1', 'dump -', lines[0] ?? 'wait 0', 'wait 1', 'dump -', 'frames 30', 'dump -'].join('\n') + '\n';
  const dumps = await assertSameGame(options, writeScript('first-run.txt', script), 3);
  assert.equal(dumps[0].prefs.prefFirstTimeOpenApp, 1);
});

test('free play from ?free=3x3: the same fair board, clock and counts in the browser', async () => {
  const options = ['--free', '3x3', '--seed', '21', '--fixed-dt', FRAME];
  const look = lookAt(options);
  assert.equal(look.freePlay.size, '3x3');
  assert.equal(look.freePlay.started, false);
  const { lines, taps } = solvingTaps(look, 0.25);
  assert.ok(taps.length > 1);
  const script = ['ready', 'wait 1', 'dump -', ...lines, 'wait 1.5', 'dump -'].join('\n') + '\n';
  const [start, won] = await assertSameGame(options, writeScript('free.txt', script), 2);
  assert.equal(start.freePlay.startBoard, look.freePlay.startBoard);
  assert.equal(won.popup, 'FreePlayResult');
  assert.equal(won.freePlay.stopped, true);
  assert.equal(won.freePlay.tileSlides, taps.length);
  assert.ok(won.freePlay.clockMs > 0);
});

// Taps on tiles beside the gap in a seeded walk that never goes straight back: `count` legal moves.
function legalTaps(dump, count, lineAfterEach) {
  const board = dump.board.cells.map((row) => row.slice());
  const grid = findObject(dump, '/PuzzleGrid');
  const lines = [];
  let seed = 7;
  let last = 0;
  while (lines.length < count * 2) {
    const gap = cellCentre(board, [0, 0, 1, 1], 0);
    const beside = [[0, 1], [0, -1], [1, 0], [-1, 0]]
      .map(([dr, dc]) => board[gap.row + dr]?.[gap.column + dc])
      .filter((tile) => tile !== undefined && tile !== last);
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const tile = beside[seed % beside.length];
    const { x, y } = cellCentre(board, grid.rect, tile);
    lines.push(`tap ${x.toFixed(2)} ${y.toFixed(2)}`, lineAfterEach);
    slide(board, tile);
    last = tile;
  }
  return { lines, board };
}

test('thirty taps a second on a 4 x 4 in free play count every move in the browser too', async () => {
  const options = ['--free', '4x4', '--seed', '5', '--fixed-dt', FRAME];
  const look = lookAt(options);
  // A tap every second frame: each one comes while the last slide is still on its way.
  const { lines, board } = legalTaps(look, 40, 'frames 1');
  const script = ['ready', 'wait 1', ...lines, 'wait 0.5', 'dump -'].join('\n') + '\n';
  const [tapped] = await assertSameGame(options, writeScript('fast.txt', script), 1);
  assert.equal(tapped.board.moves, 40);
  assert.equal(tapped.freePlay.tileSlides, 40);
  assert.deepEqual(tapped.board.cells, board);
});

test('a 3 x 3 level solved by taps plays the same in the browser', async () => {
  const options = ['--level', '1:1', '--seed', '11', '--fixed-dt', FRAME];
  const { lines, taps } = solvingTaps(lookAt(options), 0.25);
  assert.ok(taps.length > 0);
  // Long enough for the page's sliced solver to have found the best possible on a busy machine too.
  const script = ['ready', 'wait 1', ...lines, 'wait 3', 'dump -'].join('\n') + '\n';
  const [won] = await assertSameGame(options, writeScript('solve.txt', script), 1);
  assert.equal(won.popup, 'Win');
  assert.equal(won.board.moves, taps.length);
});

test('the win popup plays the best possible solution out the same in the browser, paused, faster and to its end', async () => {
  const options = ['--level', '1:1', '--seed', '11', '--fixed-dt', FRAME];
  const { lines, taps } = solvingTaps(lookAt(options), 0.25);
  const script = ['ready', 'wait 1', ...lines, 'wait 2', 'press OnShowBestButtonClick', 'wait 2.5', 'dump -',
    'press OnReplayPauseButtonClick', 'press OnReplaySpeedButtonClick', 'press OnReplayStepBackButtonClick', 'wait 1',
    'dump -', 'press OnReplayPauseButtonClick', 'wait 8', 'dump -', 'press OnReplayCloseButtonClick', 'wait 1.5',
    'dump -'].join('\n') + '\n';
  const [playing, paused, ended, closed] =
    await assertSameGame(options, writeScript('best.txt', script), 4, [...COMPARED_FIELDS, 'replay']);
  assert.equal(playing.replay.kind, 'bestPossible');
  assert.equal(playing.replay.playing, true);
  assert.equal(playing.replay.moveCount, taps.length, 'the taps were a shortest solution');
  assert.ok(playing.replay.moveIndex > 0);
  assert.equal(paused.replay.playing, false);
  assert.equal(paused.replay.moveIndex, playing.replay.moveIndex - 1);
  assert.equal(paused.replay.speed, 2);
  assert.equal(ended.replay.moveIndex, taps.length);
  assert.deepEqual(ended.board.cells, [[1, 2, 3], [4, 5, 6], [7, 8, 0]]);
  assert.equal(closed.popup, 'Win');
});

test('on a 4 x 4 level the page plays out the same optimal solution as the desktop, the tables fetched when first needed', async () => {
  const options = ['--level', '1:4', '--seed', '11', '--fixed-dt', FRAME];
  const look = lookAt(options);
  assert.deepEqual([look.board.cols, look.board.rows], [4, 4]);
  const taps = solveLargerPuzzle(look.board.cells);
  const grid = findObject(look, '/PuzzleGrid');
  const board = look.board.cells.map((row) => row.slice());
  const lines = [];
  for (const tile of taps) {
    const { x, y } = cellCentre(board, grid.rect, tile);
    lines.push(`tap ${x.toFixed(2)} ${y.toFixed(2)}`, 'wait 0.2');
    slide(board, tile);
  }
  // The tables come over the network on the page, and the search runs a slice a frame there.
  const script = ['ready', 'wait 1', ...lines, 'wait 6', 'press OnShowBestButtonClick', 'wait 1', 'dump -',
    'press OnReplaySpeedButtonClick', 'press OnReplaySpeedButtonClick', 'wait 40', 'dump -'].join('\n') + '\n';
  const [playing, ended] =
    await assertSameGame(options, writeScript('best-4x4.txt', script), 2, ['state', 'board', 'popup', 'replay']);
  assert.equal(playing.replay.kind, 'bestPossible');
  assert.ok(playing.replay.moveCount > 0 && playing.replay.moveCount <= taps.length);
  assert.equal(ended.replay.finished, true);
  assert.deepEqual(ended.board.cells, [[1, 2, 3, 4], [5, 6, 7, 8], [9, 10, 11, 12], [13, 14, 15, 0]]);
});

test('free play on the page plays a board pasted from the browser\'s clipboard, and says so when the browser refuses', async () => {
  // Escape leaves the first run's level for its list, and the list for the menu.
  const options = ['--seed', '3', '--fixed-dt', FRAME];
  const script = writeScript('paste.txt', ['ready', 'wait 1', 'key Escape', 'wait 1', 'key Escape', 'wait 1',
    'press OpenFreePlayChooser', 'wait 1',
    'press OnPasteBoardButtonClick', 'wait 1', 'dump -'].join('\n') + '\n');
  // The browser's clipboard as another app left it, or as a browser that will not let the page read it.
  const clipboard = (readText) => (page) => page.call('Page.addScriptToEvaluateOnNewDocument', {
    source: `Object.defineProperty(navigator, 'clipboard', { value: { readText: ${readText}, writeText: () => Promise.resolve() } });`,
  });
  const [pasted] = await runInBrowser(options, script, clipboard('() => Promise.resolve("4 1 2\\n0 5 3\\n7 8 6\\n")'));
  assert.equal(pasted.state, 'Play');
  assert.deepEqual(pasted.board.cells, [[4, 1, 2], [0, 5, 3], [7, 8, 6]]);
  assert.equal(pasted.freePlay.started, false, 'the clock waits for the first move');
  const [refused] = await runInBrowser(options, script, clipboard('() => Promise.reject(new Error("denied"))'));
  assert.equal(refused.popup, 'FreePlay');
  assert.match(Object.entries(refused.texts).find(([path]) => path.endsWith('UIPopupFreePlay/Content/Note'))[1],
    /The clipboard could not be read/);
});

test('a timed level lost to the clock plays the same in the browser', async () => {
  // Long frames run out the 90 seconds quickly, the same on both sides; short enough that
  // the desktop's loading threads finish well inside the 10 s that `ready` allows.
  const options = ['--level', '1:1', '--seed', '5', '--fixed-dt', '0.05'];
  const script = 'ready\nwait 30\ndump -\nwait 65\ndump -\n';
  const [running, lost] = await assertSameGame(options, writeScript('lose.txt', script), 2);
  assert.equal(running.state, 'Play');
  assert.equal(lost.popup, 'Lose');
});

test('while the rewarded video shows, the keys and the browser\'s Back are the video\'s alone', async () => {
  // The video loads 3.5 s in; arrows, Backspace and Tab beneath it move nothing, Escape closes it,
  // and Back (the browser's, as the page hears it) closes the second one.
  const options = ['--level', '1:2', '--seed', '5', '--fixed-dt', FRAME, '--ad-seconds', '5'];
  const script = ['ready', 'wait 4', 'press OnSkipLevelButtonClick', 'frames 2', 'key Left', 'key Up', 'key Backspace',
    'key Tab', 'frames 2', 'dump -', 'key Escape', 'wait 1', 'dump -', 'wait 1', 'press OnSkipLevelButtonClick',
    'frames 2', 'dump -', 'key AC Back', 'wait 1', 'dump -'].join('\n') + '\n';
  const [under, closed, again, backed] = await assertSameGame(options, writeScript('video-keys.txt', script), 4);
  assert.ok(under.objects.some((object) => object.path === 'HouseAd'), 'the video shows');
  assert.ok(again.objects.some((object) => object.path === 'HouseAd'), 'the next video shows');
  for (const dump of [under, closed, again, backed]) {
    assert.equal(dump.state, 'Play');
    assert.equal(dump.level.id, 2);
    assert.equal(dump.board.moves, 0);
    assert.equal(dump.popup, 'None');
  }
  assert.ok(!closed.objects.some((object) => object.path === 'HouseAd'), 'Escape closed the video');
  assert.ok(!backed.objects.some((object) => object.path === 'HouseAd'), 'Back closed the video');
});

test('real touches on a phone screen solve a 3 x 3 level, and the progress and its solve survive a reload', async () => {
  // The page keeps the wall clock, as for a player; the seed alone decides the shuffle.
  const options = ['--level', '1:1', '--seed', '11'];
  // A taller screen than 9:16, which the game fills as the desktop game fills a window of that shape.
  const look = lookAt([...options, '--fixed-dt', FRAME], '412x915');
  const taps = solveSlidingPuzzle(look.board.cells);
  const grid = findObject(look, '/PuzzleGrid');
  const page = await openPage(412, 915, 1);
  try {
    const params = query(options);
    await page.goto(server.url + 'index.html?' + params.toString());
    // Past the loading screen (its files load one a frame in the page) and the shuffle.
    await page.waitFor('window.tessalyPage && tessalyPage.firstFrameAt !== null && tessalyPage.frames.count > 300', 120);
    // Script units (1080 x 1920 over the whole screen) to the page's CSS pixels.
    const box = await page.evaluate('(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; })()');
    const toPage = (x, y) => ({ x: box.x + (x * box.w) / 1080, y: box.y + (y * box.h) / 1920 });
    const board = look.board.cells.map((row) => row.slice());
    for (const tile of taps) {
      const { x, y } = cellCentre(board, grid.rect, tile);
      const at = toPage(x, y);
      await page.tap(at.x, at.y);
      await page.waitFor(`tessalyPage.frames.count > ${(await page.evaluate('tessalyPage.frames.count')) + 20}`, 30);
      slide(board, tile);
    }
    // The win is written to the data folder, and the page copies it to IndexedDB.
    await page.waitFor(`tessalyPage.frames.count > ${(await page.evaluate('tessalyPage.frames.count')) + 90}`, 30);
    await page.waitFor('tessalyPage.savesWanted > 0 && tessalyPage.savedUpTo === tessalyPage.savesWanted', 30);
    await page.reload();
    // The same storage, read back by a script: the level is recorded as won in as many moves as taps.
    writeScript('after-reload.txt', 'ready\nwait 0.5\ndump -\n');
    await page.goto(server.url + 'index.html?script=scripts/after-reload.txt&fixed-dt=' + FRAME);
    await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
    const [kept] = splitDumps(await page.evaluate('tessalyPage.output.join("\\n")'));
    assert.equal(kept.state, 'Menu');
    const completed = JSON.parse(kept.prefs.prefKeyUserData).mode1CompletedLevels;
    const record = completed.find((level) => level.id === 1);
    assert.ok(record, `level 1:1 is not recorded: ${kept.prefs.prefKeyUserData}`);
    assert.equal(record.recordMoves, taps.length);
    // And the win is a row of the history of solves, kept in the same file.
    assert.equal(kept.solves.count, 1, JSON.stringify(kept.solves));
    assert.equal(kept.solves.unreadable, 0);
    const [solve] = kept.solves.last;
    assert.equal(solve.kind, 'level');
    assert.equal(solve.level, '1:1');
    assert.equal(solve.size, '3x3');
    assert.equal(solve.lineMoves, taps.length);
    assert.equal(solve.moves, taps.length);
    assert.equal(solve.startBoard, '3x3:' + look.board.cells.map((row) => row.join(',')).join('/'));
    assert.ok(solve.timeMs > 0 && solve.when.startsWith('20'), JSON.stringify(solve));
  } finally {
    await page.close();
  }
});

test('a second tab on the same progress only reads it and says so, and copies nothing over the first', async () => {
  const first = await openPage();
  let second = null;
  try {
    await first.goto(server.url + 'index.html?seed=3');
    await first.waitFor('window.tessalyPage && tessalyPage.firstFrameAt !== null', 120);
    // Opened once the first tab draws: a tab in the background gets no frames.
    second = await browser.newPage({ beside: first });
    writeScript('second-tab.txt', 'ready\nwait 0.5\ndump -\n');
    await second.emulatePhone(360, 640, 1);
    await second.goto(server.url + 'index.html?script=scripts/second-tab.txt&fixed-dt=' + FRAME);
    await second.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
    const seen = await second.evaluate(
      '({ shared: tessalyPage.sharedData, saves: tessalyPage.savesWanted, output: tessalyPage.output.join("\\n") })');
    assert.equal(seen.shared, true, 'the second tab did not find the first one holding the progress');
    const [dump] = splitDumps(seen.output);
    assert.equal(dump.screens.savingNotice, true, 'the second tab did not tell the player');
    assert.equal(seen.saves, 0, 'the second tab copied its files over the first one\'s');
    assert.equal(await first.evaluate('tessalyPage.sharedData'), false);
  } finally {
    await second?.close();
    await first.close();
  }
});

test('the page follows the browser\'s dark colour scheme until the player chooses', async () => {
  const script = writeScript('theme.txt', 'ready\nwait 0.5\ndump -\n');
  const darkScheme = (page) => page.call('Emulation.setEmulatedMedia', {
    features: [{ name: 'prefers-color-scheme', value: 'dark' }],
  });
  const [dark] = await runInBrowser([], script, darkScheme);
  assert.equal(dark.settings.theme, 'dark');
  const [chosen] = await runInBrowser(['--theme', 'light'], script, darkScheme);
  assert.equal(chosen.settings.theme, 'light', 'a choice wins over the browser');
  const [light] = await runInBrowser([], script);
  assert.equal(light.settings.theme, 'light');
});

// The board of the day, 2027-01-03: the same board and line on the page as on the desktop,
// and the line on the browser's own clipboard, or a message where the browser refuses it.
const DAY = ['--daily', '--date', '2027-01-03', '--seed', '3', '--fixed-dt', FRAME];
const BOARD_OF_THE_DAY = '4x4:0,8,11,7/12,13,15,4/6,5,2,14/3,1,9,10';

function clipboardFor(setting) {
  return async (page) => {
    const origin = server.url.replace(/\/$/, '');
    const { browserContextId } = page;
    for (const name of ['clipboard-write', 'clipboard-read']) {
      await browser.call('Browser.setPermission', { permission: { name }, setting, origin, browserContextId });
    }
  };
}

function dailyScript(name) {
  const { lines } = solvingTaps(lookAt(DAY), 0.25, solveLargerPuzzle);
  const script = ['ready', 'wait 1', ...lines, 'wait 2', 'dump -', 'press OnCopyResultClick', 'wait 0.5', 'dump -'];
  return writeScript(name, script.join('\n') + '\n');
}

test('the board of the day plays the same in the browser, and Copy result reaches the browser\'s clipboard', async () => {
  const [won, copied] = await assertSameGame(DAY, dailyScript('daily.txt'), 2, [...COMPARED_FIELDS, 'daily'],
    clipboardFor('granted'));
  assert.equal(won.popup, 'DailyResult');
  assert.equal(won.daily.board, BOARD_OF_THE_DAY);
  assert.equal(won.daily.solvedToday, true);
  assert.equal(won.daily.best.optimal, true, 'the solver\'s tables came to the page');
  assert.match(won.daily.line, /^Tessaly board of the day 2027-01-03 · 4×4 · \d+\.\d{3} s · \d+ moves · best possible \d+$/);
  assert.deepEqual(copied.daily.clipboard, { text: won.daily.line, state: 'copied' });
});

test('a browser that refuses the clipboard gets a message, and the line stays on screen', async () => {
  const [, refused] = await runInBrowser(DAY, dailyScript('daily-refused.txt'), clipboardFor('denied'));
  assert.deepEqual(refused.daily.clipboard, { text: refused.daily.line, state: 'refused' });
  const shown = (name) => refused.texts[`PopupCanvas/UIPopupDailyResult/Content/${name}`];
  assert.equal(shown('copyStatus'), 'Could not copy: the line is above to share by hand');
  assert.equal(shown('lineText'), refused.daily.line);
});
