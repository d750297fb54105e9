// The page as a phone player meets it: a rewarded video watched to its reward,
// a finger's jitter on a 3x screen still taps, and the browser's Back steps
// back through the game's popups and screens.
//
// Needs build-web/ (scripts/build-web.sh); run with `node --test tests/web/`.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePageForTests } from './browser.mjs';
import { splitDumps, findObject, cellCentre } from './game-helpers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const PAGE_DIR = process.env.TESSALY_WEB_DIR || join(ROOT, 'build-web');
const FRAME = '0.0166667';
const site = servePageForTests(PAGE_DIR);

// A fresh phone (its own storage) playing `script` with the address's `options`.
async function openGame(name, script, options = {}, { width = 360, height = 640, ratio = 1 } = {}) {
  const page = await site.browser.newPage({ isolated: true });
  await page.emulatePhone(width, height, ratio);
  const params = new URLSearchParams({ ...options, script: site.writeScript(name, script) });
  await page.goto(site.server.url + 'index.html?' + params.toString());
  return page;
}

// Waits until the script has dumped `count` times; the dumps so far.
async function dumpsOnceThere(page, count) {
  const deadline = Date.now() + 120000;
  for (;;) {
    await page.waitFor('window.tessalyPage', 60);
    const { ended, output } = await page.evaluate(
      '({ ended: tessalyPage.exitCode !== null, output: tessalyPage.output.join("\\n") })');
    const dumps = splitDumps(output);
    if (dumps.length >= count) return dumps;
    assert.ok(!ended && Date.now() < deadline,
      `${dumps.length} of ${count} dumps; the page said:\n${page.console.slice(-20).join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const asksToQuit = (dump) => dump.objects.some((object) => object.path.endsWith('UIPopupQuit'));

async function finished(page) {
  await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
  const { exitCode, output } = await page.evaluate('({ exitCode: tessalyPage.exitCode, output: tessalyPage.output.join("\\n") })');
  assert.equal(exitCode, 0, `the page's game failed:\n${page.console.slice(-20).join('\n')}`);
  return splitDumps(output);
}

test('a Skip paid for with a rewarded video on the page moves on to the next level', async () => {
  const script = ['ready', 'wait 4', 'press OnSkipLevelButtonClick', 'wait 0.5', 'dump -', 'wait 1.5',
    'press Close', 'wait 1.5', 'dump -'].join('\n') + '\n';
  const page = await openGame('skip.txt', script, { level: '1:3', seed: '4', 'fixed-dt': FRAME, 'ad-seconds': '1' });
  try {
    const [watching, after] = await finished(page);
    assert.ok(watching.objects.some((object) => object.path === 'HouseAd'),
      `no advert showed:\n${page.console.filter((line) => /advert|video/i.test(line)).join('\n')}`);
    assert.equal(watching.level.id, 3);
    assert.deepEqual([after.level.mode, after.level.id], [1, 4], 'the reward skipped the level');
    assert.equal(after.objects.some((object) => object.path === 'HouseAd'), false);
    assert.ok(!page.console.some((line) => /failed to load/.test(line)), page.console.join('\n'));
  } finally {
    await page.close();
  }
});

// The page's CSS pixels for a point of a dump (1080 x 1920 units over the whole canvas).
async function pageMapping(page) {
  const box = await page.evaluate('(() => { const r = document.getElementById("canvas").getBoundingClientRect(); ' +
    'return { x: r.left, y: r.top, w: r.width, h: r.height }; })()');
  return ({ x, y }) => ({ x: box.x + (x * box.w) / 1080, y: box.y + (y * box.h) / 1920 });
}

test('a tap whose finger wobbles 8 CSS pixels moves the tile on a 3x phone', async () => {
  // The page keeps real time here: the test's touches land while the script waits.
  const script = 'ready\nwait 1.5\ndump -\nwait 4\ndump -\n';
  const page = await openGame('wobble.txt', script, { level: '1:1', seed: '11' }, { width: 360, height: 800, ratio: 3 });
  try {
    const [before] = await dumpsOnceThere(page, 1);
    assert.equal(before.state, 'Play');
    const cells = before.board.cells;
    const gap = cellCentre(cells, [0, 0, 1, 1], 0);
    const neighbour = cells[gap.row][gap.column > 0 ? gap.column - 1 : gap.column + 1];
    const toPage = await pageMapping(page);
    const centre = toPage(cellCentre(cells, findObject(before, '/PuzzleGrid').rect, neighbour));
    // Eight CSS pixels along, then eight diagonally (5.6, 5.6), back near the start.
    const wobble = [[0, 0], [4, 1], [8, 0], [5.6, 5.6], [-2, 7.5], [-1, 1]];
    await page.touchPath(wobble.map(([dx, dy]) => ({ x: centre.x + dx, y: centre.y + dy })));
    const [, after] = await finished(page);
    assert.equal(after.board.moves, 1, 'the wobbly tap did not slide the tile');
    assert.equal(cellCentre(after.board.cells, [0, 0, 1, 1], neighbour).row, gap.row);
    assert.equal(cellCentre(after.board.cells, [0, 0, 1, 1], neighbour).column, gap.column);
  } finally {
    await page.close();
  }
});

test('with hover to slide on, a finger swept along the gap\'s row in free play slides every tile it passes', async () => {
  // The switch is turned on in the settings; the page keeps real time while the finger moves.
  const script = ['ready', 'wait 1', 'press OnSettingButtonClick', 'wait 1', 'press HoverToSlideToggle',
    'press OnCloseButtonClick', 'wait 1', 'dump -', 'wait 4', 'dump -'].join('\n') + '\n';
  const page = await openGame('hover.txt', script, { free: '4x4', seed: '9' }, { width: 360, height: 800, ratio: 3 });
  try {
    const [before] = await dumpsOnceThere(page, 1);
    assert.equal(before.settings.hoverToSlide, true);
    const cells = before.board.cells;
    const gap = cellCentre(cells, [0, 0, 1, 1], 0);
    const rect = findObject(before, '/PuzzleGrid').rect;
    const toPage = await pageMapping(page);
    // From the gap to the far end of its row, half a cell a step.
    const far = gap.column < 2 ? 3 : 0;
    const step = far > gap.column ? 0.5 : -0.5;
    const points = [];
    for (let column = gap.column; step > 0 ? column <= far : column >= far; column += step) {
      points.push(toPage({ x: rect[0] + ((column + 0.5) * rect[2]) / 4, y: rect[1] + ((gap.row + 0.5) * rect[3]) / 4 }));
    }
    await page.touchPath(points);
    const [, after] = await finished(page);
    const passed = Math.abs(far - gap.column);
    assert.equal(after.board.moves, passed, 'each tile the finger came onto slid once');
    const row = cells[gap.row].slice();
    row.splice(gap.column, 1);
    row.splice(far, 0, 0);
    assert.deepEqual(after.board.cells[gap.row], row, 'the row moved one cell towards where the gap was');
  } finally {
    await page.close();
  }
});

test('the browser\'s Back closes the popup, then leaves the level, then asks before quitting', async () => {
  const script = ['ready', 'wait 1', 'press OnSettingButtonClick', 'wait 1', 'dump -',
    ...Array(4).fill(['wait 4', 'dump -']).flat()].join('\n') + '\n';
  const page = await openGame('back.txt', script, { level: '1:1', seed: '2' });
  try {
    const address = await page.evaluate('location.href');
    // Back once the script has dumped `count` times; the dump that follows it.
    const backAfter = async (count) => {
      await dumpsOnceThere(page, count);
      await page.evaluate('history.back()');
      return (await dumpsOnceThere(page, count + 1))[count];
    };
    const [settings] = await dumpsOnceThere(page, 1);
    assert.equal(settings.state, 'Play');
    assert.equal(settings.popup, 'Settings');
    const closed = await backAfter(1);
    assert.equal(closed.popup, 'None', 'Back closes the top popup');
    assert.equal(closed.state, 'Play', 'and stays in the level');
    const left = await backAfter(2);
    assert.equal(left.state, 'Menu', 'Back leaves the level');
    // The level's mode list comes up over the menu; Back closes it too.
    const menu = await backAfter(3);
    assert.equal(menu.screens.mainmenuPanel, true);
    assert.ok(!asksToQuit(menu));
    const asking = await backAfter(4);
    assert.ok(asksToQuit(asking), 'Back on the menu asks before quitting');
    assert.equal(await page.evaluate('tessalyPage.backPresses'), 4);
    assert.equal(await page.evaluate('location.href'), address, 'the page stays until the player confirms');
    assert.equal(await page.evaluate('history.state && history.state.page'), 'tessaly', 'on its own entry');
  } finally {
    await page.close();
  }
});

test('only a confirmed quit leaves the page, back to where the player came from', async () => {
  // Where the Quit button stands at this screen size, from a scripted look at the question.
  const ask = ['ready', 'wait 1', ...Array(3).fill(['key Escape', 'wait 1.5']).flat(), 'dump -'].join('\n') + '\n';
  const look = await openGame('quit-look.txt', ask, { level: '1:1', seed: '2', 'fixed-dt': FRAME });
  let quitButton;
  try {
    const [asking] = await finished(look);
    assert.ok(asksToQuit(asking));
    quitButton = findObject(asking, '/OnQuitButtonClick').rect;
  } finally {
    await look.close();
  }

  const page = await site.browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    const before = site.server.url + site.writeScript('before.txt', 'the page before the game\n');
    await page.goto(before);
    await page.waitFor(`location.href === ${JSON.stringify(before)} && document.readyState === 'complete'`, 30);
    await page.goto(site.server.url + 'index.html?level=1:1&seed=2');
    await page.waitFor('window.tessalyPage && tessalyPage.firstFrameAt !== null && tessalyPage.frames.count > 120', 120);
    // Back out of the level, its list and onto the question, as a player would.
    for (let press = 1; press <= 3; press++) {
      await page.evaluate('history.back()');
      await page.waitFor(`tessalyPage.backPresses === ${press}`, 10);
      await new Promise((resolve) => setTimeout(resolve, 1500));
    }
    assert.notEqual(await page.evaluate('location.href'), before, 'Backs alone never leave the page');
    const [left, top, width, height] = quitButton;
    const toPage = await pageMapping(page);
    const at = toPage({ x: left + width / 2, y: top + height / 2 });
    await page.tap(at.x, at.y);
    await page.waitFor(`location.href === ${JSON.stringify(before)}`, 30);
  } finally {
    await page.close();
  }
});
