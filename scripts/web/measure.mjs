// Measures the page in headless Chromium against the desktop game, in one run:
// the time from navigation to the first frame of the game scene (past the
// loading screen); the work of one frame on a 14 x 14 level, still and with a
// tile sliding back and forth, in the page and in the native binary (headless,
// drawn at the same size, both past `ready`); and what the page costs while the
// level stands still, with its music and with the sound stopped, from the
// browser's own figures for its processes.
// Prints the figures; asserts nothing.
// node scripts/web/measure.mjs [page folder] [native binary]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, Browser } from '../../tests/web/browser.mjs';
import { splitDumps, cellCentre, findObject } from '../../tests/web/game-helpers.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const pageDir = process.argv[2] || join(root, 'build-web');
const native = process.argv[3] || join(root, 'build', 'tessaly');
const LEVEL = '1:58';  // 14 x 14
const SCREEN = { width: 412, height: 915, ratio: 2.625 };
const FRAME = '0.0166667';
const IDLE_SECONDS = 10;
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const folder = mkdtempSync(join(tmpdir(), 'tessaly-measure-'));
const nativeSize = `${Math.round(SCREEN.width * SCREEN.ratio)}x${Math.round(SCREEN.height * SCREEN.ratio)}`;
const levelOptions = ['--level', LEVEL, '--seed', '1', '--fixed-dt', FRAME];

// The native game on `script`; its output and the processor time the whole run
// took (user and system, as the shell's `times` counts it: on a busy machine
// the wall clock also counts the time other programs had the core).
function runNative(script) {
  writeFileSync(join(folder, 'run.txt'), script);
  rmSync(join(folder, 'data'), { recursive: true, force: true });
  const run = spawnSync('bash', ['-c', '"$@"; status=$?; times >&2; exit $status', 'tessaly', native, '--headless',
    '--window', nativeSize, '--data-dir', join(folder, 'data'), ...levelOptions, '--script', join(folder, 'run.txt')],
  { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  if (run.status !== 0) throw new Error(run.stderr);
  // The last line of `times`: the children's user and system time, as "1m2.345s 0m0.678s".
  const children = run.stderr.trim().split('\n').pop().split(' ');
  const seconds = children.map((time) => {
    const [, minutes, rest] = /^(\d+)m([\d.]+)s$/.exec(time);
    return Number(minutes) * 60 + Number(rest);
  });
  return { output: run.stdout, ms: 1000 * (seconds[0] + seconds[1]) };
}

// A script of `frames` frames past `ready` and the shuffle: still, or tapping
// one tile beside the gap every eighth frame, so that it slides there and back.
function frameScript(frames, taps) {
  const lines = ['ready', 'wait 3'];
  if (!taps) {
    lines.push(`frames ${frames}`);
  } else {
    for (let frame = 0; frame < frames; frame += 8) lines.push(`tap ${taps[(frame / 8) % 2]}`, 'frames 8');
  }
  return lines.join('\n') + '\n';
}

// Where to tap: a tile beside the gap, then the gap's cell where that tile goes.
function slidingTaps() {
  const [dump] = splitDumps(runNative('ready\nwait 3\ndump -\n').output);
  const board = dump.board.cells;
  const grid = findObject(dump, '/PuzzleGrid').rect;
  const gap = cellCentre(board, grid, 0);
  const neighbour = board[gap.row][gap.column > 0 ? gap.column - 1 : gap.column + 1];
  const tile = cellCentre(board, grid, neighbour);
  return [`${tile.x.toFixed(2)} ${tile.y.toFixed(2)}`, `${gap.x.toFixed(2)} ${gap.y.toFixed(2)}`];
}

// Processor milliseconds of one native frame: the difference of a short and a long run is the frames alone.
function nativeFrameMs(taps) {
  const short = median([0, 1, 2].map(() => runNative(frameScript(200, taps)).ms));
  const long = median([0, 1, 2].map(() => runNative(frameScript(500, taps)).ms));
  return (long - short) / 300;
}

async function openPage(browser, query) {
  const page = await browser.newPage({ isolated: true });
  await page.emulatePhone(SCREEN.width, SCREEN.height, SCREEN.ratio);
  await page.goto(`${server.url}index.html${query}`);
  return page;
}

// The page's own count of its frames and their work over a script of `frames` frames.
async function pageFrames(browser, frames, taps) {
  writeFileSync(join(folder, 'page.txt'), frameScript(frames, taps));
  const page = await openPage(browser, `?level=${LEVEL}&seed=1&fixed-dt=${FRAME}&script=scripts/page.txt`);
  try {
    await page.waitFor('window.tessalyPage && tessalyPage.exitCode !== null', 120);
    return await page.evaluate('({ ...tessalyPage.frames })');
  } finally {
    await page.close();
  }
}

// Milliseconds of one page frame, as the difference of a short and a long run
// (each the median of three, as the native runs are).
async function pageFrameMs(browser, taps) {
  const runs = async (frames) => {
    const totals = [];
    for (let run = 0; run < 3; run++) totals.push(await pageFrames(browser, frames, taps));
    return totals.sort((a, b) => a.totalMs - b.totalMs)[1];
  };
  const short = await runs(200);
  const long = await runs(500);
  return (long.totalMs - short.totalMs) / (long.count - short.count);
}

// Seconds of processor time each of the browser's processes used so far, by type.
async function processSeconds(browser) {
  const { processInfo } = await browser.call('SystemInfo.getProcessInfo');
  const byType = {};
  for (const { type, cpuTime } of processInfo) byType[type] = (byType[type] || 0) + cpuTime;
  return byType;
}

const server = await serve({ '/': pageDir, '/scripts/': folder });
const browser = await Browser.launch();
try {
  const firstFrames = [];
  for (let run = 0; run < 3; run++) {
    const page = await openPage(browser, '');
    firstFrames.push(await page.waitFor('window.tessalyPage && tessalyPage.gameFirstFrameAt', 120));
    await page.close();
  }
  console.log(`first interactive frame (the game scene's): ${firstFrames.map((ms) => ms.toFixed(0)).join(', ')} ms (median ${median(firstFrames).toFixed(0)})`);

  const taps = slidingTaps();
  for (const [name, sliding] of [['still', null], ['sliding', taps]]) {
    const pageMs = await pageFrameMs(browser, sliding);
    const nativeMs = nativeFrameMs(sliding);
    console.log(`14 x 14 ${name}: page ${pageMs.toFixed(2)} ms, native ${nativeMs.toFixed(2)} ms of work a frame; page / native = ${(pageMs / nativeMs).toFixed(2)}`);
  }

  // The page left alone on the level in real time, as a player would leave it:
  // with its music, and with the browser's sound stopped (the native idle
  // figures of scripts/measure-idle.sh play into SDL's silent driver), which
  // leaves the frames' own share.
  for (const [name, silenced] of [['with its music', false], ['with the sound stopped', true]]) {
    const page = await openPage(browser, `?level=${LEVEL}&seed=1`);
    await page.waitFor('window.tessalyPage && tessalyPage.gameFirstFrameAt !== null', 120);
    await sleep(4000);  // past the shuffle
    if (silenced) await page.evaluate('Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend(), 0');
    await sleep(500);
    const framesBefore = await page.evaluate('tessalyPage.frames.count');
    const before = await processSeconds(browser);
    await sleep(IDLE_SECONDS * 1000);
    const after = await processSeconds(browser);
    const frames = (await page.evaluate('tessalyPage.frames.count')) - framesBefore;
    const shares = Object.keys(after).map((type) => `${type} ${((100 * (after[type] - (before[type] || 0))) / IDLE_SECONDS).toFixed(2)} %`);
    console.log(`page idle on 14 x 14 for ${IDLE_SECONDS} s ${name}: ${frames} frames; of a core: ${shares.join(', ')}`);
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
  rmSync(folder, { recursive: true, force: true });
}
