// Measures the page in headless Chromium against the desktop game, in one run:
// the time from navigation to the first frame the player can touch, and the
// work of one frame on a 14 x 14 level in the page and in the native binary
// (headless, drawn at the same size). Prints the figures; asserts nothing.
// node scripts/web/measure.mjs [page folder] [native binary]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, Browser } from '../../tests/web/browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const pageDir = process.argv[2] || join(root, 'build-web');
const native = process.argv[3] || join(root, 'build', 'tessaly');
const LEVEL = '1:58';  // 14 x 14
const SCREEN = { width: 412, height: 915, ratio: 2.625 };
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const server = await serve({ '/': pageDir });
const browser = await Browser.launch();
try {
  const firstFrames = [];
  for (let run = 0; run < 3; run++) {
    const page = await browser.newPage({ isolated: true });
    await page.emulatePhone(SCREEN.width, SCREEN.height, SCREEN.ratio);
    await page.goto(`${server.url}index.html`);
    firstFrames.push(await page.waitFor('window.tessalyPage && tessalyPage.firstFrameAt', 120));
    await page.close();
  }
  console.log(`first interactive frame: ${firstFrames.map((ms) => ms.toFixed(0)).join(', ')} ms (median ${median(firstFrames).toFixed(0)})`);

  const page = await browser.newPage({ isolated: true });
  await page.emulatePhone(SCREEN.width, SCREEN.height, SCREEN.ratio);
  await page.goto(`${server.url}index.html?level=${LEVEL}&seed=1`);
  await page.waitFor('window.tessalyPage && tessalyPage.frames.count > 30', 120);
  await sleep(3000);  // past the shuffle
  const before = await page.evaluate('({ ...tessalyPage.frames })');
  await sleep(5000);
  const after = await page.evaluate('({ ...tessalyPage.frames })');
  const frames = after.count - before.count;
  const browserMs = (after.totalMs - before.totalMs) / frames;
  console.log(`browser, 14 x 14: ${browserMs.toFixed(2)} ms of work per frame over ${frames} frames (${(frames / 5).toFixed(0)} frames a second)`);
  await page.close();

  // Native: the same level at the same drawing size; the difference of two runs is the frames alone.
  const folder = mkdtempSync(join(tmpdir(), 'tessaly-measure-'));
  const timeRun = (frameCount) => {
    writeFileSync(join(folder, 'run.txt'), `frames ${frameCount}\n`);
    const start = process.hrtime.bigint();
    const run = spawnSync(native, ['--headless', '--window', `${Math.round(SCREEN.width * SCREEN.ratio)}x${Math.round(SCREEN.height * SCREEN.ratio)}`,
      '--data-dir', join(folder, 'data'), '--level', LEVEL, '--seed', '1', '--fixed-dt', '0.0166667',
      '--script', join(folder, 'run.txt')], { encoding: 'utf8' });
    if (run.status !== 0) throw new Error(run.stderr);
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  const short = median([timeRun(200), timeRun(200), timeRun(200)]);
  const long = median([timeRun(500), timeRun(500), timeRun(500)]);
  const nativeMs = (long - short) / 300;
  rmSync(folder, { recursive: true, force: true });
  console.log(`native headless, 14 x 14: ${nativeMs.toFixed(2)} ms per frame; browser / native = ${(browserMs / nativeMs).toFixed(2)}`);
} finally {
  await browser.close();
  await server.close();
}
