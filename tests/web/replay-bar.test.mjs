// SPDX-License-Identifier: MIT
// The replay's bar: play, pause and speed, seeks, taking over; seeks timed
// in an hour's game; and a long link's replay, checked behind it.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { args, figures, Failure, check, open, started, state, until, settles, openBoxes, runSim,
  replayEndsAsSimulated, openCount, barShown } from './fixture.mjs';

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
  const howToPlay = await page.textContent('#how .desk');
  await replayNested(page);
  check(await page.textContent('#how .desk') === await page.evaluate(() => TambloDefinition.words.replayKeys),
    `during a replay the line on how to play says ${await page.textContent('#how .desk')}`);
  await settles(() => page.evaluate(() => [document.getElementById('replay-time').textContent,
    document.getElementById('replay-seek').getAttribute('aria-valuetext')]),
  ([time, spoken]) => time.includes(' / 0:19') && spoken === time, 'the bar\'s time and the slider\'s words');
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
  check(await page.textContent('#how .desk') === howToPlay, `after the replay the line on how to play says ${await page.textContent('#how .desk')}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('replay bar: Space pauses from a held message, and a finger taps play and drags the slider', async () => {
  const page = await open('?seed=2', { hasTouch: true, isMobile: true, viewport: { width: 390, height: 844 } });
  await started(page);
  await replayNested(page);
  await page.waitForSelector('dialog[open]', { timeout: 20000 });
  await barSays(page, () => document.getElementById('replay-time').textContent.endsWith(', Esc takes over'),
    'the bar saying how to take over from a held message');
  check(await page.textContent('dialog[open] p') === 'Game Over', 'the message keeps its own text');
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
  await settles(() => openCount(page), (n) => n === 0, 'the messages closed before their moment');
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
    const boxes = (await settles(() => openBoxes(page), (open) => open.map((b) => b.text).join('|') === expected.boxes.join('|'),
      `the messages after a seek ${row.name}`)).map((b) => b.text);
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
  await settles(() => barShown(page), (shown) => !shown, 'the bar hidden after the player took over');
  check(!await barShown(page), 'the bar stays after the player took over');
  const before = await state(page);
  await page.focus('#game');
  await page.keyboard.press('ArrowLeft');
  await until(page, (s) => s.board[0] !== before.board[0], 'the paddle moved by the player');
  // Recorded as it went: the replay up to 3 s, then the player's game.
  await settles(() => page.evaluate(() => document.getElementById('save').disabled), (disabled) => !disabled,
    'Save on once the player took over');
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
test('replay bar: seeks in a one-hour game, timed in the page', async (t) => {
  if (!args['seek-bench'] || !fs.existsSync(args['seek-bench'])) {
    t.skip('no seek benchmark built (the benchmark library is missing)');
    return;
  }
  const hour = path.join(args.out, 'hour.recording');
  const made = spawnSync(args['seek-bench'], [hour], { encoding: 'utf8' });
  check(made.status === 0, `seek_bench: ${made.stderr}`);
  const page = await open('?seed=2');
  await started(page);
  await page.setInputFiles('#replay', hour);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Replaying the game.', null,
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
test('a long link: the replay opens at once and is checked behind it; a moment beyond the check waits for it', async (t) => {
  if (!args['seek-bench'] || !fs.existsSync(args['seek-bench'])) {
    t.skip('no seek benchmark built (the benchmark library is missing)');
    return;
  }
  const hour = path.join(args.out, 'long-link.recording');
  const made = spawnSync(args['seek-bench'], [hour], { encoding: 'utf8' });
  check(made.status === 0, `seek_bench: ${made.stderr}`);
  const linked = runSim(['--link', hour]);
  check(linked.status === 0, `tamblo-sim --link: ${linked.stderr}`);
  const page = await open('?seed=2' + linked.stdout.trim(), {}, async (unloaded) => {
    await unloaded.addInitScript(() => {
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
    const cdp = await unloaded.context().newCDPSession(unloaded);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  });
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
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
  fs.rmSync(hour);
});

// A recording chosen through its button: the game has the keys then, so
// Space pauses the replay (it does not open the chooser again) and Esc
// takes the game over.
test('replay bar: after a recording is chosen, Space pauses and Esc takes over', async () => {
  const page = await open('?seed=2');
  await started(page);
  let choosers = 0;
  page.on('filechooser', () => { ++choosers; });
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#replay-button')]);
  await chooser.setFiles(args.nested);
  await page.waitForFunction(() => !document.getElementById('replay-bar').hidden, null, { timeout: 20000 });
  await settles(() => page.evaluate(() => document.activeElement.id), (id) => id === 'game', 'the game focused');
  await page.keyboard.press('Space');
  await barSays(page, paused, 'paused by Space');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => /replay has ended/.test(document.getElementById('status').textContent));
  check(choosers === 1, `the chooser opened ${choosers} times`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

// Once the player has touched a control of the bar, the replay's keys still
// steer it from there, but for the keys the control needs itself: the
// slider's arrows move the slider by its step (a tick's step would be the
// replay's), the list's Down chooses the next speed (the replay's Down goes
// slower). Space pauses, + speeds up and Esc takes over from each. At a
// quarter of the recorded pace, from near the start: no message opens (it
// would take the focus) while the keys are tried.
const TouchedRows = [
  { name: 'Pause', touch: (page) => page.click('#replay-play'), pausedAfter: true },
  { name: 'the slider', touch: (page) => page.click('#replay-seek', { position: { x: 2, y: 22 } }), pausedAfter: false,
    own: { key: 'ArrowRight', read: () => document.getElementById('replay-seek').value, change: (before) => String(Number(before) + 250) } },
  { name: 'the speed', touch: async (page) => { await page.selectOption('#replay-speed', '1'); await page.focus('#replay-speed'); },
    pausedAfter: false, own: { key: 'ArrowDown', read: () => document.getElementById('replay-speed').value, change: () => '2' } },
];
for (const row of TouchedRows)
  test(`replay bar: after a touch of ${row.name}, the replay's keys work there, but for the control's own`, async () => {
    const page = await open('?seed=2');
    await started(page);
    await replayNested(page);
    await page.selectOption('#replay-speed', '0');
    await barSays(page, () => document.getElementById('replay-speed').value === '0', 'the slowest speed');
    await page.evaluate(() => document.activeElement.blur());
    await row.touch(page);
    await barSays(page, row.pausedAfter ? paused : playing, `${row.pausedAfter ? 'paused' : 'playing'} after the touch`);
    check(await page.evaluate(() => document.activeElement.closest('#replay-bar') !== null), 'the touch left the focus off the bar');
    await page.keyboard.press('Space');
    await barSays(page, row.pausedAfter ? playing : paused, 'Space from the control');
    if (!row.pausedAfter)
      await page.keyboard.press('Space');
    await barSays(page, playing, 'playing again');
    if (row.own) {
      if (row.own.key === 'ArrowRight') {
        await page.keyboard.press('Space');
        await barSays(page, paused, 'paused to move the slider');
      }
      const before = await page.evaluate(row.own.read);
      await page.keyboard.press(row.own.key);
      const want = row.own.change(before);
      await settles(() => page.evaluate(row.own.read), (now) => now === want, `${row.own.key} on ${row.name} to ${want}`);
    }
    const speed = Number(await page.inputValue('#replay-speed'));
    await page.keyboard.press('+');
    await barSays(page, new Function(`return document.getElementById('replay-speed').value === '${speed + 1}'`), '+ one speed faster');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => /replay has ended/.test(document.getElementById('status').textContent));
    await settles(() => page.evaluate(() => document.activeElement.id), (id) => id === 'game', 'the game focused once the bar went');
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
    await page.close();
  });
