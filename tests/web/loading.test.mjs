// SPDX-License-Identifier: MIT
// The page loading: its title and icon, its first frame (the Qt window's,
// to the pixel, at every density) and how soon it comes, and a failed load.
import { test } from 'node:test';
import { args, served, engine, figures, check, open, OwnSize, started, plainServer } from './fixture.mjs';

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

// The time to the first frame from a plain server, five fresh loads each:
// on this machine's loopback as it is, and throttled to a phone's slow 4G as
// Lighthouse sets it (1.6 Mbit/s down, 750 kbit/s up, 150 ms a round trip).
// The medians of the document loaded, the first frame, the game's code ready
// and the game's own first frame (the game playing), in ms after the
// navigation.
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
// while after they end.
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
    served.hidden = new Set([missing]);
    const page = await open();
    try {
      await page.waitForSelector('#failure', { timeout: 10000 });
      const text = await page.textContent('#failure');
      check(/could not start/.test(text), `without ${missing} the page says: ${text}`);
      check(await page.locator('#game').count() === 0, `without ${missing} the canvas stays`);
    } finally {
      served.hidden = new Set();
      await page.close();
    }
  }
});
