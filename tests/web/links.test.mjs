// SPDX-License-Identifier: MIT
// Sharing a game as a link, and the links the page refuses.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { test } from 'node:test';
import { args, site, figures, check, open, started, state, until, steerTo, runSim, replayEndsAsSimulated, endAGame,
  barShown, drop, noteErrorBoxes, noErrorBoxes } from './fixture.mjs';

function linkData(link) {
  const at = link.indexOf('#replay=');
  check(at > 0, `no #replay= in ${link}`);
  return link.slice(at + '#replay='.length);
}

function linkFor(compact) {
  return '#replay=' + zlib.deflateRawSync(Buffer.from(compact)).toString('base64url');
}

// The link carries the game alone: not the page's own options (its query)
// nor a fragment it was opened at.
test('share the game: the link is the saved game\'s compact form, and opens its replay', async () => {
  const page = await open('?seed=7#here', { permissions: ['clipboard-read', 'clipboard-write'] });
  await started(page);
  await steerTo(page, 200, 100);
  await endAGame(page);  // with a message open, Save and Share end at the same moment
  const [download] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => TambloTest.save())]);
  const saved = path.join(args.out, 'shared.recording');
  await download.saveAs(saved);
  await page.evaluate(() => TambloTest.share());
  await page.waitForFunction(() => /link to this game is copied/.test(document.getElementById('status').textContent));
  const link = await page.evaluate(() => navigator.clipboard.readText());
  check(link.startsWith(site + '#replay='), `the link is ${link}`);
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
// Each is said in the same style, in plain words ("said"); what the game's
// reader found ("logged") goes to the console.
const Damaged = 'This link cannot be replayed: it is damaged or cut short.';
const BadLinkRows = [
  { name: 'cut short', hash: (good) => good.slice(0, good.length - 12), said: Damaged },
  { name: 'one character edited', hash: (good) => good.slice(0, 40) + (good[40] === 'A' ? 'B' : 'A') + good.slice(41),
    said: Damaged },
  { name: 'a newer version', hash: (_, compact) => linkFor(compact.replace('tamblo-compact 2', 'tamblo-compact 3')),
    said: 'This link cannot be replayed: it comes from another version of Tamblo.',
    logged: "Tamblo: the link: line 1: unknown compact recording version '3'" },
  { name: 'a game that diverges', hash: (_, compact) => linkFor(compact.replace(/ e [0-9a-f]{16}\n$/, ' e 0000000000000000\n')),
    said: 'This link cannot be replayed: this Tamblo plays its game another way: it may come from another version of '
      + 'Tamblo, or have been edited.',
    logged: /^Tamblo: the link: line \d+: replay diverged: / },
  { name: 'not base64', hash: () => '#replay=%%%not*base64!', said: Damaged },
  { name: 'a whole recording, not its compact form', hash: () => linkFor(fs.readFileSync(args.nested, 'utf8')),
    said: Damaged },
  { name: 'a deflate bomb', hash: () => '#replay=' + zlib.deflateRawSync(Buffer.alloc(17 << 20, 0x30)).toString('base64url'),
    said: 'This link cannot be replayed: the game in it is too long.' },
];
for (const row of BadLinkRows)
  test(`a bad link: ${row.name}`, async () => {
    const compact = runSim(['--compact', args.nested]).stdout;
    const hash = row.hash(linkFor(compact), compact);
    const page = await open('?seed=3' + hash);
    await started(page);
    await page.waitForFunction(() => document.getElementById('status').textContent !== '', null, { timeout: 20000 });
    const status = await page.textContent('#status');
    check(status === row.said, `the status line says ${status}`);
    if (row.logged)
      check(page.warnings.some((line) => (row.logged instanceof RegExp ? row.logged.test(line) : line.startsWith(row.logged))), `the console has ${page.warnings.join('; ')}`);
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

// A file may hold a recording, a compact recording or a link, whatever its
// name, and its text as editors and shells save it (a UTF-8 mark from
// Notepad, UTF-16 from PowerShell's '>'), as tamblo and tamblo-sim read it.
const utf16 = (text, little) => {
  const units = Buffer.from('\ufeff' + text, 'utf16le');
  return little ? units : units.swap16();
};
const SavedFileRows = [
  { name: 'a recording with a UTF-8 mark', file: 'game.recording', bytes: (whole) => Buffer.from('\ufeff' + whole) },
  { name: 'a compact recording with a UTF-8 mark', file: 'game.txt', bytes: (_, compact) => Buffer.from('\ufeff' + compact) },
  { name: 'a link in a .txt file', file: 'link.txt', bytes: (_, __, link) => Buffer.from('\n' + link + '\r\n') },
  { name: 'a fragment in a .recording file', file: 'link.recording', bytes: (_, __, link) => Buffer.from(link.slice(link.indexOf('#'))) },
  { name: 'a link in UTF-16 little-endian', file: 'link.txt', bytes: (_, __, link) => utf16(link + '\r\n', true) },
  { name: 'a link in UTF-16 big-endian', file: 'link.txt', bytes: (_, __, link) => utf16(link + '\r\n', false) },
];
for (const row of SavedFileRows)
  test(`a file dropped: ${row.name} replays`, async () => {
    const whole = fs.readFileSync(args.nested, 'utf8');
    const compact = runSim(['--compact', args.nested]).stdout;
    const link = 'https://example.org/tamblo/' + linkFor(compact);
    const page = await open('?replay-speed=8');
    await started(page);
    await noteErrorBoxes(page);
    await drop(page, row.file, row.bytes(whole, compact, link));
    await replayEndsAsSimulated(page, args.nested);
    await noErrorBoxes(page);
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
    await page.close();
  });
