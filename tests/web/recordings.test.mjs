// SPDX-License-Identifier: MIT
// Recordings in the page: a game saved in the page replays in tamblo-sim;
// a recording replayed in the page ends where tamblo-sim ends it; boxes a
// replay holds; files refused, and a refused recording leaving the game
// being played as it was; and the recording's limit after days.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';
import { args, figures, check, open, started, parse, state, until, settles, moveTo, steerTo, runSim, simEnd, drop,
  noteErrorBoxes, replayEndsAsSimulated, noErrorBoxes, openCount, barShown } from './fixture.mjs';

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
    await settles(() => innermost.locator('button', { hasText: 'OK' }).isDisabled(), (disabled) => disabled,
      'the OK of a held box disabled');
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
      // The boxes are handed over apart from the status line.
      const handed = () => page.evaluate(() => Array.from(document.querySelectorAll('dialog[open]'),
        (d) => d.matches(':modal') && !d.querySelector('.buttons button').disabled));
      await settles(handed, (boxes) => boxes.length === row.depth && boxes.every((b) => b), 'the boxes handed to the player');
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
  const made = await settles(() => state(page),
    (s) => s.board.join() === '8,362' && s.ball.join() === '180,200' && s.bar[0] === 201, 'the game as it was made');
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
    check(status === 'The file not.recording cannot be replayed: it is not a Tamblo recording.',
      `the status line says "${status}"`);
    check(page.warnings.some((line) => line.startsWith("Tamblo: 'not.recording': line 1: ")),
      `the reader's own line is not in the console: ${page.warnings.join('; ')}`);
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

// With the ball in flight the player gives the page a recording that it
// refuses: the status line names it and says why, and the game goes on
// where it stood, its time, its ball and its recording untouched: Save gives
// the whole game, the launch before the refusal included, and it replays.
const RefusedWhilePlayingRows = [
  { name: 'an empty file dropped', says: /^The file empty\.recording cannot be replayed: it is not a Tamblo recording\.$/,
    give: (page) => drop(page, 'empty.recording', '') },
  { name: 'an empty file chosen', says: /^The file chosen\.recording cannot be replayed: it is not a Tamblo recording\.$/,
    give: (page) => page.setInputFiles('#replay', { name: 'chosen.recording', mimeType: 'text/plain', buffer: Buffer.alloc(0) }) },
  { name: 'a link whose game diverges', says: /^This link cannot be replayed: this Tamblo plays its game another way: /,
    give: (page) => {
      const compact = runSim(['--compact', args.nested]).stdout;
      const diverging = compact.replace(/ e [0-9a-f]{16}\n$/, ' e 0000000000000000\n');
      const hash = '#replay=' + zlib.deflateRawSync(Buffer.from(diverging)).toString('base64url');
      return page.evaluate((hash) => { location.hash = hash; }, hash);
    } },
];
RefusedWhilePlayingRows.forEach((row, n) =>
  test(`${row.name} with the ball in flight: refused, and the game goes on as it was`, async () => {
    const page = await open('?seed=3');
    await started(page);
    await noteErrorBoxes(page);
    await page.focus('#game');
    await page.keyboard.press('Enter');
    const before = await until(page, (s) => s.timers[0] === '1' && s.ms >= 1000, 'the ball in flight for a second');
    await row.give(page);
    await page.waitForFunction(() => document.getElementById('status').textContent !== '', null, { timeout: 20000 });
    const status = await page.textContent('#status');
    check(row.says.test(status) && !status.includes('\n'), `the status line says ${status}`);
    const after = await state(page);
    check(after.ms >= before.ms, `the game went back from ${before.ms} ms to ${after.ms} ms: ${after.words}`);
    check(!await barShown(page), 'the replay bar shows for a refused recording');
    const [download] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => TambloTest.save())]);
    const saved = path.join(args.out, `refused-while-playing-${n}.recording`);
    await download.saveAs(saved);
    const lines = fs.readFileSync(saved, 'utf8').trim().split('\n');
    check(lines.some((line) => / FormKeyDown 13 /.test(line)), 'the saved game lost its launch');
    const endMs = Number(lines[lines.length - 1].split(' ')[0]);
    check(endMs >= before.ms, `the saved game ends at ${endMs} ms, before the ${before.ms} ms played before the refusal`);
    const run = runSim([saved]);
    check(run.status === 0, `tamblo-sim ${saved}: exit ${run.status}: ${run.stderr.trim()}`);
    fs.rmSync(saved);
    await noErrorBoxes(page);
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
    await page.close();
  }));
// What the player does just after giving a recording waits until the game
// has checked it: refused, the key reaches the game being played.
test('a key pressed just after a refused recording reaches the game', async () => {
  const page = await open('?seed=3');
  await started(page);
  const before = await state(page);
  await page.evaluate(() => {
    TambloFiles.replayBytes(new Uint8Array(0), 'quick.recording');
    TambloInput.push(TambloDefinition.input.KeyDown, 39);  // the right arrow, in the same turn of the page
  });
  await until(page, (s) => s.board[0] === before.board[0] + 10, 'the paddle moved by the key after the refused recording');
  const status = await page.textContent('#status');
  check(/^The file quick\.recording cannot be replayed: /.test(status), `the status line says ${status}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});
// The first recording is still replaying when the second arrives. The page
// is late just as the second is given (its clock jumps 2 s), so the first
// replay reads on, catching up, before the game hears of the second.
test('a second recording dropped halfway through a first: the page ends where tamblo-sim ends for the second', async () => {
  const page = await open('?replay-speed=4');
  await started(page);
  await noteErrorBoxes(page);
  await drop(page, 'win-played.recording', fs.readFileSync(args.golden, 'utf8'));
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Replaying the game.');
  await page.waitForTimeout(3200);  // about half of its 26 s, at four times the pace
  check(await page.evaluate(() => TambloTest.replayEnd) === '', 'the first recording ended before the drop');
  await page.evaluate(() => {
    const push = TambloInput.push;
    TambloInput.push = (kind, ...rest) => {
      if (kind === TambloDefinition.input.Replay)
        TambloTest.skipAhead(2000);  // as the recording itself lands
      push(kind, ...rest);
    };
  });
  await drop(page, 'nested-boxes.recording', fs.readFileSync(args.nested, 'utf8'));
  await replayEndsAsSimulated(page, args.nested);
  await noErrorBoxes(page);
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
      [...TambloTest.recordingBytes, Module.HEAP8.buffer.byteLength]);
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
  check(await status() === 'The recording has stopped at its limit of 64 MiB: Save gives the game up to there.',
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
