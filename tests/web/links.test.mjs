// SPDX-License-Identifier: MIT
// Sharing a game as a link, and the links the page refuses.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { test } from 'node:test';
import { args, site, figures, check, open, started, state, until, steerTo, runSim, replayEndsAsSimulated, endAGame,
  barShown } from './fixture.mjs';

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
const BadLinkRows = [
  { name: 'cut short', hash: (good) => good.slice(0, good.length - 12) },
  { name: 'one character edited', hash: (good) => good.slice(0, 40) + (good[40] === 'A' ? 'B' : 'A') + good.slice(41) },
  { name: 'a newer version', hash: (_, compact) => linkFor(compact.replace('tamblo-compact 2', 'tamblo-compact 3')) },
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
