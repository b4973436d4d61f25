// SPDX-License-Identifier: MIT
// Playing in the page: the mouse, the keys and a finger steer and launch;
// the boxes of a game over; the clock caught up after a late wake or hours
// away, and the cost of a tick; a seed the page refuses.
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { args, figures, check, open, started, state, until, settles, canvasAt, moveTo, dragAFinger, openBoxes,
  simStateAfter } from './fixture.mjs';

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
  const after = await settles(() => state(page), (s) => s.ms >= 2500, 'the page to catch up after the block');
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
  const count = await settles(() => page.locator('dialog[open]').count(), (n) => n === 100, 'the limit of 100 boxes');
  check(count === 100, `${count} boxes after three hours, expected the limit of 100`);
  const later = await until(page, (s) => s.ms > hours.ms + 200, 'the game going on');
  // The innermost closes with Enter (another flame may land meanwhile).
  await page.evaluate(() => { const all = document.querySelectorAll('dialog[open]'); all[all.length - 1].id = 'innermost'; });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('innermost'));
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
    const refused = 'The seed in the address is not a whole number from 0 to 4294967295, so the clock seeds the game.';
    const status = await settles(() => page.textContent('#status'), (text) => text === refused, `?seed=${typed} refused`);
    check(status === refused,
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
