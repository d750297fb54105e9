// The page's download and start figures, in one run, served as a host should
// (scripts/web/serve.mjs: precompressed files, long-lived versioned ones):
// every file's size raw, gzip and brotli; the compressed bytes before the
// first playable board and in all; the time to that board over 9 Mbit/s with
// 100 ms latency (Chromium's network emulation, a fresh profile each run); and
// Lighthouse's mobile scores (installed by npm into a cache outside the clone,
// TESSALY_NPM_CACHE, ~/.cache/tessaly-npm by default). Prints; asserts nothing.
// node scripts/web/figures.mjs [page folder] [--no-lighthouse]
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { homedir, tmpdir } from 'node:os';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser } from '../../tests/web/browser.mjs';
import { servePage } from './serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const args = process.argv.slice(2);
const pageDir = resolve(args.find((arg) => !arg.startsWith('--')) || join(root, 'build-web'));
const SCREEN = { width: 412, height: 915, ratio: 2.625 };
const LINK = { latency: 100, throughput: (9e6 / 8) };  // ms; bytes a second
const RUNS = 3;
const megabytes = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

function sizes() {
  const rows = [];
  const walk = (folder) => {
    for (const entry of readdirSync(folder, { withFileTypes: true })) {
      const path = join(folder, entry.name);
      const name = relative(pageDir, path).split(sep).join('/');
      if (entry.isDirectory()) {
        if (name === 'deferred' || name.startsWith('deferred/')) walk(path);
      } else if (!/\.(gz|br|part)$/.test(name)) {
        const size = (suffix) => (existsSync(path + suffix) ? statSync(path + suffix).size : null);
        rows.push([name, statSync(path).size, size('.gz'), size('.br')]);
      }
    }
  };
  walk(pageDir);
  console.log('file sizes (raw, gzip, brotli):');
  for (const [name, raw, gz, br] of rows) {
    console.log(`  ${name.padEnd(30)} ${megabytes(raw).padStart(9)} ${(gz === null ? '-' : megabytes(gz)).padStart(9)} ${(br === null ? '-' : megabytes(br)).padStart(9)}`);
  }
}

// One first visit over the slow link: when the board can be played, what came before it, what came in all.
async function firstVisit(browser, url) {
  const page = await browser.newPage({ isolated: true });
  await page.emulatePhone(SCREEN.width, SCREEN.height, SCREEN.ratio);
  await page.call('Network.enable');
  await page.call('Network.emulateNetworkConditions', {
    offline: false, latency: LINK.latency, downloadThroughput: LINK.throughput, uploadThroughput: LINK.throughput,
  });
  await page.goto(`${url}index.html`);
  // The game scene's first frame, past the loading screen: the board can be played.
  const boardAt = await page.waitFor('window.tessalyPage && tessalyPage.gameFirstFrameAt', 180);
  const firstFrameAt = await page.evaluate('tessalyPage.firstFrameAt');
  if (process.env.TESSALY_FIGURES_VERBOSE) {
    console.log(await page.evaluate(`JSON.stringify(performance.getEntriesByType('resource').map((entry) =>
      [entry.name.replace(/^.*\\//, '').slice(0, 40), Math.round(entry.startTime), Math.round(entry.responseEnd), entry.transferSize]))`));
    console.log(`first frame ${firstFrameAt.toFixed(0)} ms, board ${boardAt.toFixed(0)} ms`);
  }
  const before = await page.evaluate(`[performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')]
    .filter((entry) => entry.responseEnd <= tessalyPage.gameFirstFrameAt).reduce((sum, entry) => sum + entry.transferSize, 0)`);
  await page.waitFor('tessalyPage.offlineReady', 300);
  const all = await page.evaluate(`[performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')]
    .reduce((sum, entry) => sum + entry.transferSize, 0)`);
  await page.close();
  return { boardAt, firstFrameAt, before, all };
}

// Runs a program to its end without holding up this process (whose server the program talks to).
function run(program, programArgs, env) {
  return new Promise((done) => {
    const child = spawn(program, programArgs, { env, stdio: ['ignore', 'inherit', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (chunk) => { stderr = (stderr + chunk).slice(-4000); });
    child.on('close', (status) => done({ status, stderr }));
  });
}

async function lighthouse(url) {
  const cache = process.env.TESSALY_NPM_CACHE || join(homedir(), '.cache', 'tessaly-npm');
  const binary = join(cache, 'node_modules', '.bin', 'lighthouse');
  if (!existsSync(binary)) {
    const install = spawnSync('npm', ['install', '--no-audit', '--no-fund', '--prefix', cache, 'lighthouse@12'], { stdio: 'inherit' });
    if (install.status !== 0) throw new Error('npm could not install lighthouse');
  }
  const out = mkdtempSync(join(tmpdir(), 'tessaly-lighthouse-'));
  try {
    const report = join(out, 'report.json');
    const audit = await run(binary, [url, '--form-factor=mobile', '--output=json', `--output-path=${report}`, '--quiet',
      '--chrome-flags=--headless=new --no-sandbox'], { CHROME_PATH: '/usr/bin/chromium', ...process.env });
    if (audit.status !== 0) throw new Error('lighthouse failed: ' + audit.stderr);
    const { categories, audits } = JSON.parse(readFileSync(report, 'utf8'));
    console.log('Lighthouse (mobile, simulated slow 4G): ' +
      Object.values(categories).map((category) => `${category.id} ${category.score}`).join(', '));
    for (const id of ['total-byte-weight', 'first-contentful-paint', 'largest-contentful-paint', 'speed-index',
      'total-blocking-time', 'interactive', 'cumulative-layout-shift']) {
      if (audits[id]) console.log(`  ${id}: ${audits[id].displayValue ?? ''} (score ${audits[id].score})`);
    }
    const failed = Object.values(audits).filter((audit) => audit.score !== null && audit.score < 1 &&
      !['informative', 'manual', 'notApplicable'].includes(audit.scoreDisplayMode));
    console.log('  flagged: ' + (failed.map((audit) => `${audit.id} ${audit.score}`).join(', ') || 'nothing'));
    const longTasks = audits['long-tasks']?.details?.items ?? [];
    console.log('  longest tasks (ms, simulated): ' + longTasks.slice(0, 8).map((task) => Math.round(task.duration)).join(', '));
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}

sizes();
const server = await servePage(pageDir);
const browser = await Browser.launch();
try {
  const visits = [];
  for (let run = 0; run < RUNS; run++) visits.push(await firstVisit(browser, server.url));
  console.log(`first playable board at 9 Mbit/s, 100 ms latency: ${visits.map((visit) => (visit.boardAt / 1000).toFixed(2)).join(', ')} s` +
    ` (median ${(median(visits.map((visit) => visit.boardAt)) / 1000).toFixed(2)} s; the loading screen's first frame at` +
    ` ${(median(visits.map((visit) => visit.firstFrameAt)) / 1000).toFixed(2)} s)`);
  console.log(`compressed bytes before the first board: ${megabytes(median(visits.map((visit) => visit.before)))}; ` +
    `in all, with the level pictures: ${megabytes(median(visits.map((visit) => visit.all)))}`);
} finally {
  await browser.close();
}
try {
  if (!args.includes('--no-lighthouse')) await lighthouse(server.url + 'index.html');
} finally {
  await server.close();
}
