// Takes the README's pictures of the page in headless Chromium, on phones held
// either way and on a tablet held either way:
// node scripts/web/screenshots.mjs [page folder] [output folder] [light|dark].
import { writeFileSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, Browser } from '../../tests/web/browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const pageDir = process.argv[2] || join(root, 'build-web');
const out = process.argv[3] || join(root, 'docs', 'screenshots');
const theme = process.argv[4] || 'light';
const screens = [
  { name: 'web-360x800.png', width: 360, height: 800, ratio: 3, query: 'seed=3' },
  { name: 'web-412x915.png', width: 412, height: 915, ratio: 1, query: 'seed=3&level=1:58' },
  { name: 'web-768x1024.png', width: 768, height: 1024, ratio: 1, query: 'seed=3&level=2:4' },
  { name: 'web-1024x768.png', width: 1024, height: 768, ratio: 1, query: 'seed=3&level=1:3' },
  { name: 'web-915x412.png', width: 915, height: 412, ratio: 2, query: 'seed=3&level=1:20' },
];

const server = await serve({ '/': pageDir });
const browser = await Browser.launch();
try {
  for (const screen of screens) {
    const page = await browser.newPage({ isolated: true });
    await page.emulatePhone(screen.width, screen.height, screen.ratio);
    await page.goto(`${server.url}index.html?${screen.query}&theme=${theme}`);
    await page.waitFor('window.tessalyPage && tessalyPage.frames.count > 90', 120);
    await new Promise((done) => setTimeout(done, 2500));  // past the shuffle
    writeFileSync(join(out, screen.name), await page.screenshot());
    await page.close();
    console.log('wrote', join(out, screen.name));
  }
} finally {
  await browser.close();
  await server.close();
}
