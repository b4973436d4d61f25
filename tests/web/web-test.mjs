// SPDX-License-Identifier: MIT
// The web page played in headless Chromium: what the page shows, how it
// plays, and that it plays the same game as the simulator and the Qt window.
//
//   node web-test.mjs --site DIR --sim TAMBLO_SIM --qt-frame PNG --golden RECORDING --out DIR [--only NAME]
//
// Prints one line per test and the page's measured figures; exits 1 when a
// test failed.
import { chromium } from 'playwright-core';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const args = {};
for (let i = 2; i < process.argv.length; i += 2)
  args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const needed of ['site', 'sim', 'qt-frame', 'golden', 'out'])
  if (!args[needed]) {
    console.error(`web-test.mjs: --${needed} is missing`);
    process.exit(2);
  }
fs.mkdirSync(args.out, { recursive: true });

// --- the page's server, and the browser ---------------------------------------

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.ico': 'image/x-icon' };
// Besides the site: the Qt window's first frame, for the page to compare with.
const extra = { '/qt-frame.png': args['qt-frame'] };
let hidden = new Set();  // files the server pretends not to have
const server = http.createServer((request, response) => {
  let name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  if (name.endsWith('/'))
    name += 'index.html';
  const file = extra[name] || path.join(args.site, path.normalize(name));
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

async function started(page) {
  await page.waitForFunction(() => window.TambloPage && TambloPage.state !== '', null, { timeout: 10000 });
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
  const [words, ms] = await page.evaluate(() => [TambloPage.state, TambloPage.stateMs]);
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

async function canvasAt(page, x, y) {
  const box = await page.locator('#game').boundingBox();
  return [box.x + x, box.y + y];
}

async function moveTo(page, x, y) {
  const [px, py] = await canvasAt(page, x, y);
  await page.mouse.move(px, py);
}

async function openBoxes(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('dialog[open]'),
    (d) => ({ text: d.querySelector('p').textContent, modal: d.matches(':modal'), caption: d.querySelector('.caption').textContent })));
}

function runSim(simArgs, input) {
  return spawnSync(args.sim, simArgs, { input, encoding: 'utf8', maxBuffer: 1 << 28 });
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
  check(await page.title() === 'Vexmar Tamblo', `title ${await page.title()}`);
  const icon = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=icon]').href)).status);
  check(icon === 200, `the icon answers ${icon}`);
  const box = await page.locator('#game').boundingBox();
  check(box.width === 370 && box.height === 392, `canvas of ${box.width} x ${box.height} CSS pixels`);
  check(Math.abs(box.x + box.width / 2 - 400) <= 1, `canvas not centred: left ${box.x}`);
  await page.waitForTimeout(3500);  // long enough for a preload left unused to be reported
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  check(page.warnings.length === 0, `console warnings: ${page.warnings.join('; ')}`);
  await page.close();
  // The time to the first frame, in a fresh page each time: the median of three.
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const again = await open();
    await again.waitForFunction(() => !Number.isNaN(TambloPage.firstFrameMs));
    times.push(await again.evaluate(() => [TambloPage.runtimeReadyMs, TambloPage.firstPaintMs, TambloPage.firstFrameMs,
      performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd]));
    await again.close();
  }
  times.sort((a, b) => a[2] - b[2]);
  [figures.runtimeReadyMs, figures.firstPaintMs, figures.firstFrameMs, figures.documentMs] = times[1];
});

test('the first frame is the Qt window\'s, pixel for pixel', async () => {
  const page = await open('?keep-first-frame');
  await page.waitForFunction(() => TambloPage.firstFrame !== null);
  const result = await compareWithQt(page, 'TambloPage.firstFrame', 1);
  check(result.size[0] === 370 && result.size[1] === 392, `the Qt frame is ${result.size}`);
  check(result.differing === 0, `${result.differing} pixels differ: ${result.first.join('; ')}`);
  await page.close();
});

test('at twice the pixel density: the same layout, every picture sharp', async () => {
  const page = await open('?keep-first-frame', { deviceScaleFactor: 2 });
  await page.waitForFunction(() => TambloPage.firstFrame !== null);
  const size = await page.evaluate(() => [TambloPage.firstFrame.width, TambloPage.firstFrame.height]);
  check(size[0] === 740 && size[1] === 784, `backing store ${size}`);
  const box = await page.locator('#game').boundingBox();
  check(box.width === 370 && box.height === 392, `canvas of ${box.width} x ${box.height} CSS pixels`);
  const result = await compareWithQt(page, 'TambloPage.firstFrame', 2);
  check(result.differing === 0, `${result.differing} device pixels differ: ${result.first.join('; ')}`);
  await page.close();
});

test('a failed load says so on the page', async () => {
  for (const missing of ['tamblo.wasm', 'skull.png']) {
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
  await page.evaluate(() => document.querySelector('dialog[open] button').blur());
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
      kind === 'live' ? page.click('#save') : page.evaluate(() => TambloPage.save()),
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
  const sim = runSim([args.golden]);
  check(sim.status === 0, `tamblo-sim: exit ${sim.status}: ${sim.stderr}`);
  const endWords = fs.readFileSync(args.golden, 'utf8').trim().split('\n').pop().split(' ').slice(2).join(' ');
  const simLines = sim.stdout.trim().split('\n');
  const simLast = simLines[simLines.length - 1].split(' ').slice(2).join(' ');
  check(simLast === endWords, `tamblo-sim ends at ${simLast}`);
  const page = await open('?replay-speed=10');
  await started(page);
  await page.setInputFiles('#replay', args.golden);
  await page.waitForFunction(() => TambloPage.replayEnd !== '', null, { timeout: 20000 });
  const replayEnd = await page.evaluate(() => TambloPage.replayEnd);
  check(replayEnd === simLast, `the page ends at ${replayEnd}, tamblo-sim at ${simLast}`);
  // Then live: the player has the game.
  await page.focus('#game');
  await page.keyboard.press('ArrowLeft');
  await until(page, (s) => s.board[0] === parse(simLast).board[0] - 10, 'the paddle moved after the replay');
  // Dropped on the page, the recording replays again from its start.
  const dropped = await page.evaluateHandle((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], 'win-played.recording'));
    return transfer;
  }, fs.readFileSync(args.golden, 'utf8'));
  await page.evaluate(() => { TambloPage.replayEnd = ''; });
  await page.dispatchEvent('#game', 'drop', { dataTransfer: dropped });
  await page.waitForFunction(() => TambloPage.replayEnd !== '', null, { timeout: 20000 });
  check(await page.evaluate(() => TambloPage.replayEnd) === simLast, 'the dropped recording ended elsewhere');
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('touch: a drag moves the paddle, a tap launches', async () => {
  const page = await open('?seed=3', { hasTouch: true, isMobile: true, viewport: { width: 420, height: 600 } });
  await started(page);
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
  await page.evaluate(() => TambloPage.skipAhead(3 * 3600000));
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
    const [file, held, wasm] = await page.evaluate(() => {
      const node = Module.FS.lookupPath('/tmp/game.recording').node;
      return [node.usedBytes, node.contents.length, Module.HEAP8.buffer.byteLength];
    });
    return { file, held, wasm, js: usedSize };
  };
  const status = () => page.evaluate(() => document.getElementById('status').textContent);
  const started_ = Date.now();
  let days = 0;
  while (!/limit/.test(await status())) {
    check(++days <= 3, `the recording has not stopped after ${days - 1} days: ${JSON.stringify(await memory())}`);
    await page.evaluate((ms) => TambloPage.skipAhead(ms), Day);
    await until(page, (s) => s.ms >= days * Day, `day ${days} caught up`, 600000);
  }
  figures.recordingLimit = `stopped within ${days} day(s) of play, caught up in ${((Date.now() - started_) / 1000).toFixed(0)} s`;
  check(await status() === 'the recording has stopped at its limit of 64 MiB: Save gives the game up to there',
    `the status line says ${await status()}`);
  const atLimit = await memory();
  check(atLimit.file >= Limit && atLimit.file < Limit + 4096, `the recording holds ${atLimit.file} bytes`);

  await page.evaluate((ms) => TambloPage.skipAhead(ms), 2 * Day);
  await until(page, (s) => s.ms >= (days + 2) * Day, 'two days more caught up', 600000);
  const later = await memory();
  check(later.file === atLimit.file && later.held === atLimit.held && later.wasm === atLimit.wasm,
    `after two days more: ${JSON.stringify(later)}, at the limit ${JSON.stringify(atLimit)}`);
  check(later.js < atLimit.js + 4 * 1024 * 1024, `the page's script heap grew from ${atLimit.js} to ${later.js} bytes`);

  // The boxes left open keep the button out of reach: the page's own save.
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 120000 }),
    page.evaluate(() => TambloPage.save())]);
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

// The game's clock jumps a minute ahead, five times: the loop catches up in
// slices of the page's time, and times each slice.
test('measure: the cost of one tick while catching up', async () => {
  const page = await open('?seed=3');
  await started(page);
  await page.keyboard.press('Enter');
  for (let i = 0; i < 5; ++i) {
    const before = await page.evaluate(() => TambloPage.tickCosts.length);
    await page.evaluate(() => TambloPage.skipAhead(60000));
    await page.waitForFunction((n) => TambloPage.tickCosts.length > n, before);
    await page.waitForTimeout(300);
  }
  const costs = (await page.evaluate(() => TambloPage.tickCosts)).map(([us]) => us).sort((a, b) => a - b);
  const ticks = (await page.evaluate(() => TambloPage.tickCosts)).reduce((sum, [, n]) => sum + n, 0);
  figures.tickCostUs = costs[Math.floor(costs.length / 2)];
  figures.tickCostSamples = `${costs.length} catch-ups, ${ticks} ticks`;
  await page.close();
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

// The page's transfer, each file gzip-compressed as a server would send it.
let transfer = 0;
for (const file of fs.readdirSync(args.site))
  transfer += zlib.gzipSync(fs.readFileSync(path.join(args.site, file)), { level: 9 }).length;
figures.transferKB = (transfer / 1024).toFixed(1);

console.log(`figures: page transfer ${figures.transferKB} kB gzip; first frame ${figures.firstFrameMs?.toFixed(0)} ms `
  + `after navigation (document loaded at ${figures.documentMs?.toFixed(0)} ms, code ready at ${figures.runtimeReadyMs?.toFixed(0)} ms, drawn at ${figures.firstPaintMs?.toFixed(0)} ms); one tick ${figures.tickCostUs?.toFixed(1)} us (median of ${figures.tickCostSamples}); `
  + `saved recording ${figures.savedLines} lines; recording limit ${figures.recordingLimit}`);
console.log(`web tests took ${((Date.now() - started_) / 1000).toFixed(1)} s`);
console.log(`web: ${ran - failed} passed, ${failed} failed`);
await engine.close();
server.close();
process.exit(failed ? 1 : 0);
