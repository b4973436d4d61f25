// SPDX-License-Identifier: MIT
// The page read aloud and used from the keyboard: the status line, the
// boxes, the canvas's words, the controls and full screen.
import { test } from 'node:test';
import { args, check, open, started, parse, settles, endAGame, closeEveryBox } from './fixture.mjs';

// The page's words for the canvas: its name, and the text of what describes it.
async function canvasWords(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('game');
    const described = canvas.getAttribute('aria-describedby').split(' ')
      .map((id) => document.getElementById(id).textContent).join(' ');
    return { role: canvas.getAttribute('role'), name: canvas.getAttribute('aria-label'), described };
  });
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
  words = await settles(() => canvasWords(page), (w) => w.described.endsWith('A message is open: ' + box.text),
    'the canvas to say a message is open');
  check(words.described.endsWith('A message is open: ' + box.text), `under the box the canvas reads ${words.described}`);
  await closeEveryBox(page);
  await settles(() => page.evaluate(() => document.activeElement.id), (id) => id === 'game', 'the focus back on the canvas');
  check(await page.evaluate(() => document.activeElement.id) === 'game', 'the focus did not go back to the canvas');
  words = await settles(() => canvasWords(page), (w) => w.described.endsWith('The skull\u2019s strength: 370 of 370.'),
    'the canvas to tell the strength again');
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
  // The description is sent after the frame that changed the bar.
  const [seen, ticks, words] = await settles(
    () => page.evaluate(() => [window.descriptions, TambloTest.stateMs / 20, TambloTest.state]),
    ([seen, , words]) => seen.length > 0
      && Number((/strength: (\d+) of 370/.exec(seen[seen.length - 1]) || [])[1]) === parse(words).bar[0],
    'the last description to tell the bar');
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
  const controls = await page.evaluate(() => Array.from(document.querySelectorAll('#saving > button, #controls > :not([hidden])'),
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
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Replaying the game.');
  const save = await settles(() => page.evaluate(() => {
    const button = document.getElementById('save');
    return { disabled: button.disabled, note: document.getElementById(button.getAttribute('aria-describedby')).textContent };
  }), (save) => save.disabled && /replay/.test(save.note), 'Save greyed during the replay');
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
  // The words change in the page's fullscreenchange handler, which may come later.
  await settles(() => page.textContent('#fullscreen'), (words) => words === 'Leave full screen',
    'the button to change its words');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await settles(() => page.textContent('#fullscreen'), (words) => words === 'Full screen',
    'the button to change its words back');
  const after = await settles(() => page.locator('#game').boundingBox(), (box) => box.width === before.width,
    `the canvas to come back ${before.width} wide`);
  check(after.width === before.width, `the canvas came back ${after.width} wide, not ${before.width}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});
