// A small static server for the built page, as a web host should serve it:
// the precompressed .br or .gz copy when the browser accepts it (with
// Content-Encoding and Vary), the right types, and caching that suits the
// service worker: files asked for under a build version (?v=) never change
// and may be kept for a year; anything else is checked again on every use.
// node scripts/web/serve.mjs [folder] [port] [address]   (default build-web 8000 127.0.0.1)
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.pdb': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
// Best first; the name of the copy beside the file.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The file under `root` an address names, or null for one outside it or not there.
function fileFor(root, pathname) {
  let path;
  try {
    path = decodeURIComponent(pathname);
  } catch {
    return null;
  }
  const inside = normalize(path.endsWith('/') ? path + 'index.html' : path).replace(/^([/\\])+/, '');
  if (inside.split(/[/\\]/).includes('..') || inside.includes('\0')) return null;
  const file = join(root, inside);
  if (!file.startsWith(root + sep) || !existsSync(file) || !statSync(file).isFile()) return null;
  return file;
}

// The encodings an Accept-Encoding header allows ("br;q=0" refuses brotli).
function accepted(header) {
  const names = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...parameters] = part.split(';').map((piece) => piece.trim().toLowerCase());
    const quality = parameters.find((parameter) => parameter.startsWith('q='));
    if (name && !(quality && Number(quality.slice(2)) === 0)) names.add(name);
  }
  return names;
}

// Serves `folder` on `address`:`port` (port 0: one the system picks); resolves to { url, close }.
export async function servePage(folder, { port = 0, address = '127.0.0.1' } = {}) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const file = (request.method === 'GET' || request.method === 'HEAD') && fileFor(root, url.pathname);
    if (!file) {
      response.writeHead(file === false ? 405 : 404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    let sent = file;
    const encodings = accepted(request.headers['accept-encoding']);
    for (const [name, suffix] of ENCODINGS) {
      if (encodings.has(name) && existsSync(file + suffix)) {
        sent = file + suffix;
        headers['Content-Encoding'] = name;
        break;
      }
    }
    if (sent !== file || ENCODINGS.some(([, suffix]) => existsSync(file + suffix))) headers.Vary = 'Accept-Encoding';
    const body = readFileSync(sent);
    headers.ETag = `"${createHash('sha1').update(body).digest('hex')}"`;
    if (request.headers['if-none-match'] === headers.ETag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, address, done);
  });
  const { port: bound } = server.address();
  return {
    url: `http://${address}:${bound}/`,
    // Stops at once, open connections too: the page behind it goes offline.
    close: () => new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    }),
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder = 'build-web', port = '8000', address = '127.0.0.1'] = process.argv.slice(2);
  const { url } = await servePage(folder, { port: Number(port), address });
  console.log(`Serving ${folder} at ${url}`);
}
