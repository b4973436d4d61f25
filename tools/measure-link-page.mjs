// SPDX-License-Identifier: MIT
// A minute of random play recorded on the page, and its link's length: the
// page's counterpart of tools/measure-link.py.
//
//   node tools/measure-link-page.mjs SITE_DIR TAMBLO_SIM [SECONDS] [SEED]
//
// Serves SITE_DIR (make web's output) on this machine only, opens it in
// Debian's Chromium through playwright-core (tests/web's copy: run
// tests/web/run.sh once, or npm ci there), plays it with one action every
// 60-260 ms (a paddle move by the mouse, an arrow key, Enter, Space or a
// click), closing each message box as soon as it shows, then saves the game
// and prints its link's length (tamblo-sim --link) and where the compact
// form's bytes go.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const { chromium } = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');
const [siteDir, sim, secondsArg, seedArg] = process.argv.slice(2);
if (!siteDir || !sim) {
  console.error('usage: node tools/measure-link-page.mjs SITE_DIR TAMBLO_SIM [SECONDS] [SEED]');
  process.exit(2);
}
const seconds = Number(secondsArg || 60);
let seed = Number(seedArg || 1);
function random() {  // a small LCG: the same play for the same seed
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml' };
const server = http.createServer((request, response) => {
  let name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  if (name.endsWith('/'))
    name += 'index.html';
  fs.readFile(path.join(siteDir, path.normalize(name)), (error, bytes) => {
    if (error)
      return response.writeHead(404).end();
    response.writeHead(200, { 'content-type': Types[path.extname(name)] || 'application/octet-stream' });
    response.end(bytes);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const engine = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'] });
const context = await engine.newContext({ viewport: { width: 800, height: 700 }, acceptDownloads: true });
const page = await context.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/?seed=11`);
await page.waitForFunction(() => typeof TambloTest === 'object' && TambloTest.state !== '' && !Number.isNaN(TambloTest.firstFrameMs));
const box = await page.locator('#game').boundingBox();
const at = (x, y) => [box.x + x * box.width / 370, box.y + y * box.height / 392];
await page.focus('#game');

let actions = 0;
const end = Date.now() + seconds * 1000;
while (Date.now() < end) {
  const kind = random();
  if (await page.locator('dialog[open]').count() > 0)
    await page.keyboard.press('Enter');  // the player closes a message as soon as it shows
  else if (kind < 0.45)
    await page.mouse.move(...at(Math.floor(random() * 370), 150 + Math.floor(random() * 210)));
  else if (kind < 0.8)
    await page.keyboard.press(random() < 0.5 ? 'ArrowLeft' : 'ArrowRight');
  else if (kind < 0.9)
    await page.keyboard.press(random() < 0.5 ? 'Enter' : ' ');
  else
    await page.mouse.down(), await page.mouse.up();
  ++actions;
  await page.waitForTimeout(60 + random() * 200);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tamblo-link-page-'));
const saved = path.join(work, 'minute.recording');
const [download] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => TambloTest.save())]);
await download.saveAs(saved);
await engine.close();
server.close();

const link = spawnSync(sim, ['--link', saved], { encoding: 'utf8' }).stdout.trim();
const events = fs.readFileSync(saved, 'utf8').split('\n').filter((line) => / Form/.test(line)).length;
const kinds = {};
for (const line of spawnSync(sim, ['--compact', saved], { encoding: 'utf8' }).stdout.split('\n').slice(2)) {
  const words = line.split(' ');
  if (!line)
    continue;
  let kind = ['r', 'e', 'c'].includes(words[0]) || words.length < 2 ? words[0] : words[1];
  if (/^-?[0-9]+$/.test(kind))
    kind = words.length === 3 ? 'm' : 't';  // "D X Y" or "D N"
  if (['<', '>', '^', 'v'].includes(kind))
    kind = 'k';
  kinds[kind] = kinds[kind] || [0, 0];
  kinds[kind][0] += 1;
  kinds[kind][1] += line.length + 1;
}
console.log(`page: ${actions} actions, ${events} reached the game; the link is ${link.length} characters`);
console.log('compact form: ' + Object.keys(kinds).sort().map((k) => `${k} ${kinds[k][0]} lines ${kinds[k][1]} bytes`).join(', '));
console.log('recording: ' + saved);
