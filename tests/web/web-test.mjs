// SPDX-License-Identifier: MIT
// The web page played in headless Chromium: what the page shows, how it
// plays, and that it plays the same game as the simulator and the Qt window.
//
//   node web-test.mjs --site DIR --sim TAMBLO_SIM --qt-frame PNG --golden RECORDING --nested RECORDING
//                     --out DIR [--only NAME]
//
// Prints one line per test and the page's measured figures; exits 1 when a
// test failed.
import { chromium } from 'playwright-core';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const args = {};
for (let i = 2; i < process.argv.length; i += 2)
  args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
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
let hidden = new Set();  // files the server pretends not to have
let siteDir = args.site;  // what the server serves: another build, for a test
const server = http.createServer((request, response) => {
  let name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  if (name.endsWith('/'))
    name += 'index.html';
  const file = extra[name] || path.join(siteDir, path.normalize(name));
  if (hidden.has(path.basename(name)))
    return response.writeHead(404).end();
  fs.readFile(file, (error, bytes) => {
    if (error)
      return response.writeHead(404).end();
    response.writeHead(200, { 'content-type': Types[path.extname(file)] || 'application/octet-stream' });
    response.end(bytes);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const site = `http://127.0.0.1:${server.address().port}/`;

// Debian's Chromium; Playwright starts it with a fresh profile of its own
// (a new --user-data-dir) every time.
const chromiumArgs = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const engine = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: chromiumArgs });

const figures = {};

// --- helpers ------------------------------------------------------------------

class Failure extends Error {}
function check(condition, message) {
  if (!condition)
    throw new Failure(message);
}

// A fresh page; fails the test on any console error or page error.
async function open(query = '', options = {}) {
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
  await page.goto(site + query);
  return page;
}

// A window in which the page shows the game at its own size, 370 x 392 CSS
// pixels: the room beside the game (the page's and the stage's side padding)
// and a height to spare. The pixel tests compare the game's pixels there.
const OwnSize = { viewport: { width: 370 + 24, height: 1000 } };

// The game started and its first frame on the screen: Chromium drops input
// that comes before a page's first paint.
async function started(page) {
  await page.waitForFunction(() => typeof TambloTest === 'object' && TambloTest.state !== '' && !Number.isNaN(TambloTest.firstFrameMs),
    null, { timeout: 10000 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
}

function parse(words) {
  const state = {};
  for (const word of words.split(' ')) {
    const [key, value] = word.split('=');
    state[key] = key === 'timers' ? value : value.split(',').map(Number);
  }
  return state;
}

async function state(page) {
  const [words, ms] = await page.evaluate(() => [TambloTest.state, TambloTest.stateMs]);
  return { ...parse(words), words, ms };
}

// Waits until the game's state satisfies `test`.
async function until(page, test, what, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const now = await state(page);
    if (test(now))
      return now;
    check(Date.now() < end, `timed out waiting for ${what}; the game stands at ${now.words}`);
    await page.waitForTimeout(20);
  }
}

// The point on the screen over the game's pixel (x, y), at whatever size the
// page shows the canvas: its centre.
async function canvasAt(page, x, y) {
  const box = await page.locator('#game').boundingBox();
  return [box.x + (x + 0.5) * box.width / 370, box.y + (y + 0.5) * box.height / 392];
}

async function moveTo(page, x, y) {
  const [px, py] = await canvasAt(page, x, y);
  await page.mouse.move(px, py);
}

// A finger dragged over the canvas from x 50 to 150 along row 300: the
// paddle follows it, and the drag launches nothing.
async function dragAFinger(page) {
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
async function steerTo(page, x, y) {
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

async function openBoxes(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('dialog[open]'),
    (d) => ({ text: d.querySelector('p').textContent, modal: d.matches(':modal'), caption: d.querySelector('.caption').textContent })));
}

function runSim(simArgs, input) {
  return spawnSync(args.sim, simArgs, { input, encoding: 'utf8', maxBuffer: 1 << 28 });
}

// Where tamblo-sim leaves the game of a recording: the state words of its
// last line.
function simEnd(recording) {
  const sim = runSim([recording]);
  check(sim.status === 0, `tamblo-sim ${recording}: exit ${sim.status}: ${sim.stderr}`);
  const lines = sim.stdout.trim().split('\n');
  return lines[lines.length - 1].split(' ').slice(2).join(' ');
}

// Drops a recording on the page, as the player drags a file onto it.
async function drop(page, name, text) {
  const transfer = await page.evaluateHandle(([name, text]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], name));
    return transfer;
  }, [name, text]);
  await page.dispatchEvent('#game', 'drop', { dataTransfer: transfer });
}

// Every error box the page opens, noted as it opens.
async function noteErrorBoxes(page) {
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
async function replayEndsAsSimulated(page, recording) {
  await page.waitForFunction(() => TambloTest.replayEnd !== '', null, { timeout: 20000 });
  const end = simEnd(recording);
  const replayEnd = await page.evaluate(() => TambloTest.replayEnd);
  check(replayEnd === end, `the page ends at ${replayEnd}, tamblo-sim at ${end}`);
}

// After noteErrorBoxes: none opened.
async function noErrorBoxes(page) {
  const errors = await page.evaluate(() => window.errorBoxes);
  check(errors.length === 0, `error boxes: ${errors.join('; ')}`);
}

async function openCount(page) {
  return page.locator('dialog[open]').count();
}

// The sim's printout after `ms` milliseconds of a game left alone.
function simStateAfter(seed, ms) {
  const run = runSim(['--seed', String(seed)], `wait ${ms}\n`);
  check(run.status === 0, `tamblo-sim failed: ${run.stderr}`);
  const lines = run.stdout.trim().split('\n');
  return lines[lines.length - 1].split(' ').slice(2).join(' ');
}

// Compares the page's frame (`frame`, an expression giving ImageData at
// `scale` device pixels per CSS pixel) with the Qt window's, over the
// playfield and the bar outside the labels' text; returns the differing
// pixels, and the first few.
// The frame the page drew ahead of the game's code is the game's own first
// frame, every pixel.
async function sameFirstFrames(page) {
  const differing = await page.evaluate(() => {
    const [ahead, game] = [TambloTest.firstFrame, TambloTest.gameFirstFrame];
    if (ahead.width !== game.width || ahead.height !== game.height)
      return -1;
    let count = 0;
    for (let i = 0; i < ahead.data.length; ++i)
      count += ahead.data[i] !== game.data[i];
    return count;
  });
  check(differing === 0, differing < 0 ? 'the two first frames differ in size'
    : `${differing} bytes differ between the frame drawn ahead and the game's first`);
}

async function compareWithQt(page, frame, scale) {
  return page.evaluate(async ([frameExpression, scale]) => {
    const frame = eval(frameExpression);
    const qt = new Image();
    qt.src = '/qt-frame.png';
    await qt.decode();
    const canvas = document.createElement('canvas');
    canvas.width = qt.width;
    canvas.height = qt.height;
    const context = canvas.getContext('2d');
    context.drawImage(qt, 0, 0);
    const want = context.getImageData(0, 0, qt.width, qt.height);
    let differing = 0;
    const first = [];
    for (let y = 0; y < 392; ++y)
      for (let x = 0; x < 370; ++x) {
        if (y >= 380 && x >= 152 && x < 246)
          continue;  // the labels' text: fonts differ
        const w = 4 * (y * want.width + x);
        // Every device pixel of the CSS pixel must be the Qt pixel: the same
        // place and no blur.
        for (let dy = 0; dy < scale; ++dy)
          for (let dx = 0; dx < scale; ++dx) {
            const g = 4 * ((y * scale + dy) * frame.width + x * scale + dx);
            const same = [0, 1, 2].every((c) => frame.data[g + c] === want.data[w + c]);
            if (!same) {
              ++differing;
              if (first.length < 5)
                first.push(`(${x},${y}) page ${Array.from(frame.data.slice(g, g + 3))} qt ${Array.from(want.data.slice(w, w + 3))}`);
            }
          }
      }
    return { differing, first, size: [want.width, want.height] };
  }, [frame, scale]);
}

// --- the tests ----------------------------------------------------------------

const tests = [];
const test = (name, body) => tests.push({ name, body });

test('the page loads, titled, with its icon and no console error', async () => {
  const page = await open('?keep-first-frame');
  await started(page);
  check(await page.title() === 'Tamblo', `title ${await page.title()}`);
  const icon = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=icon]').href)).status);
  check(icon === 200, `the icon answers ${icon}`);
  // As large as the window lets it be, its aspect kept, in the middle.
  const box = await page.locator('#game').boundingBox();
  check(box.width > 370 && Math.abs(box.height - box.width * 392 / 370) <= 1, `canvas of ${box.width} x ${box.height} CSS pixels`);
  check(Math.abs(box.x + box.width / 2 - 400) <= 1, `canvas not centred: left ${box.x}`);
  await page.waitForTimeout(3500);  // long enough for a preload left unused to be reported
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  check(page.warnings.length === 0, `console warnings: ${page.warnings.join('; ')}`);
  await page.close();
  // The time to the first frame, in a fresh page each time: the median of three.
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const again = await open();
    await again.waitForFunction(() => !Number.isNaN(TambloTest.gameFrameMs));
    times.push(await again.evaluate(() => [TambloTest.runtimeReadyMs, TambloTest.firstPaintMs, TambloTest.firstFrameMs,
      performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd, TambloTest.gameFrameMs]));
    await again.close();
  }
  times.sort((a, b) => a[2] - b[2]);
  [figures.runtimeReadyMs, figures.firstPaintMs, figures.firstFrameMs, figures.documentMs, figures.gameFrameMs] = times[1];
});

// Measured second, while the machine is still quiet: the heavy tests further
// on (days of play caught up, boxes over boxes) leave the browser busy for a
// while after they end. The servers and the profile are defined below.
test('measure: the first frame from a plain server, idle and on slow 4G', async () => {
  const plain = await plainServer(args.site);
  try {
    figures.plainIdle = await firstFrames(plain.url, null);
    figures.plainSlow4G = await firstFrames(plain.url, Slow4G);
  } finally {
    plain.stop();
  }
});

// The page shows the game's first frame before the game's code runs; then
// the game draws its own. Both are the Qt window's, and each other's to the
// pixel, labels included.
test('the first frame is the Qt window\'s, pixel for pixel, before and after the game\'s code runs', async () => {
  const page = await open('?keep-first-frame', OwnSize);
  await page.waitForFunction(() => TambloTest.gameFirstFrame !== null);
  for (const frame of ['TambloTest.firstFrame', 'TambloTest.gameFirstFrame']) {
    const result = await compareWithQt(page, frame, 1);
    check(result.size[0] === 370 && result.size[1] === 392, `the Qt frame is ${result.size}`);
    check(result.differing === 0, `${frame}: ${result.differing} pixels differ: ${result.first.join('; ')}`);
  }
  await sameFirstFrames(page);
  await page.close();
});

// At two and three device pixels a CSS pixel, the game shown at its own size
// is the Qt window's frame scaled by a whole number: every device pixel of a
// game's pixel is that pixel, no blur.
for (const density of [2, 3])
  test(`at ${density} times the pixel density: the same layout, every picture sharp`, async () => {
    const page = await open('?keep-first-frame', { ...OwnSize, deviceScaleFactor: density });
    await page.waitForFunction(() => TambloTest.firstFrame !== null);
    const size = await page.evaluate(() => [TambloTest.firstFrame.width, TambloTest.firstFrame.height]);
    check(size[0] === 370 * density && size[1] === 392 * density, `backing store ${size}`);
    const box = await page.locator('#game').boundingBox();
    check(box.width === 370 && box.height === 392, `canvas of ${box.width} x ${box.height} CSS pixels`);
    const result = await compareWithQt(page, 'TambloTest.firstFrame', density);
    check(result.differing === 0, `${result.differing} device pixels differ: ${result.first.join('; ')}`);
    await page.waitForFunction(() => TambloTest.gameFirstFrame !== null);
    await sameFirstFrames(page);
    await page.close();
  });

test('a failed load says so on the page', async () => {
  for (const missing of ['tamblo.wasm', 'tamblo.js']) {
    hidden = new Set([missing]);
    const page = await open();
    try {
      await page.waitForSelector('#failure', { timeout: 10000 });
      const text = await page.textContent('#failure');
      check(/could not start/.test(text), `without ${missing} the page says: ${text}`);
      check(await page.locator('#game').count() === 0, `without ${missing} the canvas stays`);
    } finally {
      hidden = new Set();
      await page.close();
    }
  }
});

test('the mouse moves the paddle, over the bare surface only', async () => {
  const page = await open('?seed=3');
  await started(page);
  await moveTo(page, 200, 100);
  await until(page, (s) => s.board[0] === 200, 'the paddle at 200');
  await moveTo(page, 330, 100);
  await until(page, (s) => s.board[0] === 265, 'the paddle stopped at the right edge');
  await moveTo(page, 100, 385);  // over the bar: a component of its own
  await page.waitForTimeout(100);
  check((await state(page)).board[0] === 265, 'a move over the bar reached the game');
  // A left drag begun on the bare surface holds the mouse: the paddle follows
  // the pointer out of the page's canvas; after the release it does not.
  await moveTo(page, 300, 300);
  await page.mouse.down();
  await moveTo(page, -30, 300);
  await until(page, (s) => s.board[0] === -30, 'the paddle dragged out of the window');
  await page.mouse.up();
  await moveTo(page, -60, 300);
  await page.waitForTimeout(100);
  check((await state(page)).board[0] === -30, 'a move outside the window reached the game after the release');
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('Enter launches, and the ball flies 5 pixels per 20 ms', async () => {
  const page = await open('?seed=3');
  await started(page);
  await page.keyboard.press('Enter');
  const first = await until(page, (s) => s.ticks[0] >= 3, 'the ball in flight');
  check(first.timers[0] === '1', 'Timer1 is off in flight');
  const samples = [first];
  for (let i = 0; i < 3; ++i) {
    await page.waitForTimeout(150);
    samples.push(await state(page));
  }
  for (const s of samples) {
    if (s.ticks[0] === 0 || s.angle[0] !== first.angle[0])
      continue;  // the leg ended: a new origin
    const travelled = Math.hypot(s.ball[0] - s.origin[0], s.ball[1] - s.origin[1]);
    check(Math.abs(travelled - 5 * s.ticks[0]) <= 1, `${travelled.toFixed(1)} px after ${s.ticks[0]} ticks`);
  }
  // The same leg sampled twice: one tick per 20 ms of the game's clock.
  const a = samples[0], b = samples.find((s, i) => i > 0 && s.origin.join() === a.origin.join()) || samples[1];
  if (b.origin.join() === a.origin.join()) {
    const expected = (b.ms - a.ms) / 20;
    check(Math.abs(b.ticks[0] - a.ticks[0] - expected) <= 1,
      `${b.ticks[0] - a.ticks[0]} ticks in ${b.ms - a.ms} ms of the game`);
  }
  await page.close();
});

// Seed 1, launched 1.3 to 1.7 s after the start with the paddle then moved
// to 170: the ball is lost first ("Game Over"), and at 11.2 s the first
// flame lands on the unmoving paddle ("Game Over!"). The simulator shows it
// for every launch time in that span (tests/sim/golden/nested-message.script
// is the same game launched at once).
test('a lost ball opens a modal "Game Over"; the game goes on under it; a landing opens a second box', async () => {
  let page;
  for (let attempt = 1; ; ++attempt) {
    page = await open('?seed=1');
    await started(page);
    await until(page, (s) => s.ms >= 1450, 'the launch time', 5000);
    await page.keyboard.press('Enter');
    await moveTo(page, 170, 345);  // below the skull, above the paddle
    const flying = await until(page, (s) => s.ticks[0] >= 1 && s.board[0] === 170, 'the launch, and the paddle at 170');
    // A busy machine may have delayed the key: the game must have been launched in the span.
    const launchedAt = flying.ms - 20 * flying.ticks[0];
    if (launchedAt >= 1300 && launchedAt <= 1700)
      break;
    check(attempt < 3, `three times the launch came outside 1.3 to 1.7 s (last at ${launchedAt} ms)`);
    await page.close();
  }
  await page.waitForSelector('dialog[open]', { timeout: 10000 });
  let boxes = await openBoxes(page);
  check(boxes.length === 1 && boxes[0].text === 'Game Over' && boxes[0].modal && boxes[0].caption === 'Tamblo',
    `boxes: ${JSON.stringify(boxes)}`);
  check(await page.evaluate(() => getComputedStyle(document.getElementById('game')).cursor) === 'default',
    'the pointer is hidden while the box is open');
  const before = await state(page);
  // Keys and clicks go nowhere near the game.
  await page.evaluate(() => document.activeElement.blur());  // the box's OK had the focus
  for (const key of ['ArrowLeft', 'ArrowRight', 'Enter'])
    await page.keyboard.press(key);
  await moveTo(page, 40, 100);
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForTimeout(300);
  const under = await state(page);
  check(under.board[0] === 170, `the paddle moved to ${under.board[0]} under the box`);
  check(under.timers[0] === '0', 'the ball was launched under the box');
  check(under.target.join() !== before.target.join(), 'the skull stands still under the box');
  boxes = await openBoxes(page);
  check(boxes.length === 1, `after keys under the box: ${JSON.stringify(boxes)}`);
  // The first flame lands on the paddle at 11.2 s.
  await page.waitForFunction(() => document.querySelectorAll('dialog[open]').length === 2, null, { timeout: 15000 });
  boxes = await openBoxes(page);
  check(boxes[1].text === 'Game Over!' && boxes[1].modal, `boxes: ${JSON.stringify(boxes)}`);
  // The second is over the first: what lies at the first box's OK button is the second box.
  const onTop = await page.evaluate(() => {
    const [first, second] = document.querySelectorAll('dialog[open]');
    const ok = first.querySelector('button').getBoundingClientRect();
    return second.contains(document.elementFromPoint(ok.x + ok.width / 2, ok.y + ok.height / 2));
  });
  check(onTop, 'the second box is not over the first');
  const shot = await page.locator('#game').boundingBox();
  await page.screenshot({ path: path.join(args.out, 'two-boxes.png'),
    clip: { x: shot.x - 20, y: shot.y - 20, width: shot.width + 40, height: shot.height + 90 } });
  // Dismissed in order, innermost first; then the game hears the player again.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.querySelectorAll('dialog[open]').length === 1);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => document.querySelectorAll('dialog[open]').length === 0);
  await page.keyboard.press('ArrowLeft');
  await until(page, (s) => s.board[0] === 160, 'the paddle moved by the left arrow');
  check(await page.evaluate(() => getComputedStyle(document.getElementById('game')).cursor) === 'default',
    'after a second box the pointer stays shown');
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// A game played by the test with the same input every time; saved twice
// (once with a box open) and replayed by the native simulator.
test('a game played and saved in the page replays in tamblo-sim with exit 0', async () => {
  const page = await open('?seed=42');
  await started(page);
  await moveTo(page, 120, 150);
  await page.keyboard.press('Enter');
  for (let i = 0; i < 12; ++i) {
    const s = await state(page);
    await moveTo(page, Math.max(0, s.ball[0] - 50), 150);
    await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
    await page.waitForTimeout(120);
  }
  await page.mouse.down({ button: 'right' });
  await page.mouse.up({ button: 'right' });
  const saved = [];
  for (const kind of ['live', 'with a box open']) {
    if (kind !== 'live') {
      // The paddle keeps away from the ball until it is lost.
      const end = Date.now() + 20000;
      while (await page.locator('dialog[open]').count() === 0) {
        check(Date.now() < end, 'the ball was never lost');
        const s = await state(page);
        await moveTo(page, s.ball[0] < 185 ? 300 : 0, 150);
        await page.waitForTimeout(30);
      }
    }
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      kind === 'live' ? page.click('#save') : page.evaluate(() => TambloTest.save()),
    ]);
    const file = path.join(args.out, `saved-${saved.length + 1}.recording`);
    await download.saveAs(file);
    saved.push(file);
  }
  for (const file of saved) {
    const text = fs.readFileSync(file, 'utf8');
    check(/^tamblo-recording 1\nseed 42\n/.test(text), `${file} starts ${text.slice(0, 40)}`);
    check(/ end board=/.test(text.trim().split('\n').pop()), `${file} has no end line`);
    const run = runSim([file]);
    check(run.status === 0, `tamblo-sim ${file}: exit ${run.status}: ${run.stderr.trim()}`);
  }
  figures.savedRecording = saved[0];
  figures.savedLines = fs.readFileSync(saved[0], 'utf8').trim().split('\n').length;
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('the golden recording replayed in the page ends where tamblo-sim ends', async () => {
  const simLast = simEnd(args.golden);
  const endWords = fs.readFileSync(args.golden, 'utf8').trim().split('\n').pop().split(' ').slice(2).join(' ');
  check(simLast === endWords, `tamblo-sim ends at ${simLast}`);
  const page = await open('?replay-speed=10');
  await started(page);
  await page.setInputFiles('#replay', args.golden);
  await page.waitForFunction(() => TambloTest.replayEnd !== '', null, { timeout: 20000 });
  const replayEnd = await page.evaluate(() => TambloTest.replayEnd);
  check(replayEnd === simLast, `the page ends at ${replayEnd}, tamblo-sim at ${simLast}`);
  // Then live: the player has the game.
  await page.focus('#game');
  await page.keyboard.press('ArrowLeft');
  await until(page, (s) => s.board[0] === parse(simLast).board[0] - 10, 'the paddle moved after the replay');
  // Dropped on the page, the recording replays again from its start.
  await page.evaluate(() => { TambloTest.replayEnd = ''; });
  await drop(page, 'win-played.recording', fs.readFileSync(args.golden, 'utf8'));
  await page.waitForFunction(() => TambloTest.replayEnd !== '', null, { timeout: 20000 });
  check(await page.evaluate(() => TambloTest.replayEnd) === simLast, 'the dropped recording ended elsewhere');
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// The nested-boxes game (tests/window/common/nested-boxes.recording): a
// "Game Over" held by the replay, then "Game Over!" over it. Esc or a box's
// close control hands the game to the player: the boxes stay, now ordinary
// ones, and the player's OK closes them. OK on a held box is disabled and
// does nothing: the replay goes on to its end.
const HeldBoxRows = [
  { name: 'Esc on a held box', depth: 1, how: 'escape' },
  { name: 'the close control of a held box', depth: 1, how: 'close' },
  { name: 'OK on a held box', depth: 1, how: 'ok' },
  { name: 'Esc on a second held box over the first', depth: 2, how: 'escape' },
];
for (const row of HeldBoxRows)
  test(`a box held by a replay: ${row.name}`, async () => {
    const takesOver = row.how !== 'ok';
    const page = await open('?replay-speed=4');
    await started(page);
    await noteErrorBoxes(page);
    await page.setInputFiles('#replay', args.nested);
    await page.waitForFunction((n) => document.querySelectorAll('dialog[open]').length === n, row.depth,
      { timeout: 20000 });
    const innermost = page.locator('dialog[open]').last();
    check(await innermost.locator('button', { hasText: 'OK' }).isDisabled(), 'the OK of a held box is enabled');
    if (row.how === 'escape') {
      await page.keyboard.press('Escape');
    } else if (row.how === 'close') {
      await innermost.locator('.close').click();
    } else {
      const ok = await innermost.locator('button', { hasText: 'OK' }).boundingBox();
      await page.mouse.click(ok.x + ok.width / 2, ok.y + ok.height / 2);
      await page.keyboard.press('Enter');
      // Space pauses the replay rather than answering its box, and resumes it.
      await page.keyboard.press('Space');
      await page.waitForFunction(() => document.getElementById('replay-play').textContent === 'Play');
      await page.keyboard.press('Space');
    }
    if (takesOver) {
      await page.waitForFunction(() => /replay has ended/.test(document.getElementById('status').textContent));
      check(await openCount(page) === row.depth, `${await openCount(page)} boxes open after the player took over`);
    check(await page.evaluate(() => Array.from(document.querySelectorAll('dialog[open]')).every((d) => d.matches(':modal'))),
      'a box the player has is not modal');
      const enabled = await page.evaluate(() => Array.from(document.querySelectorAll('dialog[open] .buttons button'),
        (b) => !b.disabled));
      check(enabled.length === row.depth && enabled.every((e) => e), `OK enabled: ${enabled}`);
      for (let open = row.depth; open > 0; --open) {
        await page.keyboard.press('Enter');  // the player's OK closes an ordinary box
        await page.waitForFunction((n) => document.querySelectorAll('dialog[open]').length === n, open - 1);
      }
      const before = await state(page);
      await page.focus('#game');
      await page.keyboard.press('ArrowLeft');
      await until(page, (s) => s.board[0] === before.board[0] - 10, 'the paddle moved by the player');
    } else {
      await page.waitForTimeout(200);
      check(await openCount(page) >= row.depth, 'a held box closed at the player\'s OK');
      await replayEndsAsSimulated(page, args.nested);
      check(await openCount(page) === 0, 'the replay left a box open');
    }
    await noErrorBoxes(page);
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
    await page.close();
  });

// The error box of a recording that differs at once opens while the game is
// being made: the page shows the game as it was made, not what was there.
test('a recording whose first event diverges: an error box over the game as it was made', async () => {
  const page = await open('?seed=3');
  await started(page);
  await steerTo(page, 200, 100);
  const text = fs.readFileSync(args.nested, 'utf8').replace(/^(\d+ FormCreate )[0-9a-f]{16}$/m, '$10000000000000000');
  await page.setInputFiles('#replay', { name: 'astray.recording', mimeType: 'text/plain', buffer: Buffer.from(text) });
  await page.waitForSelector('dialog.error[open]', { timeout: 10000 });
  const message = await page.textContent('dialog.error[open] p');
  check(message.startsWith('This recording and this Tamblo disagree at 0:00 into the game'), `the box says ${message}`);
  await page.waitForTimeout(100);
  const made = await state(page);
  // The window as its definition makes it: FormCreate, refused, did not run.
  check(made.board.join() === '8,362' && made.ball.join() === '180,200' && made.bar[0] === 201,
    `under the box the game stands at ${made.words}`);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelectorAll('dialog[open]').length === 0);
  await page.focus('#game');
  await page.keyboard.press('ArrowRight');
  await page.waitForTimeout(300);
  const after = await state(page);
  check(after.words === made.words, `the stopped game moved: ${after.words}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// A file that is no recording: the status line says why in one line, no box
// opens, and a new live game goes on, recorded and playable.
const NotARecordingRows = [
  { name: 'an empty file', text: '' },
  { name: 'a line of text', text: 'hello\n' },
];
for (const row of NotARecordingRows)
  test(`${row.name} dropped on the page: the status says why, and a live game goes on`, async () => {
    const page = await open('?seed=3');
    await started(page);
    await noteErrorBoxes(page);
    await drop(page, 'not.recording', row.text);
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    const status = await page.textContent('#status');
    check(status !== 'replaying' && !status.includes('\n'), `the status line says "${status}"`);
    await page.waitForSelector('#save:not([disabled])');
    const before = await state(page);
    await page.focus('#game');
    await page.keyboard.press('ArrowRight');
    await until(page, (s) => s.board[0] === before.board[0] + 10, 'the paddle moved by the player');
    check(await openCount(page) === 0, 'a box opened');
    await noErrorBoxes(page);
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
    await page.close();
  });

// The first recording is still being read, one line ahead, when the second
// arrives: each has a file of its own. The page is late just as the second
// is written (its clock jumps 2 s), so the first replay reads on, catching
// up, before the game hears of the second.
test('a second recording dropped halfway through a first: the page ends where tamblo-sim ends for the second', async () => {
  const page = await open('?replay-speed=4');
  await started(page);
  await noteErrorBoxes(page);
  await drop(page, 'win-played.recording', fs.readFileSync(args.golden, 'utf8'));
  await page.waitForFunction(() => document.getElementById('status').textContent === 'replaying');
  await page.waitForTimeout(3200);  // about half of its 26 s, at four times the pace
  check(await page.evaluate(() => TambloTest.replayEnd) === '', 'the first recording ended before the drop');
  await page.evaluate(() => {
    const write = Module.files.writeFile;
    Module.files.writeFile = (...written) => {
      write.apply(Module.files, written);
      if (written[0].endsWith(TambloDefinition.replayFileSuffix))
        TambloTest.skipAhead(2000);  // once, as the recording itself lands
    };
  });
  await drop(page, 'nested-boxes.recording', fs.readFileSync(args.nested, 'utf8'));
  await replayEndsAsSimulated(page, args.nested);
  await noErrorBoxes(page);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('touch: a drag moves the paddle, a tap launches', async () => {
  const page = await open('?seed=3', { hasTouch: true, isMobile: true, viewport: { width: 420, height: 600 } });
  await started(page);
  await dragAFinger(page);
  const scroll = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
  check(scroll.join() === '0,0,1', `the page scrolled or zoomed: ${scroll}`);
  const [px, py] = await canvasAt(page, 200, 200);
  await page.touchscreen.tap(px, py);
  await until(page, (s) => s.timers[0] === '1', 'the ball launched by a tap');
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('a late wake: after the page was blocked 2 s the skull stands where the simulator puts it', async () => {
  const page = await open('?seed=7');
  await started(page);
  await until(page, (s) => s.ms >= 500, 'half a second of play');
  await page.evaluate(() => { const start = performance.now(); while (performance.now() - start < 2000); });
  await page.waitForTimeout(50);
  const after = await state(page);
  check(after.ms >= 2500, `the game stands at ${after.ms} ms`);
  const sim = simStateAfter(7, after.ms);
  check(after.words === sim, `after ${after.ms} ms the page has ${after.words}, tamblo-sim ${sim}`);
  await page.close();
});

// A "Game Over" left open while the page sleeps three hours: on waking the
// page catches up, flames land on the unmoving paddle and open boxes over
// boxes (about 90 an hour), and the page still plays and closes them.
test('a box left open for hours of game time: boxes over boxes up to the game\'s limit, and the page goes on', async () => {
  const page = await open('?seed=1');
  await started(page);
  await page.keyboard.press('Enter');
  await page.waitForSelector('dialog[open]', { timeout: 20000 });
  await page.evaluate(() => TambloTest.skipAhead(3 * 3600000));
  const hours = await until(page, (s) => s.ms >= 3 * 3600000, 'three hours caught up', 30000);
  // About 95 flames land an hour: the game stops opening boxes at 100.
  const count = await page.locator('dialog[open]').count();
  check(count === 100, `${count} boxes after three hours, expected the limit of 100`);
  const later = await until(page, (s) => s.ms > hours.ms + 200, 'the game going on');
  // The innermost closes with Enter (another flame may land meanwhile).
  await page.evaluate(() => { const all = document.querySelectorAll('dialog[open]'); all[all.length - 1].id = 'innermost'; });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('innermost'));
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// --- installed, offline, and on any screen -------------------------------------

// The page's service worker in charge, alone, and the name of the cache it
// fills (once it is other than `old`).
async function workerReady(page, old = '') {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const end = Date.now() + 20000;
  for (;;) {
    const names = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const settled = registration.active && registration.active.state === 'activated'
        && !registration.installing && !registration.waiting;
      return settled ? (await caches.keys()).filter((name) => name.startsWith('tamblo-')) : [];
    });
    if (names.length === 1 && names[0] !== old)
      return names[0];
    check(Date.now() < end, `the worker never settled: caches ${names}`);
    await page.waitForTimeout(50);
  }
}

function workerText(dir) {
  return fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8');
}

// The files the site's service worker keeps.
function workerFiles(dir) {
  return JSON.parse(/const Files = (\[.*\]);/.exec(workerText(dir))[1]);
}

// The site in `dir` as the build writes it, with `version` and `index.html`
// changed: what a rebuild with a new version number serves.
function rebuiltSite(version, marker) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tamblo-rebuilt-'));
  const files = workerFiles(args.site);
  for (const name of files)
    fs.copyFileSync(path.join(args.site, name), path.join(dir, name));
  const index = path.join(dir, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</head>', marker + '\n</head>'));
  const run = spawnSync('python3', [path.join(root, 'tools/web-offline.py'), path.join(root, 'window/web/service-worker.js.in'),
    dir, version, ...files], { encoding: 'utf8' });
  check(run.status === 0, `web-offline.py: ${run.stderr}`);
  return dir;
}

test('installable: the manifest, its icons and the service worker, and no installability error', async () => {
  // A page in a context of Playwright's is "incognito", never installable:
  // this one has a profile of its own.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tamblo-profile-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath: '/usr/bin/chromium', headless: true,
    args: chromiumArgs, viewport: { width: 800, height: 700 } });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  page.close = async () => { await context.close(); fs.rmSync(profile, { recursive: true }); };
  await page.goto(site);
  await started(page);
  const cache = await workerReady(page);
  const version = /const Version = '([^']*)'/.exec(workerText(args.site))[1];
  check(cache.startsWith(`tamblo-${version}-`), `the cache is called ${cache}, the build is ${version}`);
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
  const manifest = await page.evaluate(async () => {
    const bytes = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const sizes = [];
    for (const icon of bytes.icons) {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      sizes.push(`${icon.sizes}=${image.width}x${image.height}`);
    }
    return { ...bytes, sizes, page: getComputedStyle(document.body).backgroundColor,
      theme: document.querySelector('meta[name=theme-color]').content };
  });
  check(manifest.name === 'Tamblo' && manifest.short_name === 'Tamblo' && manifest.display === 'standalone',
    `manifest ${JSON.stringify(manifest)}`);
  check(manifest.sizes.join() === '192x192=192x192,512x512=512x512', `icons ${manifest.sizes}`);
  check(manifest.background_color === '#f0f0f0' && manifest.theme_color === '#f0f0f0' && manifest.theme === '#f0f0f0'
    && manifest.page === 'rgb(240, 240, 240)', `colours: ${JSON.stringify(manifest)}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('offline: after one visit the page starts and plays with the network off', async () => {
  const page = await open('?seed=3');
  await started(page);
  const cache = await workerReady(page);
  // Every file of the build is in the cache, byte for byte.
  const files = workerFiles(args.site);
  const onDisk = fs.readdirSync(args.site).filter((name) => name !== 'service-worker.js').sort();
  check(files.slice().sort().join() === onDisk.join(), `the worker lists ${files}, the site holds ${onDisk}`);
  const cached = await page.evaluate(async ([cache, files]) => {
    const sizes = {};
    for (const name of files) {
      const hit = await (await caches.open(cache)).match(name);
      sizes[name] = hit ? (await hit.arrayBuffer()).byteLength : -1;
    }
    return sizes;
  }, [cache, files]);
  for (const name of files)
    check(cached[name] === fs.statSync(path.join(args.site, name)).size, `${name}: ${cached[name]} bytes in the cache`);
  await page.context().setOffline(true);
  const served = [];
  page.on('response', (response) => served.push(response.fromServiceWorker() ? '' : response.url()));
  await page.reload();
  await started(page);
  await page.keyboard.press('Enter');
  await until(page, (s) => s.ticks[0] >= 3 && s.timers[0] === '1', 'the ball in flight, offline');
  const fromNetwork = served.filter((url) => url !== '');
  check(fromNetwork.length === 0, `offline, served from elsewhere than the worker: ${fromNetwork}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('a rebuilt page with a new version replaces the cache; a site half copied never mixes with it', async () => {
  const page = await open();
  const newDir = rebuiltSite('9.8.7', '<!-- rebuilt -->');
  // A site copied half way: its worker is new, a file is not what it lists.
  const halfDir = rebuiltSite('9.9.9', '<!-- half copied -->');
  fs.appendFileSync(path.join(halfDir, 'tamblo.js'), '// not this build\n');
  try {
    await started(page);
    const oldCache = await workerReady(page);
    const marked = () => page.evaluate(() => document.head.innerHTML.match(/<!-- (rebuilt|half copied) -->/g) || []);
    siteDir = halfDir;
    await page.reload();
    await started(page);
    // The half copied site's worker fails to install: the old build stays whole.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()).catch(() => {}));
    check(await workerReady(page) === oldCache, 'the cache changed for a site half copied');
    await page.reload();
    await started(page);
    check((await marked()).length === 0, `a page of the half copied site: ${await marked()}`);
    siteDir = newDir;
    await page.reload();  // the old build's page, whose worker finds the new one
    await started(page);
    const newCache = await workerReady(page, oldCache);
    check(newCache.startsWith('tamblo-9.8.7-'), `the new build's cache is called ${newCache}`);
    await page.reload();
    await started(page);
    check((await marked()).join() === '<!-- rebuilt -->', `after the update the page is ${await marked()}`);
    check(await page.evaluate(() => navigator.serviceWorker.controller.scriptURL.endsWith('service-worker.js')), 'no worker');
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  } finally {
    siteDir = args.site;
    fs.rmSync(newDir, { recursive: true });
    fs.rmSync(halfDir, { recursive: true });
    await page.close();
  }
});

// Phones, a tablet and a laptop: the game as large as the screen lets it be,
// its aspect kept; nothing wider than the screen; at 320 pixels every control
// a finger's size and every text readable; the line on how to play speaks of
// the device in hand, and the drop hint shows only where a file can be
// dropped. On a touch screen the finger steers the paddle under it.
const ScreenRows = [
  { width: 320, height: 568, touch: true },
  { width: 375, height: 667, touch: true },
  { width: 412, height: 915, touch: true },
  { width: 768, height: 1024, touch: true },
  { width: 1280, height: 800, touch: false },
];
const HowToPlay = { touch: 'Drag to steer; tap to launch',
  desk: 'Move the mouse or use \u2190 \u2192; click or press Enter to launch' };
for (const { width, height, touch } of ScreenRows) {
  test(`a ${width} x ${height} ${touch ? 'touch screen' : 'desktop window'}: the game as large as fits, `
    + `controls in reach${touch ? ', a drag steers, a tap launches' : ''}`, async () => {
    const page = await open('?seed=3', { ...(touch ? { hasTouch: true, isMobile: true } : {}), viewport: { width, height } });
    await started(page);
    const layout = await page.evaluate(() => {
      const box = (element) => element.getBoundingClientRect().toJSON();
      const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
      const stage = document.getElementById('stage');
      const style = getComputedStyle(stage);
      const room = box(stage);
      room.width -= parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
      room.height -= parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
      // Every element that shows text of its own, and its type's size.
      const texts = [];
      for (const element of document.querySelectorAll('body *'))
        if (shown(element) && Array.from(element.childNodes).some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()))
          texts.push([element.id || element.className || element.tagName, parseFloat(getComputedStyle(element).fontSize)]);
      return { canvas: box(document.getElementById('game')), room,
        controls: Array.from(document.querySelectorAll('#controls button, #controls input'), (c) => [c.id, shown(c), box(c)]),
        how: Array.from(document.querySelectorAll('#how span')).filter(shown).map((e) => e.textContent),
        hint: shown(document.getElementById('hint')),
        scrollWidth: document.documentElement.scrollWidth, scrollHeight: document.documentElement.scrollHeight, texts };
    });
    const { canvas, room } = layout;
    check(layout.scrollWidth <= width, `the page is ${layout.scrollWidth} pixels wide`);
    check(layout.scrollHeight <= height, `the page is ${layout.scrollHeight} pixels tall`);
    check(Math.abs(canvas.height - canvas.width * 392 / 370) <= 1, `canvas of ${canvas.width} x ${canvas.height}`);
    // As large as fits: the canvas fills the room the page leaves it, across or down.
    check(Math.abs(canvas.width - room.width) <= 1 || Math.abs(canvas.height - room.height) <= 1,
      `a canvas of ${canvas.width} x ${canvas.height} in a room of ${room.width} x ${room.height}`);
    check(canvas.left >= 0 && canvas.top >= 0 && canvas.right <= width && canvas.bottom <= height,
      `the canvas out of view: ${JSON.stringify(canvas)}`);
    for (const [id, shown, box] of layout.controls) {
      if (!shown)
        continue;
      check(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, `${id} out of view: ${JSON.stringify(box)}`);
      if (width === 320)
        check(box.width >= 44 && box.height >= 44, `${id} is ${box.width} x ${box.height}`);
    }
    if (width === 320) {
      const small = layout.texts.filter(([, size]) => size < 16);
      check(small.length === 0, `text under 16 px: ${JSON.stringify(small)}`);
    }
    const how = touch ? HowToPlay.touch : HowToPlay.desk;
    check(layout.how.join() === how, `the page says how to play: ${layout.how}`);
    check(layout.hint === !touch, `the drop hint is ${layout.hint ? 'shown' : 'hidden'}`);
    if (touch) {
      await dragAFinger(page);
      const [px, py] = await canvasAt(page, 200, 200);
      await page.touchscreen.tap(px, py);
      await until(page, (s) => s.timers[0] === '1', 'the ball launched by a tap');
      const scroll = await page.evaluate(() => [scrollX, visualViewport.scale]);
      check(scroll.join() === '0,1', `the page scrolled sideways or zoomed: ${scroll}`);
    }
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
    await page.close();
  });
}

test('a narrow window: the mouse steers the paddle at the shrunk canvas\'s scale', async () => {
  const page = await open('?seed=3', { viewport: { width: 300, height: 500 } });
  await started(page);
  const box = await page.locator('#game').boundingBox();
  check(box.width < 370, `the canvas is ${box.width} wide in a window of 300`);
  await moveTo(page, 200, 100);
  await until(page, (s) => s.board[0] === 200, 'the paddle at 200');
  await moveTo(page, 33, 100);
  await until(page, (s) => s.board[0] === 33, 'the paddle at 33');
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// A page left open for days, its ball never launched: the boxes of the
// flames that land on the paddle stay open, and the game goes on under them.
// Past its limit the recording stops and the status line says so; from then
// on the page's memory stays where it was, however long it is left; Save
// still gives the game, up to where the first box opened, and it replays.
test('a page left open for days: the recording stops at its limit, memory stays flat, Save gives it', async () => {
  const Limit = 64 * 1024 * 1024;
  const Day = 24 * 3600000;
  const page = await open('?seed=5');
  await started(page);
  const cdp = await page.context().newCDPSession(page);
  const memory = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    const { usedSize } = await cdp.send('Runtime.getHeapUsage');
    const [file, held, wasm] = await page.evaluate(() =>
      [...TambloTest.fileSizes('/tmp/game.recording'), Module.HEAP8.buffer.byteLength]);
    return { file, held, wasm, js: usedSize };
  };
  const status = () => page.evaluate(() => document.getElementById('status').textContent);
  const started_ = Date.now();
  let days = 0;
  while (!/limit/.test(await status())) {
    check(++days <= 3, `the recording has not stopped after ${days - 1} days: ${JSON.stringify(await memory())}`);
    await page.evaluate((ms) => TambloTest.skipAhead(ms), Day);
    await until(page, (s) => s.ms >= days * Day, `day ${days} caught up`, 600000);
  }
  figures.recordingLimit = `stopped within ${days} day(s) of play, caught up in ${((Date.now() - started_) / 1000).toFixed(0)} s`;
  check(await status() === 'the recording has stopped at its limit of 64 MiB: Save gives the game up to there',
    `the status line says ${await status()}`);
  const atLimit = await memory();
  check(atLimit.file >= Limit && atLimit.file < Limit + 4096, `the recording holds ${atLimit.file} bytes`);

  await page.evaluate((ms) => TambloTest.skipAhead(ms), 2 * Day);
  await until(page, (s) => s.ms >= (days + 2) * Day, 'two days more caught up', 600000);
  const later = await memory();
  check(later.file === atLimit.file && later.held === atLimit.held && later.wasm === atLimit.wasm,
    `after two days more: ${JSON.stringify(later)}, at the limit ${JSON.stringify(atLimit)}`);
  check(later.js < atLimit.js + 4 * 1024 * 1024, `the page's script heap grew from ${atLimit.js} to ${later.js} bytes`);

  // The boxes left open keep the button out of reach: the page's own save.
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 120000 }),
    page.evaluate(() => TambloTest.save())]);
  const file = path.join(args.out, 'days.recording');
  await download.saveAs(file);
  // The first flame that landed opened a box that never closed: the game
  // has stood inside its handler ever since, and the copy ends before it.
  const size = fs.statSync(file).size;
  check(size > 1000 && size < Limit, `the saved recording has ${size} bytes`);
  const run = spawnSync(args.sim, [file], { stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8' });
  check(run.status === 0, `tamblo-sim ${file}: exit ${run.status}: ${run.stderr.trim()}`);
  const saved = await memory();
  check(saved.wasm === atLimit.wasm, `saving grew the game's memory from ${atLimit.wasm} to ${saved.wasm} bytes`);
  fs.rmSync(file);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// The browser lets the player zoom the page (a pinch, or the page's scale
// set as a pinch sets it, within what the viewport allows); over the canvas
// a drag or a tap steers the game instead, and only there.
test('zoom: the page may be zoomed, and only the canvas keeps a finger for the game', async () => {
  const page = await open('?seed=3', { hasTouch: true, isMobile: true, viewport: { width: 375, height: 667 } });
  await started(page);
  const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
  check(!/maximum-scale|user-scalable/.test(viewport), `the viewport says ${viewport}`);
  const actions = await page.evaluate(() => ['game', 'controls', 'status'].map((id) =>
    getComputedStyle(document.getElementById(id)).touchAction).concat(getComputedStyle(document.body).touchAction));
  check(actions.join() === 'none,auto,auto,auto', `touch-action over the canvas, the controls, the status, the page: ${actions}`);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 2 });
  await page.waitForFunction(() => visualViewport.scale === 2);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// The time to the first frame from a plain server (python3 -m http.server,
// nothing compressed), five fresh loads each: on this machine's loopback as
// it is, and throttled to a phone's slow 4G as Lighthouse sets it (1.6 Mbit/s
// down, 750 kbit/s up, 150 ms a round trip). The medians of the document
// loaded, the first frame, the game's code ready and the game's own first
// frame (the game playing), in ms after the navigation.
async function plainServer(dir) {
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

const Slow4G = { offline: false, latency: 150, downloadThroughput: 1.6 * 1024 * 1024 / 8,
  uploadThroughput: 750 * 1024 / 8 };

async function firstFrames(url, network) {
  const runs = [];
  for (let i = 0; i < 5; ++i) {
    const context = await engine.newContext({ viewport: { width: 800, height: 700 } });
    const page = await context.newPage();
    if (network) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', network);
    }
    await page.goto(url + '?seed=3', { waitUntil: 'commit' });
    await page.waitForFunction(() => typeof TambloTest === 'object' && !Number.isNaN(TambloTest.gameFrameMs), null, { timeout: 30000 });
    runs.push(await page.evaluate(() => [performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
      TambloTest.runtimeReadyMs, TambloTest.firstFrameMs, TambloTest.gameFrameMs]));
    await context.close();
  }
  const median = (k) => runs.map((run) => run[k]).sort((a, b) => a - b)[2];
  return { documentMs: median(0), codeMs: median(1), frameMs: median(2), gameFrameMs: median(3),
    frames: runs.map((run) => run[2].toFixed(0)) };
}

// The game's clock jumps a minute ahead, five times: the loop catches up in
// slices of the page's time, and times each slice.
test('measure: the cost of one tick while catching up', async () => {
  const page = await open('?seed=3');
  await started(page);
  await page.keyboard.press('Enter');
  for (let i = 0; i < 5; ++i) {
    const before = await page.evaluate(() => TambloTest.tickCosts.length);
    await page.evaluate(() => TambloTest.skipAhead(60000));
    await page.waitForFunction((n) => TambloTest.tickCosts.length > n, before);
    await page.waitForTimeout(300);
  }
  const costs = (await page.evaluate(() => TambloTest.tickCosts)).map(([us]) => us).sort((a, b) => a - b);
  const ticks = (await page.evaluate(() => TambloTest.tickCosts)).reduce((sum, [, n]) => sum + n, 0);
  figures.tickCostUs = costs[Math.floor(costs.length / 2)];
  figures.tickCostSamples = `${costs.length} catch-ups, ${ticks} ticks`;
  await page.close();
});

// ?seed= goes through tamblo's own seed parser: what --seed refuses, the page
// refuses in its status line, in words, and the clock seeds the game instead.
test('a seed that is no unsigned 32-bit number is refused in the status line', async () => {
  for (const typed of ['1.5', '12junk', '4294967296']) {
    const page = await open('?seed=' + encodeURIComponent(typed));
    await started(page);
    const status = await page.textContent('#status');
    check(status === 'The seed in the address is not a whole number from 0 to 4294967295, so the clock seeds the game.',
      `?seed=${typed}: the status line says "${status}"`);
    await page.waitForSelector('#save:not([disabled])');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    const file = path.join(args.out, 'refused-seed.recording');
    await download.saveAs(file);
    const seed = fs.readFileSync(file, 'utf8').split('\n')[1];
    check(seed !== `seed ${parseInt(typed, 10)}` && seed !== `seed ${parseInt(typed, 10) >>> 0}`,
      `?seed=${typed}: the game was seeded with "${seed}"`);
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
    await page.close();
  }
  const page = await open('?seed=4294967295');
  await started(page);
  check(await page.textContent('#status') === '', `?seed=4294967295: the status line says "${await page.textContent('#status')}"`);
  await page.close();
});

// --- read aloud, and checked by axe and Lighthouse ------------------------------

// The page's words for the canvas: its name, and the text of what describes it.
async function canvasWords(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('game');
    const described = canvas.getAttribute('aria-describedby').split(' ')
      .map((id) => document.getElementById(id).textContent).join(' ');
    return { role: canvas.getAttribute('role'), name: canvas.getAttribute('aria-label'), described };
  });
}

// The ball launched and left to fall, or a flame left to land, a minute of
// the game's clock at once: a box says the game is over.
async function endAGame(page) {
  await page.focus('#game');
  await page.keyboard.press('Enter');
  await page.evaluate(() => TambloTest.skipAhead(60000));
  await page.waitForSelector('dialog[open]', { timeout: 20000 });
}

// OK on each box, innermost first, until none is open.
async function closeEveryBox(page) {
  for (let open = await openCount(page); open > 0; open = await openCount(page)) {
    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => document.querySelectorAll('dialog[open]').length < n, open);
  }
}

// Each box is an alert dialog named by its caption and described by its
// text, with the keyboard inside; the canvas gets it back when the last
// closes, and its description says what is open.
test('read aloud: the status is a live region, a box an alert dialog that takes the focus and gives it back', async () => {
  const page = await open('?seed=1');
  await started(page);
  const status = await page.evaluate(() => {
    const line = document.getElementById('status');
    return [line.getAttribute('role'), line.getAttribute('aria-live')].join();
  });
  check(status === 'status,polite', `the status line is ${status}`);
  let words = await canvasWords(page);
  check(words.role === 'application' && words.name === 'Tamblo game'
    && words.described.endsWith('The skull\u2019s strength: 370 of 370.'), `the canvas reads ${JSON.stringify(words)}`);
  await endAGame(page);
  const box = await page.evaluate(() => {
    const dialog = document.querySelector('dialog[open]');
    const text = (attribute) => document.getElementById(dialog.getAttribute(attribute)).textContent;
    return { role: dialog.getAttribute('role'), name: text('aria-labelledby'), description: text('aria-describedby'),
      text: dialog.querySelector('p').textContent, focused: dialog.contains(document.activeElement) };
  });
  check(box.role === 'alertdialog' && box.name === 'Tamblo' && box.description === box.text && /^Game Over/.test(box.text)
    && box.focused, `the box: ${JSON.stringify(box)}`);
  words = await canvasWords(page);
  check(words.described.endsWith('A message is open: ' + box.text), `under the box the canvas reads ${words.described}`);
  await closeEveryBox(page);
  check(await page.evaluate(() => document.activeElement.id) === 'game', 'the focus did not go back to the canvas');
  words = await canvasWords(page);
  check(words.described.endsWith('The skull\u2019s strength: 370 of 370.'), `after the box the canvas reads ${words.described}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// The golden game empties the bar: the canvas's description follows each
// hit, and changes with the bar and the boxes only, not with every tick.
test('read aloud: the canvas\'s description follows the skull\'s strength, not every tick', async () => {
  const page = await open('?replay-speed=10');
  await started(page);
  await page.evaluate(() => {
    window.descriptions = [];
    const line = document.getElementById('game-state');
    new MutationObserver(() => window.descriptions.push(line.textContent))
      .observe(line, { childList: true, characterData: true, subtree: true });
  });
  await page.setInputFiles('#replay', args.golden);
  await page.waitForFunction(() => TambloTest.replayEnd !== '', null, { timeout: 20000 });
  const [seen, ticks, words] = await page.evaluate(() => [window.descriptions, TambloTest.stateMs / 20, TambloTest.state]);
  const told = seen.map((text) => Number((/strength: (\d+) of 370/.exec(text) || [])[1]));
  // The bar emptied (the win), then filled again when its box closed.
  check(told.includes(0) && told[told.length - 1] === parse(words).bar[0], `the strengths told: ${told}, the bar ${words}`);
  check(told.every((n, i) => n % 10 === 0 && (i === 0 || n < told[i - 1] || n === 370 || n === told[i - 1])),
    `the strengths told: ${told}`);
  check(seen.length <= 2 * 38 + 10 && seen.length < ticks / 4, `${seen.length} descriptions in ${ticks} ticks`);
  await page.close();
});

// Every control is a button with a focus ring the keyboard can see; the one
// that replays opens the file chooser; a greyed Save says why.
test('the controls: buttons with a visible focus ring; Replay opens the chooser; a greyed Save says why', async () => {
  const page = await open('?seed=3&replay-speed=4');
  await started(page);
  const controls = await page.evaluate(() => Array.from(document.querySelectorAll('#controls > :not([hidden])'),
    (c) => c.tagName + '#' + c.id));
  check(controls.join() === 'BUTTON#save,BUTTON#share,BUTTON#replay-button,SPAN#hint,BUTTON#fullscreen', `the controls: ${controls}`);
  const rings = [];
  for (const id of ['game', 'save', 'share', 'replay-button', 'fullscreen']) {
    await page.keyboard.press('Tab');
    const ring = await page.evaluate(() => {
      const style = getComputedStyle(document.activeElement);
      return [document.activeElement.id, style.outlineStyle, parseFloat(style.outlineWidth)];
    });
    rings.push(ring);
    check(ring[0] === id && ring[1] !== 'none' && ring[2] >= 2, `Tab: ${JSON.stringify(rings)}`);
  }
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Shift+Tab')
    .then(() => page.keyboard.press('Enter'))]);
  await chooser.setFiles(args.nested);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'replaying');
  const save = await page.evaluate(() => {
    const button = document.getElementById('save');
    return { disabled: button.disabled, note: document.getElementById(button.getAttribute('aria-describedby')).textContent };
  });
  check(save.disabled && /replay/.test(save.note), `during a replay Save is ${JSON.stringify(save)}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('full screen: the button shows the page full screen and back', async () => {
  const page = await open('?seed=3');
  await started(page);
  const before = await page.locator('#game').boundingBox();
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  check(await page.textContent('#fullscreen') === 'Leave full screen', 'the button did not change its words');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  const after = await page.locator('#game').boundingBox();
  check(after.width === before.width, `the canvas came back ${after.width} wide, not ${before.width}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// --- the replay's bar, sharing and links ------------------------------------

// tamblo-sim's playfield at `ms` into an uninterrupted replay of `recording`:
// the last handler's line at or before it; and the messages open then.
function simAt(recording, ms) {
  const sim = runSim([recording]);
  check(sim.status === 0, `tamblo-sim ${recording}: exit ${sim.status}: ${sim.stderr}`);
  let words = '';
  const boxes = [];
  for (const line of sim.stdout.trim().split('\n')) {
    const [at, what, ...rest] = line.split(' ');
    if (Number(at) > ms)
      break;
    if (what === 'notice')
      boxes.push(rest.join(' '));
    else if (what === 'dismiss')
      boxes.pop();
    else if (rest.length && rest[0].startsWith('board='))
      words = rest.join(' ');
  }
  return { words, boxes };
}

async function barShown(page) {
  return page.evaluate(() => !document.getElementById('replay-bar').hidden);
}

// The nested-boxes game replaying, the bar up.
async function replayNested(page) {
  await page.setInputFiles('#replay', args.nested);
  await page.waitForFunction(() => !document.getElementById('replay-bar').hidden, null, { timeout: 20000 });
}

async function barSays(page, test, what) {
  await page.waitForFunction(test, null, { timeout: 10000 }).catch(async () => {
    const bar = await page.evaluate(() => [document.getElementById('replay-play').textContent,
      document.getElementById('replay-speed').value, document.getElementById('replay-time').textContent]);
    throw new Failure(`timed out waiting for ${what}; the bar shows ${bar.join(', ')}`);
  });
}

const paused = () => document.getElementById('replay-play').textContent === 'Play';
const playing = () => document.getElementById('replay-play').textContent === 'Pause';

test('replay bar: shown during a replay only; play, pause and speed by mouse and keys', async () => {
  const page = await open('?seed=2');
  await started(page);
  check(!await barShown(page), 'the replay bar shows in a live game');
  await replayNested(page);
  check((await page.textContent('#replay-time')).includes(' / 0:19'), `the time reads ${await page.textContent('#replay-time')}`);
  check(await page.getAttribute('#replay-seek', 'aria-valuetext') === await page.textContent('#replay-time'),
    'the slider speaks another time than the bar shows');
  await page.click('#replay-play');
  await barSays(page, paused, 'paused by a click');
  await page.focus('#game');
  await page.keyboard.press('Space');
  await barSays(page, playing, 'playing after Space');
  await page.selectOption('#replay-speed', '4');
  await barSays(page, () => document.getElementById('replay-speed').value === '4', 'the speed chosen');
  await page.focus('#game');
  const KeyRows = [['-', '3'], ['+', '4'], ['ArrowDown', '3'], ['ArrowUp', '4'], ['NumpadSubtract', '3'], ['NumpadAdd', '4']];
  for (const [key, speed] of KeyRows) {
    await page.keyboard.press(key);
    await barSays(page, new Function(`return document.getElementById('replay-speed').value === '${speed}'`), `${key} to speed ${speed}`);
  }
  await page.keyboard.press('Space');
  await barSays(page, paused, 'paused by Space');
  await page.keyboard.press('End');
  await barSays(page, () => /^(\S+) \/ \1$/.test(document.getElementById('replay-time').textContent), 'End');
  await page.keyboard.press('Home');
  await barSays(page, () => document.getElementById('replay-seek').value === '0', 'Home');
  await page.keyboard.press('Space');
  await replayEndsAsSimulated(page, args.nested);
  await page.waitForFunction(() => document.getElementById('replay-bar').hidden);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('replay bar: Space pauses from a held message, and a finger taps play and drags the slider', async () => {
  const page = await open('?seed=2', { hasTouch: true, isMobile: true, viewport: { width: 390, height: 844 } });
  await started(page);
  await replayNested(page);
  await page.waitForSelector('dialog[open]', { timeout: 20000 });
  await page.keyboard.press('Space');
  await barSays(page, paused, 'paused by Space over a held message');
  check(await openCount(page) === 1, 'Space answered the held message');
  await page.screenshot({ path: path.join(args.out, 'replay-bar-390x844.png') });
  await page.tap('#replay-play');
  await barSays(page, playing, 'playing after a tap');
  await page.tap('#replay-play');
  await barSays(page, paused, 'paused after a tap');
  const cdp = await page.context().newCDPSession(page);
  const box = await page.locator('#replay-seek').boundingBox();
  const y = box.y + box.height / 2;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: box.x + box.width * 0.8, y }] });
  for (const f of [0.6, 0.4, 0.2, 0.1])
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: box.x + box.width * f, y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const at = Number(await page.inputValue('#replay-seek'));
  check(at < 5000, `the slider stands at ${at} after a drag to its first tenth`);
  const expected = simAt(args.nested, at);
  await until(page, (s) => s.words === expected.words, `the game at ${at} ms after a drag`);
  check(await openCount(page) === 0, 'a message stays open before its moment');
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// Each seek from wherever the one before left the replay, paused: the game
// and its messages as an uninterrupted replay stands at that moment.
const SeekRows = [
  { name: 'forward, into a message', ms: 8000 },
  { name: 'forward, into two nested messages', ms: 15000 },
  { name: 'backward', ms: 3000 },
  { name: 'to the start', ms: 0 },
  { name: 'to the end', ms: 'end' },
  { name: 'back into a message', ms: 6000 },
  { name: 'past the end', ms: 'past' },
];
test('replay bar: seeks land where an uninterrupted replay stands, then play on to the same end', async () => {
  const page = await open('?seed=2', { viewport: { width: 1280, height: 800 } });
  await started(page);
  await replayNested(page);
  await page.click('#replay-play');
  await barSays(page, paused, 'paused');
  const length = Number(await page.getAttribute('#replay-seek', 'max'));
  const seekMs = [];
  for (const row of SeekRows) {
    const ms = row.ms === 'end' || row.ms === 'past' ? length : row.ms;
    const asked = row.ms === 'past' ? length + 60000 : ms;
    const before = Date.now();
    // The slider as a drag moves it: its value, then its input event.
    await page.evaluate((v) => {
      const slider = document.getElementById('replay-seek');
      slider.value = String(v);
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    }, asked);
    const expected = simAt(args.nested, ms);
    await until(page, (s) => s.words === expected.words, `the game after a seek ${row.name}`);
    seekMs.push(Date.now() - before);
    const boxes = (await openBoxes(page)).map((b) => b.text);
    check(boxes.join('|') === expected.boxes.join('|'), `seek ${row.name}: messages ${boxes.join('|')}, expected ${expected.boxes.join('|')}`);
    if (row.ms === 8000)
      await page.screenshot({ path: path.join(args.out, 'replay-bar-1280x800.png') });
  }
  figures.seekMsNested = seekMs;
  await page.evaluate(() => {
    const slider = document.getElementById('replay-seek');
    slider.value = '15000';
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await until(page, (s) => s.words === simAt(args.nested, 15000).words, 'the game at 15 s');
  await page.selectOption('#replay-speed', '5');
  await page.click('#replay-play');
  await replayEndsAsSimulated(page, args.nested);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('replay bar: taking over after a seek plays live', async () => {
  const page = await open('?seed=2');
  await started(page);
  await replayNested(page);
  await page.click('#replay-play');
  await page.locator('#replay-seek').fill('3000');
  await until(page, (s) => s.words === simAt(args.nested, 3000).words, 'the game at 3 s');
  await page.click('#replay-take-over');
  await page.waitForFunction(() => /replay has ended/.test(document.getElementById('status').textContent));
  check(!await barShown(page), 'the bar stays after the player took over');
  const before = await state(page);
  await page.focus('#game');
  await page.keyboard.press('ArrowLeft');
  await until(page, (s) => s.board[0] !== before.board[0], 'the paddle moved by the player');
  // Recorded as it went: the replay up to 3 s, then the player's game.
  check(!await page.evaluate(() => document.getElementById('save').disabled), 'Save is off once the player took over');
  const [download] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => TambloTest.save())]);
  const saved = path.join(args.out, 'taken-over.recording');
  await download.saveAs(saved);
  const replayed = runSim([saved]);
  check(replayed.status === 0, `the game taken over does not replay in tamblo-sim: ${replayed.stderr}`);
  const nested = fs.readFileSync(args.nested, 'utf8').split('\n');
  const upToThree = nested.slice(0, 2).concat(nested.slice(2).filter((l) => /^\d+ /.test(l) && +l.split(' ')[0] <= 3000));
  check(fs.readFileSync(saved, 'utf8').startsWith(upToThree.join('\n') + '\n'),
    'the saved game does not start with the replay up to 3 s');
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// A one-hour game (the seek benchmark writes it): seeks to moments drawn at
// random, each timed in the page from the seek to its frame on the canvas.
// Measured and printed, not held to a time.
test('replay bar: seeks in a one-hour game, timed in the page', async () => {
  if (!args['seek-bench'] || !fs.existsSync(args['seek-bench'])) {
    console.log('      skipped: no seek benchmark built (the benchmark library is missing)');
    return;
  }
  const hour = path.join(args.out, 'hour.recording');
  const made = spawnSync(args['seek-bench'], [hour], { encoding: 'utf8' });
  check(made.status === 0, `seek_bench: ${made.stderr}`);
  const page = await open('?seed=2');
  await started(page);
  await page.setInputFiles('#replay', hour);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'replaying', null,
    { timeout: 60000 });
  await page.click('#replay-play');
  let moment = 12345;
  for (let i = 0; i < 40; ++i) {
    moment = (moment * 7919 + 104729) % 3600000;
    const before = await page.evaluate(() => TambloTest.seekCosts.length);
    await page.locator('#replay-seek').fill(String(moment - moment % 250));
    await page.waitForFunction((n) => TambloTest.seekCosts.length > n, before);
  }
  const costs = (await page.evaluate(() => TambloTest.seekCosts)).sort((a, b) => a - b);
  figures.hourSeekMs = [costs[Math.floor(costs.length / 2)], costs[costs.length - 1]];
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
  fs.rmSync(hour);
});

// A link to a long game (the seek benchmark's hour) on a phone's CPU (slowed
// four times): the replay draws while the recording is still being expanded
// and checked behind it, the bar says so and how far; the End key, given
// before the check is done, waits for it, says so, and lands where
// tamblo-sim's replay ends. No task keeps the page busy for long meanwhile:
// the bound is generous (the machine may be busy), the longest is printed.
test('a long link: the replay opens at once and is checked behind it; a moment beyond the check waits for it', async () => {
  if (!args['seek-bench'] || !fs.existsSync(args['seek-bench'])) {
    console.log('      skipped: no seek benchmark built (the benchmark library is missing)');
    return;
  }
  const hour = path.join(args.out, 'long-link.recording');
  const made = spawnSync(args['seek-bench'], [hour], { encoding: 'utf8' });
  check(made.status === 0, `seek_bench: ${made.stderr}`);
  const linked = runSim(['--link', hour]);
  check(linked.status === 0, `tamblo-sim --link: ${linked.stderr}`);
  const context = await engine.newContext({ viewport: { width: 800, height: 700 } });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries())
        window.longestTask = Math.max(window.longestTask, entry.duration);
    }).observe({ type: 'longtask', buffered: true });
    window.checkTexts = [];
    document.addEventListener('DOMContentLoaded', () => {
      const words = document.getElementById('replay-check');
      new MutationObserver(() => window.checkTexts.push(words.textContent))
        .observe(words, { childList: true, characterData: true, subtree: true });
    });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(site + '?seed=2' + linked.stdout.trim());
  await page.waitForFunction(() => /^checking the recording, \d+%$/.test(document.getElementById('replay-check').textContent),
    null, { timeout: 60000 });
  check(await barShown(page), 'no replay bar while the link is checked');
  check(await page.evaluate(() => !Number.isNaN(TambloTest.firstFrameMs)), 'no frame while the link is checked');
  await page.focus('#game');
  await page.keyboard.press('End');
  await page.waitForFunction(() => window.checkTexts.some((t) => /^going there once checked, \d+%$/.test(t)), null,
    { timeout: 60000 });
  await page.waitForFunction(() => document.getElementById('replay-check').hidden, null, { timeout: 120000 });
  await barSays(page, paused, 'paused at the end');
  figures.longLinkTaskMs = await page.evaluate(() => window.longestTask);
  check(figures.longLinkTaskMs < 1000, `a task of ${figures.longLinkTaskMs} ms while the link opened`);
  await page.keyboard.press('Space');
  await replayEndsAsSimulated(page, hour);
  check(errors.length === 0, `console: ${errors.join('; ')}`);
  await context.close();
  fs.rmSync(hour);
});

function linkData(link) {
  const at = link.indexOf('#replay=');
  check(at > 0, `no #replay= in ${link}`);
  return link.slice(at + '#replay='.length);
}

function linkFor(compact) {
  return '#replay=' + zlib.deflateRawSync(Buffer.from(compact)).toString('base64url');
}

test('share the game: the link is the saved game\'s compact form, and opens its replay', async () => {
  const page = await open('?seed=7', { permissions: ['clipboard-read', 'clipboard-write'] });
  await started(page);
  await steerTo(page, 200, 100);
  await endAGame(page);  // with a message open, Save and Share end at the same moment
  const [download] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => TambloTest.save())]);
  const saved = path.join(args.out, 'shared.recording');
  await download.saveAs(saved);
  await page.evaluate(() => TambloTest.share());
  await page.waitForFunction(() => /link to this game is copied/.test(document.getElementById('status').textContent));
  const link = await page.evaluate(() => navigator.clipboard.readText());
  check(link.startsWith(site + '?seed=7#replay='), `the link is ${link}`);
  const data = linkData(link);
  check(/^[A-Za-z0-9_-]+$/.test(data), 'the link is not base64url without padding');
  const compact = runSim(['--compact', saved]);
  check(compact.status === 0, `tamblo-sim --compact: ${compact.stderr}`);
  check(zlib.inflateRawSync(Buffer.from(data, 'base64url')).toString() === compact.stdout,
    'the link does not hold what tamblo-sim --compact prints');
  figures.linkChars = link.length;
  const expanded = runSim(['--expand', '-'], compact.stdout);
  check(expanded.status === 0 && expanded.stdout === fs.readFileSync(saved, 'utf8'),
    `the page's game does not expand back to its recording byte for byte: ${expanded.stderr}`);
  check(runSim(['#replay=' + data]).status === 0, 'tamblo-sim does not replay the link');
  const opened = await open('?seed=9' + link.slice(link.indexOf('#')));
  await started(opened);
  await replayEndsAsSimulated(opened, saved);
  check(opened.errors.length === 0, `console: ${opened.errors.join('; ')}`);
  await opened.close();
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// A link that does not hold a game this page plays: one line under the game
// says so, and the game goes on live.
const BadLinkRows = [
  { name: 'cut short', hash: (good) => good.slice(0, good.length - 12) },
  { name: 'one character edited', hash: (good) => good.slice(0, 40) + (good[40] === 'A' ? 'B' : 'A') + good.slice(41) },
  { name: 'a newer version', hash: (_, compact) => linkFor(compact.replace('tamblo-compact 1', 'tamblo-compact 2')) },
  { name: 'a game that diverges', hash: (_, compact) => linkFor(compact.replace(/ e [0-9a-f]{16}\n$/, ' e 0000000000000000\n')) },
  { name: 'not base64', hash: () => '#replay=%%%not*base64!' },
  { name: 'a deflate bomb', hash: () => '#replay=' + zlib.deflateRawSync(Buffer.alloc(17 << 20, 0x30)).toString('base64url') },
];
for (const row of BadLinkRows)
  test(`a bad link: ${row.name}`, async () => {
    const compact = runSim(['--compact', args.nested]).stdout;
    const hash = row.hash(linkFor(compact), compact);
    const page = await open('?seed=3' + hash);
    await started(page);
    await page.waitForFunction(() => document.getElementById('status').textContent !== '', null, { timeout: 20000 });
    const status = await page.textContent('#status');
    check(!status.includes('\n') && status !== 'replaying', `the status line says ${status}`);
    check(!status.includes('/tmp/'), `the status line names the page's own file: ${status}`);
    check(!await barShown(page), 'the replay bar shows for a bad link');
    const before = await state(page);
    await page.focus('#game');
    await page.keyboard.press('ArrowRight');
    await until(page, (s) => s.board[0] !== before.board[0], 'the paddle moved by the player');
    console.log(`      ${row.name}: ${status}`);
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
    await page.close();
  });

// axe-core over the page as it stands, every rule on, best practices too.
const axeSource = fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)),
  'node_modules/axe-core/axe.min.js'), 'utf8');
async function axeViolations(page) {
  if (!await page.evaluate(() => typeof axe === 'object'))
    await page.addScriptTag({ content: axeSource });
  return page.evaluate(async () => {
    const rules = {};
    for (const { ruleId } of axe.getRules())
      rules[ruleId] = { enabled: true };
    const result = await axe.run(document, { rules, resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

for (const [width, height] of [[320, 568], [1280, 800]])
  test(`axe at ${width} x ${height}: no violation live, with a message open, replaying, and with a held box`, async () => {
    const page = await open('?seed=1&replay-speed=4', { viewport: { width, height } });
    await started(page);
    const found = [];
    const audit = async (state) => found.push(...(await axeViolations(page)).map((v) => `${state}: ${v}`));
    await audit('live');
    await endAGame(page);
    await audit('a message open');
    await closeEveryBox(page);
    await drop(page, 'nested-boxes.recording', fs.readFileSync(args.nested, 'utf8'));
    await page.waitForFunction(() => document.getElementById('status').textContent === 'replaying');
    await audit('replaying');
    await page.waitForSelector('dialog[open]', { timeout: 20000 });
    await audit('a held box');
    check(found.length === 0, found.join('\n      '));
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
    await page.close();
  });

// Lighthouse 12 once, as a phone on slow 4G would see the page (its default
// mobile mode) from a plain server: the four scores are printed; accessibility,
// best practices and SEO must be whole.
test('measure: Lighthouse, mobile, from a plain server', async () => {
  const { default: lighthouse } = await import('lighthouse');
  const chromeLauncher = await import('chrome-launcher');
  const plain = await plainServer(args.site);
  const chrome = await chromeLauncher.launch({ chromePath: '/usr/bin/chromium',
    chromeFlags: ['--headless=new', ...chromiumArgs] });
  try {
    const run = await lighthouse(plain.url, { port: chrome.port, output: 'json', logLevel: 'error' });
    const { categories, audits } = run.lhr;
    figures.lighthouse = Object.fromEntries(Object.entries(categories).map(([key, c]) => [key, Math.round(c.score * 100)]));
    // What keeps performance below 100: the metrics and the audits that failed.
    figures.lighthouseBelow = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
      'cumulative-layout-shift', 'speed-index'].map((id) => `${id} ${audits[id].displayValue} (${audits[id].score})`);
    const failing = Object.values(audits).filter((a) => a.score !== null && a.score < 1
      && !['manual', 'notApplicable', 'informative'].includes(a.scoreDisplayMode)).map((a) => a.id);
    figures.lighthouseFailing = failing;
    for (const key of ['accessibility', 'best-practices', 'seo'])
      check(figures.lighthouse[key] === 100, `Lighthouse ${key} ${figures.lighthouse[key]}; failing: ${failing.join(', ')}`);
  } finally {
    await chrome.kill();
    plain.stop();
  }
});

// --- running them -------------------------------------------------------------

let failed = 0, ran = 0;
const started_ = Date.now();
for (const { name, body } of tests) {
  if (args.only && !name.includes(args.only))
    continue;
  ++ran;
  const start = Date.now();
  try {
    await body();
    console.log(`ok    ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (error) {
    ++failed;
    console.log(`FAIL  ${name}: ${error instanceof Failure ? error.message : error.stack}`);
  }
}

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
console.log(`web tests took ${((Date.now() - started_) / 1000).toFixed(1)} s`);
console.log(`web: ${ran - failed} passed, ${failed} failed`);
await engine.close();
server.close();
process.exit(failed ? 1 : 0);
