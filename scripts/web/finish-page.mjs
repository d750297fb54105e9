// Finishes a built page folder for serving: packs the level pictures (which
// follow the first download) into pictures.data with its index pictures.json,
// names the build by a hash of its files, writes that version into
// index.html and the service worker (sw.js, with the list of files it keeps
// for offline starts), and lays a gzip and a brotli copy beside each file
// worth compressing, for servers that send precompressed files.
// node scripts/web/finish-page.mjs [page folder] [folder of index.html and sw.js]
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync, renameSync } from 'node:fs';
import { homedir } from 'node:os';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const pageDir = resolve(process.argv[2] || join(root, 'build-web'));
const templateDir = resolve(process.argv[3] || join(root, 'web'));
// Compressed copies are kept by content hash: an unchanged file costs nothing the next time.
const cacheDir = join(process.env.TESSALY_WEB_CACHE || join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'tessaly-web'), 'compressed');

// Every file the page loads before its first board, asked for under the version.
const FIRST_DOWNLOAD = ['page.js', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest'];
// Loaded once the game is up; the icons are named by the manifest, without a version.
const AFTER_FIRST_BOARD = ['pictures.json', 'pictures.data'];
const ICONS = ['icon-192.png', 'icon-512.png'];
const COMPRESSED = /\.(html|js|wasm|data|json|webmanifest|pdb)$/;

function filesUnder(folder) {
  if (!existsSync(folder)) return [];
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  }).sort();
}

const toUrlPath = (path) => relative(pageDir, path).split(sep).join('/');

// pictures/ holds the files under their place in the resource folder (LevelImages/1a.png).
function packPictures() {
  const folder = join(pageDir, 'pictures');
  const files = [];
  const parts = [];
  let at = 0;
  for (const path of filesUnder(folder)) {
    const bytes = readFileSync(path);
    files.push({ path: relative(folder, path).split(sep).join('/'), start: at, end: at + bytes.length });
    parts.push(bytes);
    at += bytes.length;
  }
  writeAtomically(join(pageDir, 'pictures.data'), Buffer.concat(parts));
  writeAtomically(join(pageDir, 'pictures.json'), JSON.stringify({ files }) + '\n');
}

function buildVersion(files) {
  const hash = createHash('sha256');
  for (const path of files) {
    hash.update(toUrlPath(path) + '\0');
    hash.update(readFileSync(path));
  }
  for (const template of ['index.html', 'sw.js']) hash.update(readFileSync(join(templateDir, template)));
  return hash.digest('hex').slice(0, 16);
}

// A new file in place of the old (never written through: the old may be linked elsewhere).
function writeAtomically(path, contents) {
  writeFileSync(path + '.part', contents);
  renameSync(path + '.part', path);
}

function compressedCopies(path) {
  const bytes = readFileSync(path);
  const key = createHash('sha256').update(bytes).digest('hex').slice(0, 32);
  mkdirSync(cacheDir, { recursive: true });
  const quality = bytes.length > 8e6 ? 9 : 11;  // the best brotli takes too long on the largest files
  for (const [suffix, compress] of [
    ['.gz', () => gzipSync(bytes, { level: 9 })],
    ['.br', () => brotliCompressSync(bytes, { params: {
      [constants.BROTLI_PARAM_QUALITY]: quality, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } })],
  ]) {
    const kept = join(cacheDir, key + suffix);
    if (!existsSync(kept)) writeAtomically(kept, compress());
    writeAtomically(path + suffix, readFileSync(kept));
  }
}

packPictures();
const deferred = filesUnder(join(pageDir, 'deferred')).filter((path) => !/\.(gz|br)$/.test(path));
const served = [...FIRST_DOWNLOAD, ...AFTER_FIRST_BOARD, ...ICONS].map((name) => join(pageDir, name));
for (const path of served) {
  if (!existsSync(path)) throw new Error(`${path} is missing: build the page first`);
}
const version = buildVersion([...served, ...deferred]);
const offlineFiles = [...FIRST_DOWNLOAD, ...AFTER_FIRST_BOARD].map((name) => [name, true]).concat(ICONS.map((name) => [name, false]));
writeAtomically(join(pageDir, 'index.html'), readFileSync(join(templateDir, 'index.html'), 'utf8').replaceAll('@BUILD@', version));
writeAtomically(join(pageDir, 'sw.js'), readFileSync(join(templateDir, 'sw.js'), 'utf8')
  .replaceAll('@BUILD@', version).replace('@FILES@', JSON.stringify(offlineFiles)));
for (const path of [...served, ...deferred, join(pageDir, 'index.html'), join(pageDir, 'sw.js')]) {
  if (COMPRESSED.test(path) && statSync(path).size > 1024) {
    compressedCopies(path);
  } else {
    // A copy left from an earlier build would be sent instead of the file.
    for (const suffix of ['.gz', '.br']) rmSync(path + suffix, { force: true });
  }
}
console.log(`build ${version}`);
