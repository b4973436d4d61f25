// SPDX-License-Identifier: MIT
// The page on phones, a tablet and a laptop, in a narrow window, and zoomed.

import path from 'node:path';
import { test } from 'node:test';
import { args, check, open, started, until, canvasAt, moveTo, dragAFinger } from './fixture.mjs';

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
        controls: Array.from(document.querySelectorAll('main button, main input, main select'), (c) => [c.id, shown(c), box(c)]),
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

// The page as a player sees it, live, with the replay's bar, and with a long
// status line (a seed refused): nothing beyond the screen, every control in
// view, and the game the same size in all three; as wide as the screen lets
// it be, or as tall where the screen is short.
const SteadyRows = [
  { width: 320, height: 568, touch: true, across: true },
  { width: 375, height: 667, touch: true, across: true },
  { width: 412, height: 915, touch: true, across: true },
  { width: 360, height: 560, touch: true, across: false },  // a phone's browser with its bars shown
  { width: 667, height: 375, touch: true, across: false },
  { width: 1280, height: 800, touch: false, across: false },
];
async function layout(page) {
  return page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
    const stage = document.getElementById('stage');
    const style = getComputedStyle(stage);
    const room = box(stage);
    room.width -= parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    room.height -= parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
    const out = Array.from(document.querySelectorAll('main button, main input, main select')).filter(shown).map((c) => [c.id, box(c)])
      .filter(([, b]) => b.left < 0 || b.top < 0 || b.right > innerWidth || b.bottom > innerHeight).map(([id]) => id);
    return { canvas: box(document.getElementById('game')), room, out, status: document.getElementById('status').textContent,
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight, innerWidth, innerHeight] };
  });
}
for (const { width, height, touch, across } of SteadyRows)
  test(`a ${width} x ${height} ${touch ? 'touch screen' : 'desktop window'}: the game keeps its size with the replay's bar `
    + 'and a long status line, and all fits on the screen', async () => {
    const options = { ...(touch ? { hasTouch: true, isMobile: true } : {}), viewport: { width, height } };
    const page = await open('?seed=2', options);
    await started(page);
    const live = await layout(page);
    await page.setInputFiles('#replay', args.nested);
    await page.waitForFunction(() => !document.getElementById('replay-bar').hidden, null, { timeout: 20000 });
    await page.screenshot({ path: path.join(args.out, `replay-${width}x${height}.png`) });
    const replaying = await layout(page);
    await page.close();
    const refused = await open('?seed=' + '9'.repeat(120), options);
    await started(refused);
    const long = await layout(refused);
    check(long.status.length > 80, `the status line says ${long.status}`);
    await refused.close();
    for (const [name, seen] of [['live', live], ['replaying', replaying], ['with a long status', long]]) {
      const [scrollWidth, scrollHeight, innerWidth, innerHeight] = seen.scroll;
      check(scrollWidth <= innerWidth && scrollHeight <= innerHeight, `${name}: the page is ${scrollWidth} x ${scrollHeight} in ${innerWidth} x ${innerHeight}`);
      check(seen.out.length === 0, `${name}: out of view: ${seen.out.join(', ')}`);
      check(seen.canvas.width === live.canvas.width && seen.canvas.height === live.canvas.height,
        `${name}: the game is ${seen.canvas.width} x ${seen.canvas.height}, live ${live.canvas.width} x ${live.canvas.height}`);
    }
    const fills = across ? live.canvas.width === live.room.width : live.canvas.height === live.room.height;
    check(fills, `a canvas of ${live.canvas.width} x ${live.canvas.height} in a room of ${live.room.width} x ${live.room.height}`);
    if (across)
      check(live.room.width === width - 24, `the game's room is ${live.room.width} wide`);
  });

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

// Phones and zoomed desktops at device-pixel ratios that are no whole
// number, where the canvas's last device column or row holds only part of a
// game's pixel: after real play (the paddle to the right edge and back, the
// ball in flight, the skull about), the canvas the frames' partial redraws
// left is the last frame drawn whole on a cleared canvas, to the pixel; and
// the canvas's size is the core's rounding of the game's, within its
// tolerance (at 1.1, 370 x 1.1 is 407 device pixels, not 408).
const RatioRows = [
  { width: 412, height: 915, ratio: 2.625 },
  { width: 375, height: 667, ratio: 2 },
  { width: 375, height: 667, ratio: 3 },
  { width: 370 + 24, height: 1000, ratio: 1.1, size: [407, 432] },
  { width: 370 + 24, height: 1000, ratio: 1.25, size: [463, 490] },
  { width: 370 + 24, height: 1000, ratio: 1.75, size: [648, 686] },
];
for (const { width, height, ratio, size } of RatioRows)
  test(`at ${ratio} device pixels a CSS pixel, ${width} wide: partial redraws leave what a full redraw draws`, async () => {
    const page = await open('?seed=5', { viewport: { width, height }, deviceScaleFactor: ratio });
    await started(page);
    if (size) {
      const backing = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
      check(backing.join() === size.join(), `the canvas holds ${backing.join(' x ')} device pixels`);
    }
    await page.focus('#game');
    await page.keyboard.press('Enter');
    const launched = await until(page, (s) => s.timers[0] === '1', 'the ball launched');
    for (const x of [330, 150, 330, 20, 330]) {
      await moveTo(page, x, 200);
      await until(page, (s) => s.board[0] === Math.min(x, 265), `the paddle at ${x}`);
    }
    await until(page, (s) => s.ms >= launched.ms + 2000, 'two seconds of play');
    const differing = await page.evaluate(() => {
      const canvas = document.getElementById('game');
      const read = () => {
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        const context = copy.getContext('2d');
        context.drawImage(canvas, 0, 0);
        return context.getImageData(0, 0, copy.width, copy.height).data;
      };
      const partial = read();
      TambloTest.redrawWhole();
      const whole = read();
      const found = [];
      for (let i = 0; i < whole.length; i += 4)
        if (whole[i] !== partial[i] || whole[i + 1] !== partial[i + 1] || whole[i + 2] !== partial[i + 2])
          found.push(`(${(i / 4) % canvas.width}, ${Math.floor(i / 4 / canvas.width)})`);
      return [found.length, found.slice(0, 8).join(' '), canvas.width, canvas.height];
    });
    check(differing[0] === 0, `${differing[0]} of ${differing[2]} x ${differing[3]} device pixels differ from a full redraw: ${differing[1]}`);
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
    await page.close();
  });
