// SPDX-License-Identifier: MIT
// The page checked by axe-core and by Lighthouse.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { args, chromiumArgs, figures, check, open, started, drop, plainServer, endAGame, closeEveryBox } from './fixture.mjs';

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
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Replaying the game.');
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
