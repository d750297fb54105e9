// The statistics screen on the page: it opens from the menu, and "Export CSV"
// hands the browser a download of the solves table, header and all.
//
// Needs build-web/ (scripts/build-web.sh); run with `node --test tests/web/`.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePageForTests } from './browser.mjs';
import { splitDumps } from './game-helpers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const PAGE_DIR = process.env.TESSALY_WEB_DIR || join(ROOT, 'build-web');
const HEADER = 'date,mode,size,level,time_ms,tile_slides,line_moves,moves_per_second,start_board,solve\r\n';

const shared = servePageForTests(PAGE_DIR);

test('Export CSV on the statistics screen downloads the solves table', async () => {
  // The first run starts a level at once: Escape leaves it for its list, and the list for the menu.
  const script = shared.writeScript('export.txt',
    'ready\nkey Escape\nwait 1\nkey Escape\nwait 1\npress OpenStatistics\nwait 0.2\npress ExportCsv\nwait 0.2\ndump -\n');
  const page = await shared.browser.newPage({ isolated: true });
  try {
    await page.emulatePhone(360, 640, 1);
    // Every Blob the page makes a link to, read back as text.
    await page.call('Page.addScriptToEvaluateOnNewDocument', {
      source: `window.tessalyBlobs = [];
        const makeLink = URL.createObjectURL.bind(URL);
        URL.createObjectURL = (blob) => { window.tessalyBlobs.push(blob.text()); return makeLink(blob); };`,
    });
    await page.goto(shared.server.url + 'index.html?seed=3&fixed-dt=0.0166667&script=' + script);
    await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
    const seen = await page.evaluate(`(async () => ({
      exitCode: tessalyPage.exitCode, output: tessalyPage.output.join('\\n'),
      downloads: Module.tessalyDownloads || [], blobs: await Promise.all(window.tessalyBlobs) }))()`);
    assert.equal(seen.exitCode, 0, page.console.slice(-20).join('\n'));
    const [dump] = splitDumps(seen.output);
    assert.equal(dump.popup, 'Statistics');
    assert.equal(dump.statistics.screen.exported, 'Downloads/tessaly-solves.csv');
    assert.deepEqual(dump.statistics.groups, []);
    assert.deepEqual(seen.downloads, [{ name: 'tessaly-solves.csv', length: HEADER.length }]);
    assert.deepEqual(seen.blobs, [HEADER]);
  } finally {
    await page.close();
  }
});
