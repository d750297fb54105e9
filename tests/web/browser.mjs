// Headless Chromium driven over its DevTools protocol, with no packages
// beyond Node's own: the browser speaks on a pipe (file descriptors 3 and 4),
// and a small server on 127.0.0.1 (a port the system picks) serves the page,
// gzip-compressed where the browser accepts it, as a web host would.

import { before, after } from 'node:test';
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, rmSync, readFileSync, writeFileSync, statSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize, sep, delimiter } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves each folder of `mounts` ({ '/': dir, '/scripts/': dir }) on 127.0.0.1.
export async function serve(mounts) {
  const gzipped = new Map();
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const prefix = Object.keys(mounts)
      .filter((mount) => path.startsWith(mount))
      .sort((a, b) => b.length - a.length)[0];
    const root = prefix && mounts[prefix];
    const relative = normalize(path.slice(prefix ? prefix.length : 0) || 'index.html');
    const file = root && join(root, relative);
    if (!file || relative.startsWith('..') || relative.split(sep).includes('..') || !existsSync(file) ||
        !statSync(file).isFile()) {
      response.writeHead(404).end('not found');
      return;
    }
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    let body = readFileSync(file);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && body.length > 1024) {
      if (!gzipped.has(file)) gzipped.set(file, gzipSync(body, { level: 6 }));
      body = gzipped.get(file);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// For a test file: the page in `pageDir` and a folder for the scripts its tests
// write (under /scripts/), served on 127.0.0.1, and one headless Chromium;
// started before the file's tests and gone after them.
export function servePageForTests(pageDir) {
  const shared = {
    server: null,
    browser: null,
    scripts: null,
    // Writes a script for the page; its address relative to the page.
    writeScript(name, text) {
      writeFileSync(join(shared.scripts, name), text);
      return 'scripts/' + name;
    },
  };
  before(async () => {
    if (!existsSync(join(pageDir, 'index.wasm'))) throw new Error(`no page in ${pageDir}: run scripts/build-web.sh`);
    shared.scripts = mkdtempSync(join(tmpdir(), 'tessaly-web-scripts-'));
    shared.server = await serve({ '/': pageDir, '/scripts/': shared.scripts });
    shared.browser = await Browser.launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
    if (shared.scripts) rmSync(shared.scripts, { recursive: true, force: true });
  });
  return shared;
}

// Debian's chromium, another on PATH, or the one TESSALY_CHROMIUM names.
export function findChromium() {
  if (process.env.TESSALY_CHROMIUM) return process.env.TESSALY_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      if (dir && existsSync(join(dir, name))) return join(dir, name);
    }
  }
  return null;
}

export class Browser {
  static async launch() {
    const executable = findChromium();
    if (!executable) throw new Error('no chromium found on PATH (or in TESSALY_CHROMIUM)');
    const profile = mkdtempSync(join(tmpdir(), 'tessaly-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--mute-audio', '--autoplay-policy=no-user-gesture-required',
      `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank',
    ];
    // Chromium refuses to start as root with its sandbox on.
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    await browser.call('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    this.exited = false;
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.receive(message);
      }
    });
    child.stderr.on('data', (chunk) => {
      this.stderr = (this.stderr + chunk.toString('utf8')).slice(-8000);
    });
    child.on('exit', () => {
      this.exited = true;
      for (const { reject } of this.pending.values()) reject(new Error('chromium exited:\n' + this.stderr));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiting) return;
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  call(method, params = {}, sessionId) {
    if (this.exited) return Promise.reject(new Error('chromium exited:\n' + this.stderr));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      // No answer in a minute means a stuck browser: fail rather than hang the test run.
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method}: no answer from chromium in 60 s`));
      }, 60000);
      const settle = (action) => (value) => {
        clearTimeout(timer);
        action(value);
      };
      this.pending.set(id, { resolve: settle(resolve), reject: settle(reject), method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // A tab; `isolated` gives it storage of its own (a fresh IndexedDB: a first visit).
  async newPage({ isolated = false } = {}) {
    const context = isolated ? await this.call('Target.createBrowserContext') : {};
    const { targetId } = await this.call('Target.createTarget', { url: 'about:blank', browserContextId: context.browserContextId });
    const { sessionId } = await this.call('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId, context.browserContextId);
    await page.call('Runtime.enable');
    await page.call('Page.enable');
    return page;
  }

  async close() {
    if (!this.exited) {
      const exited = new Promise((resolve) => this.child.once('exit', resolve));
      this.call('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId, targetId, browserContextId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.browserContextId = browserContextId;
    this.console = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' '));
      } else if (message.method === 'Page.javascriptDialogOpening') {
        // A "leave this page?" question would hold up the next navigation: answer it.
        this.console.push(`dialog: ${message.params.type} ${message.params.message}`);
        this.call('Page.handleJavaScriptDialog', { accept: true }).catch(() => {});
      } else if (message.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + (message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text));
      }
    });
  }

  call(method, params = {}) {
    return this.browser.call(method, params, this.sessionId);
  }

  async close() {
    await this.browser.call('Target.closeTarget', { targetId: this.targetId });
    if (this.browserContextId) await this.browser.call('Target.disposeBrowserContext', { browserContextId: this.browserContextId });
  }

  // A phone's screen: CSS pixels, the device pixel ratio, touch input.
  async emulatePhone(width, height, pixelRatio) {
    // A screen wider than tall is a phone or tablet held on its side.
    const screenOrientation = width > height ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 };
    await this.call('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: pixelRatio, mobile: true, screenOrientation,
    });
    await this.call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  async goto(url) {
    await this.call('Page.navigate', { url });
  }

  // Loads the page again; the promise settles once the new document runs the game.
  async reload() {
    await this.evaluate('window.tessalyBeforeReload = true');
    await this.call('Page.reload', { ignoreCache: true });
    await this.waitFor('!window.tessalyBeforeReload && window.tessalyPage && tessalyPage.firstFrameAt !== null', 120);
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.call('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Polls `expression` until it is truthy; fails with the page's console after `seconds`.
  async waitFor(expression, seconds = 60) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(expression);
      } catch (error) {
        value = undefined;  // the page may be between documents
      }
      if (value) return value;
      if (Date.now() > deadline) {
        throw new Error(`waited ${seconds} s for ${expression}; the page said:\n${this.console.slice(-30).join('\n')}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // One finger: down at a point, then up, as a phone's screen reports it (CSS pixels).
  async tap(x, y) {
    const point = [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.call('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await new Promise((resolve) => setTimeout(resolve, 60));
    await this.call('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // One finger pressed at the first point, moved through the others a frame apart, lifted at the last.
  async touchPath(points) {
    const at = ({ x, y }) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    const pause = () => new Promise((resolve) => setTimeout(resolve, 20));
    await this.call('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(points[0]) });
    for (const point of points.slice(1)) {
      await pause();
      await this.call('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(point) });
    }
    await pause();
    await this.call('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async screenshot() {
    const { data } = await this.call('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
}
