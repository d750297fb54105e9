// The statistics screen on the page: a free-play board solved by taps shows in
// its figures, and "Export CSV" hands the browser a download of the solves
// table, the solve's row under the header.
//
// Needs build-web/ (scripts/build-web.sh); run with `node --test tests/web/`.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePageForTests } from './browser.mjs';
import { splitDumps, findObject, solveSlidingPuzzle, cellCentre, slide } from './game-helpers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const PAGE_DIR = process.env.TESSALY_WEB_DIR || join(ROOT, 'build-web');
const HEADER = 'date,mode,size,level,time_ms,tile_slides,line_moves,moves_per_second,start_board,solve';
const OPTIONS = 'free=3x3&seed=5&fixed-dt=0.0166667';

const shared = servePageForTests(PAGE_DIR);

// Plays a script on a fresh page; its dumps, and the text of every Blob the page linked to.
async function play(name, script) {
  const page = await shared.browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    await page.call('Page.addScriptToEvaluateOnNewDocument', {
      source: `window.tessalyBlobs = [];
        const makeLink = URL.createObjectURL.bind(URL);
        URL.createObjectURL = (blob) => { window.tessalyBlobs.push(blob.text()); return makeLink(blob); };`,
    });
    await page.goto(shared.server.url + `index.html?${OPTIONS}&script=` + shared.writeScript(name, script));
    await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
    const seen = await page.evaluate(`(async () => ({
      exitCode: tessalyPage.exitCode, output: tessalyPage.output.join('\\n'),
      downloads: Module.tessalyDownloads || [], blobs: await Promise.all(window.tessalyBlobs) }))()`);
    assert.equal(seen.exitCode, 0, page.console.slice(-20).join('\n'));
    return { dumps: splitDumps(seen.output), downloads: seen.downloads, blobs: seen.blobs };
  } finally {
    await page.close();
  }
}

test('a free-play solve shows on the statistics screen, and Export CSV downloads it', async () => {
  const { dumps: [look] } = await play('look.txt', 'ready\nwait 0.5\ndump -\n');
  const board = look.board.cells.map((row) => row.slice());
  const grid = findObject(look, '/PuzzleGrid').rect;
  const lines = [];
  for (const tile of solveSlidingPuzzle(board)) {
    const { x, y } = cellCentre(board, grid, tile);
    lines.push(`tap ${x.toFixed(2)} ${y.toFixed(2)}`, 'wait 0.25');
    slide(board, tile);
  }
  const script = ['ready', 'wait 0.5', ...lines, 'wait 1.5', 'press OnMenuButtonClick', 'wait 1.5',
    'press OpenStatistics', 'wait 0.5', 'press ExportCsv', 'wait 0.2', 'dump -'].join('\n') + '\n';
  const { dumps: [shown], downloads, blobs } = await play('export.txt', script);

  assert.equal(shown.popup, 'Statistics');
  assert.equal(shown.statistics.screen.exported, 'Downloads/tessaly-solves.csv');
  const [group] = shown.statistics.groups;
  assert.equal(shown.statistics.groups.length, 1);
  assert.equal(group.kind, 'free');
  assert.equal(group.size, '3x3');
  assert.equal(group.count, 1);
  assert.equal(downloads.length, 1);
  assert.equal(downloads[0].name, 'tessaly-solves.csv');
  assert.equal(blobs.length, 1);
  assert.equal(downloads[0].length, new TextEncoder().encode(blobs[0]).length);
  const rows = blobs[0].split('\r\n');
  assert.deepEqual([rows[0], rows.length], [HEADER, 3], 'the header, one row and the last line\'s end');
  const fields = rows[1].split(',');
  assert.equal(fields[1], 'free');
  assert.equal(fields[2], '3x3');
  assert.equal(Number(fields[4]), group.best, 'the row\'s time is the best the screen shows');
});
