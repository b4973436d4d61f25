// SPDX-License-Identifier: MIT
// What every page test shares: the options the tests are run with, the
// server the page is loaded from, one headless Chromium, the helpers that
// open a page and play in it, and the figures the tests measure, printed
// once every test has run.
import { chromium } from 'playwright-core';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after } from 'node:test';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import zlib from 'node:zlib';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// What the tests play against (see web-test.mjs), each a path: all but the
// seek benchmark must be given.
const Paths = ['site', 'sim', 'qt-frame', 'seek-bench', 'golden', 'nested', 'out'];
export let args;
try {
  args = parseArgs({ options: Object.fromEntries(Paths.map((name) => [name, { type: 'string' }])) }).values;
} catch (error) {
  console.error(`web-test.mjs: ${error.message}`);
  process.exit(2);
}
for (const needed of ['site', 'sim', 'qt-frame', 'golden', 'nested', 'out'])
  if (!args[needed]) {
    console.error(`web-test.mjs: --${needed} is missing`);
    process.exit(2);
  }
fs.mkdirSync(args.out, { recursive: true });

// --- the page's server, and the browser ---------------------------------------

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.ico': 'image/x-icon', '.webmanifest': 'application/manifest+json' };
// Besides the site: the Qt window's first frame, for the page to compare with.
const extra = { '/qt-frame.png': args['qt-frame'] };
// What the server serves: the site, or another build for a test; and the
// files it pretends not to have.
export const served = { dir: args.site, hidden: new Set() };
const server = http.createServer((request, response) => {
  let name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  if (name.endsWith('/'))
    name += 'index.html';
  const file = extra[name] || path.join(served.dir, path.normalize(name));
  if (served.hidden.has(path.basename(name)))
    return response.writeHead(404).end();
  fs.readFile(file, (error, bytes) => {
    if (error)
      return response.writeHead(404).end();
    response.writeHead(200, { 'content-type': Types[path.extname(file)] || 'application/octet-stream' });
    response.end(bytes);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
export const site = `http://127.0.0.1:${server.address().port}/`;

// Debian's Chromium; Playwright starts it with a fresh profile of its own
// (a new --user-data-dir) every time.
export const chromiumArgs = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
export const engine = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: chromiumArgs });

export const figures = {};

// --- helpers ------------------------------------------------------------------

export class Failure extends Error {}
export function check(condition, message) {
  if (!condition)
    throw new Failure(message);
}

// A fresh page; fails the test on any console error or page error.
// `before(page)`, when given, runs before the page is loaded (an init script,
// a slowed CPU).
export async function open(query = '', options = {}, before = null) {
  const context = await engine.newContext({ viewport: { width: 800, height: 700 }, acceptDownloads: true, ...options });
  const page = await context.newPage();
  const errors = [];
  page.warnings = [];
  page.on('console', (message) => {
    if (message.type() === 'error')
      errors.push(message.text());
    if (message.type() === 'warning')
      page.warnings.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('requestfailed', (request) => errors.push('request failed: ' + request.url()));
  page.errors = errors;
  page.close = async () => context.close();
  if (before)
    await before(page);
  await page.goto(site + query);
  return page;
}

// A window in which the page shows the game at its own size, 370 x 392 CSS
// pixels: the room beside the game (the page's and the stage's side padding)
// and a height to spare. The pixel tests compare the game's pixels there.
export const OwnSize = { viewport: { width: 370 + 24, height: 1000 } };

// The game started and its first frame on the screen: Chromium drops input
// that comes before a page's first paint.
export async function started(page) {
  await page.waitForFunction(() => typeof TambloTest === 'object' && TambloTest.state !== '' && !Number.isNaN(TambloTest.firstFrameMs),
    null, { timeout: 10000 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
}

export function parse(words) {
  const state = {};
  for (const word of words.split(' ')) {
    const [key, value] = word.split('=');
    state[key] = key === 'timers' ? value : value.split(',').map(Number);
  }
  return state;
}

export async function state(page) {
  const [words, ms] = await page.evaluate(() => [TambloTest.state, TambloTest.stateMs]);
  return { ...parse(words), words, ms };
}

// Waits until the game's state satisfies `test`.
export async function until(page, test, what, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const now = await state(page);
    if (test(now))
      return now;
    check(Date.now() < end, `timed out waiting for ${what}; the game stands at ${now.words}`);
    await page.waitForTimeout(20);
  }
}

// Waits until `read` (run here, on the page) gives what `ok` accepts: for a
// check of something that may follow later than what the test waited for.
// On a timeout the test fails saying what it waited for, and what it read.
export async function settles(read, ok, what, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const now = await read();
    if (ok(now))
      return now;
    check(Date.now() < end, `timed out waiting for ${what}: ${typeof now === 'string' ? now : JSON.stringify(now)}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The point on the screen over the game's pixel (x, y), at whatever size the
// page shows the canvas: its centre.
export async function canvasAt(page, x, y) {
  const box = await page.locator('#game').boundingBox();
  return [box.x + (x + 0.5) * box.width / 370, box.y + (y + 0.5) * box.height / 392];
}

export async function moveTo(page, x, y) {
  const [px, py] = await canvasAt(page, x, y);
  await page.mouse.move(px, py);
}

// A finger dragged over the canvas from x 50 to 150 along row 300: the
// paddle follows it, and the drag launches nothing.
export async function dragAFinger(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = async (type, x, y) => {
    const [px, py] = await canvasAt(page, x, y);
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: px, y: py }] });
  };
  await touch('touchStart', 50, 300);
  for (let x = 60; x <= 150; x += 15)
    await touch('touchMove', x, 300);
  await touch('touchEnd', 150, 300);
  const dragged = await until(page, (s) => s.board[0] === 150, 'the paddle under the finger');
  check(dragged.timers[0] === '0', 'a drag launched the ball');
}

// The paddle brought to x by the pointer, for a test that only needs it
// there: a move the page gets before it listens is moved again.
export async function steerTo(page, x, y) {
  const end = Date.now() + 10000;
  for (;;) {
    await moveTo(page, x, y);
    const now = await state(page);
    if (now.board[0] === x)
      return now;
    check(Date.now() < end, `timed out waiting for the paddle at ${x}; the game stands at ${now.words}`);
    await page.waitForTimeout(100);
  }
}

export async function openBoxes(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('dialog[open]'),
    (d) => ({ text: d.querySelector('p').textContent, modal: d.matches(':modal'), caption: d.querySelector('.caption').textContent })));
}

export function runSim(simArgs, input) {
  return spawnSync(args.sim, simArgs, { input, encoding: 'utf8', maxBuffer: 1 << 28 });
}

// Where tamblo-sim leaves the game of a recording: the state words of its
// last line.
export function simEnd(recording) {
  const sim = runSim([recording]);
  check(sim.status === 0, `tamblo-sim ${recording}: exit ${sim.status}: ${sim.stderr}`);
  const lines = sim.stdout.trim().split('\n');
  return lines[lines.length - 1].split(' ').slice(2).join(' ');
}

// Drops a recording on the page, as the player drags a file onto it: its
// text, or its bytes (a Buffer).
export async function drop(page, name, text) {
  const bytes = Buffer.isBuffer(text) ? [...text] : null;
  const transfer = await page.evaluateHandle(([name, text, bytes]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes ? new Uint8Array(bytes) : text], name));
    return transfer;
  }, [name, text, bytes]);
  await page.dispatchEvent('#game', 'drop', { dataTransfer: transfer });
}

// Every error box the page opens, noted as it opens.
export async function noteErrorBoxes(page) {
  await page.evaluate(() => {
    window.errorBoxes = [];
    new MutationObserver(() => {
      for (const box of document.querySelectorAll('dialog.error[open]:not([data-noted])')) {
        box.dataset.noted = '1';
        window.errorBoxes.push(box.querySelector('p').textContent);
      }
    }).observe(document.body, { childList: true, subtree: true, attributes: true });
  });
}

// Waits for the page's replay to end, and checks it ends where tamblo-sim
// ends the same recording.
export async function replayEndsAsSimulated(page, recording) {
  await page.waitForFunction(() => TambloTest.replayEnd !== '', null, { timeout: 20000 });
  const end = simEnd(recording);
  const replayEnd = await page.evaluate(() => TambloTest.replayEnd);
  check(replayEnd === end, `the page ends at ${replayEnd}, tamblo-sim at ${end}`);
}

// After noteErrorBoxes: none opened.
export async function noErrorBoxes(page) {
  const errors = await page.evaluate(() => window.errorBoxes);
  check(errors.length === 0, `error boxes: ${errors.join('; ')}`);
}

export async function openCount(page) {
  return page.locator('dialog[open]').count();
}

// The sim's printout after `ms` milliseconds of a game left alone.
export function simStateAfter(seed, ms) {
  const run = runSim(['--seed', String(seed)], `wait ${ms}\n`);
  check(run.status === 0, `tamblo-sim failed: ${run.stderr}`);
  const lines = run.stdout.trim().split('\n');
  return lines[lines.length - 1].split(' ').slice(2).join(' ');
}

// A plain server (python3 -m http.server, nothing compressed) of the site
// in `dir`, as the page's first frame and Lighthouse are measured from.
export async function plainServer(dir) {
  const python = spawn('python3', ['-u', '-c', 'import http.server, functools, sys\n'
    + 'class Quiet(http.server.SimpleHTTPRequestHandler):\n'
    + '    def log_message(self, *args): pass\n'
    + '    def handle(self):\n'  // a page closed while it loads is no error of the server's
    + '        try: super().handle()\n'
    + '        except (BrokenPipeError, ConnectionResetError): pass\n'
    + 'handler = functools.partial(Quiet, directory=sys.argv[1])\n'
    + 'server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)\n'
    + 'print(server.server_address[1], flush=True)\n'
    + 'server.serve_forever()\n', dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    python.stdout.once('data', (line) => resolve(Number(String(line).trim())));
    python.once('exit', (code) => reject(new Error(`the plain server stopped: ${code}`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => python.kill() };
}

// The ball launched and left to fall, or a flame left to land, a minute of
// the game's clock at once: a box says the game is over.
export async function endAGame(page) {
  await page.focus('#game');
  await page.keyboard.press('Enter');
  await page.evaluate(() => TambloTest.skipAhead(60000));
  await page.waitForSelector('dialog[open]', { timeout: 20000 });
}

// OK on each box, innermost first, until none is open.
export async function closeEveryBox(page) {
  for (let open = await openCount(page); open > 0; open = await openCount(page)) {
    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => document.querySelectorAll('dialog[open]').length < n, open);
  }
}

export async function barShown(page) {
  return page.evaluate(() => !document.getElementById('replay-bar').hidden);
}

// Once every test has run: the figures, and the browser and the server shut.
after(async () => {
  // The page's size: what the first frame needs (everything but what installs
  // the page and keeps it offline), raw and each file gzip-compressed as a
  // server would send it; and the whole site.
  const installing = new Set(['tamblo.webmanifest', 'icon-192.png', 'icon-512.png', 'service-worker.js']);
  let pageRaw = 0, transfer = 0, siteRaw = 0;
  for (const file of fs.readdirSync(args.site)) {
    const bytes = fs.readFileSync(path.join(args.site, file));
    siteRaw += bytes.length;
    if (installing.has(file))
      continue;
    pageRaw += bytes.length;
    transfer += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  figures.transferKB = (transfer / 1024).toFixed(1);
  figures.pageKB = (pageRaw / 1024).toFixed(1);
  figures.siteKB = (siteRaw / 1024).toFixed(1);

  console.log(`figures: page ${figures.pageKB} kB raw, ${figures.transferKB} kB gzip (the whole site ${figures.siteKB} kB raw); first frame ${figures.firstFrameMs?.toFixed(0)} ms `
    + `after navigation (document loaded at ${figures.documentMs?.toFixed(0)} ms, drawn at ${figures.firstPaintMs?.toFixed(0)} ms, code ready at ${figures.runtimeReadyMs?.toFixed(0)} ms, the game's own frame at ${figures.gameFrameMs?.toFixed(0)} ms); one tick ${figures.tickCostUs?.toFixed(1)} us (median of ${figures.tickCostSamples}); `
    + `saved recording ${figures.savedLines} lines; recording limit ${figures.recordingLimit}`);
  console.log(`figures: replay seeks on the nested-boxes game ${figures.seekMsNested?.join(', ')} ms (to the frame, from the test's side); `
    + `a shared link ${figures.linkChars} characters; `
    + `seeks in a one-hour game, timed in the page to the frame: median ${figures.hourSeekMs?.[0]?.toFixed(1)} ms, `
    + `worst ${figures.hourSeekMs?.[1]?.toFixed(1)} ms of 40 (goal: 50 ms); `
    + `the longest task opening an hour's link, the CPU slowed 4×: ${figures.longLinkTaskMs?.toFixed(0)} ms (goal: 200 ms)`);
  const frames = (name, f) => f ? `${name}: document ${f.documentMs.toFixed(0)} ms, `
    + `first frame ${f.frameMs.toFixed(0)} ms (median of ${f.frames.join(', ')}), code ready ${f.codeMs.toFixed(0)} ms, `
    + `the game's own frame ${f.gameFrameMs.toFixed(0)} ms` : `${name}: not measured`;
  console.log(`figures: from python3 -m http.server, ${frames('idle', figures.plainIdle)}; ${frames('slow 4G', figures.plainSlow4G)}`);
  if (figures.lighthouse)
    console.log(`figures: Lighthouse (mobile) ${Object.entries(figures.lighthouse).map(([k, v]) => `${k} ${v}`).join(', ')}; `
      + `${figures.lighthouseBelow.join(', ')}; audits below full marks: ${figures.lighthouseFailing.join(', ')}`);
  await engine.close();
  server.close();
  // A test that failed midway may leave a child of its own running (a plain
  // server): once the runner has printed its summary, it must not hold the
  // process open. The runner has set the exit status by then.
  setTimeout(() => process.exit(), 10000).unref();
});
