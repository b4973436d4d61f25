// SPDX-License-Identifier: MIT
// The page installed and offline: the manifest, the service worker, and
// its cache across a rebuild.
import { chromium } from 'playwright-core';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { root, args, served, site, chromiumArgs, check, open, started, until } from './fixture.mjs';

// The page's service worker in charge, alone, and the name of the cache it
// fills (once it is other than `old`).
async function workerReady(page, old = '') {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const end = Date.now() + 20000;
  for (;;) {
    const names = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const settled = registration.active && registration.active.state === 'activated'
        && !registration.installing && !registration.waiting;
      return settled ? (await caches.keys()).filter((name) => name.startsWith('tamblo-')) : [];
    });
    if (names.length === 1 && names[0] !== old)
      return names[0];
    check(Date.now() < end, `the worker never settled: caches ${names}`);
    await page.waitForTimeout(50);
  }
}

function workerText(dir) {
  return fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8');
}

// The files the site's service worker keeps.
function workerFiles(dir) {
  return JSON.parse(/const Files = (\[.*\]);/.exec(workerText(dir))[1]);
}

// The site in `dir` as the build writes it, with `version` and `index.html`
// changed: what a rebuild with a new version number serves.
function rebuiltSite(version, marker) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tamblo-rebuilt-'));
  const files = workerFiles(args.site);
  for (const name of files)
    fs.copyFileSync(path.join(args.site, name), path.join(dir, name));
  const index = path.join(dir, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</head>', marker + '\n</head>'));
  const run = spawnSync('python3', [path.join(root, 'tools/web-offline.py'), path.join(root, 'window/web/service-worker.js.in'),
    dir, version, ...files], { encoding: 'utf8' });
  check(run.status === 0, `web-offline.py: ${run.stderr}`);
  return dir;
}

test('installable: the manifest, its icons and the service worker, and no installability error', async () => {
  // A page in a context of Playwright's is "incognito", never installable:
  // this one has a profile of its own.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tamblo-profile-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath: '/usr/bin/chromium', headless: true,
    args: chromiumArgs, viewport: { width: 800, height: 700 } });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  page.close = async () => { await context.close(); fs.rmSync(profile, { recursive: true }); };
  await page.goto(site);
  await started(page);
  const cache = await workerReady(page);
  const version = /const Version = '([^']*)'/.exec(workerText(args.site))[1];
  check(cache.startsWith(`tamblo-${version}-`), `the cache is called ${cache}, the build is ${version}`);
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
  const manifest = await page.evaluate(async () => {
    const bytes = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const sizes = [];
    for (const icon of bytes.icons) {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      sizes.push(`${icon.sizes}=${image.width}x${image.height}`);
    }
    return { ...bytes, sizes, page: getComputedStyle(document.body).backgroundColor,
      theme: document.querySelector('meta[name=theme-color]').content };
  });
  check(manifest.name === 'Tamblo' && manifest.short_name === 'Tamblo' && manifest.display === 'standalone',
    `manifest ${JSON.stringify(manifest)}`);
  check(manifest.sizes.join() === '192x192=192x192,512x512=512x512', `icons ${manifest.sizes}`);
  check(manifest.background_color === '#f0f0f0' && manifest.theme_color === '#f0f0f0' && manifest.theme === '#f0f0f0'
    && manifest.page === 'rgb(240, 240, 240)', `colours: ${JSON.stringify(manifest)}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('offline: after one visit the page starts and plays with the network off', async () => {
  const page = await open('?seed=3');
  await started(page);
  const cache = await workerReady(page);
  // Every file of the build is in the cache, byte for byte.
  const files = workerFiles(args.site);
  const onDisk = fs.readdirSync(args.site).filter((name) => name !== 'service-worker.js').sort();
  check(files.slice().sort().join() === onDisk.join(), `the worker lists ${files}, the site holds ${onDisk}`);
  const cached = await page.evaluate(async ([cache, files]) => {
    const sizes = {};
    for (const name of files) {
      const hit = await (await caches.open(cache)).match(name);
      sizes[name] = hit ? (await hit.arrayBuffer()).byteLength : -1;
    }
    return sizes;
  }, [cache, files]);
  for (const name of files)
    check(cached[name] === fs.statSync(path.join(args.site, name)).size, `${name}: ${cached[name]} bytes in the cache`);
  await page.context().setOffline(true);
  const served = [];
  page.on('response', (response) => served.push(response.fromServiceWorker() ? '' : response.url()));
  await page.reload();
  await started(page);
  await page.keyboard.press('Enter');
  await until(page, (s) => s.ticks[0] >= 3 && s.timers[0] === '1', 'the ball in flight, offline');
  const fromNetwork = served.filter((url) => url !== '');
  check(fromNetwork.length === 0, `offline, served from elsewhere than the worker: ${fromNetwork}`);
  check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  await page.close();
});

test('a rebuilt page with a new version replaces the cache; a site half copied never mixes with it', async () => {
  const page = await open();
  const newDir = rebuiltSite('9.8.7', '<!-- rebuilt -->');
  // A site copied half way: its worker is new, a file is not what it lists.
  const halfDir = rebuiltSite('9.9.9', '<!-- half copied -->');
  fs.appendFileSync(path.join(halfDir, 'tamblo.js'), '// not this build\n');
  try {
    await started(page);
    const oldCache = await workerReady(page);
    const marked = () => page.evaluate(() => document.head.innerHTML.match(/<!-- (rebuilt|half copied) -->/g) || []);
    served.dir = halfDir;
    await page.reload();
    await started(page);
    // The half copied site's worker fails to install: the old build stays whole.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()).catch(() => {}));
    check(await workerReady(page) === oldCache, 'the cache changed for a site half copied');
    await page.reload();
    await started(page);
    check((await marked()).length === 0, `a page of the half copied site: ${await marked()}`);
    served.dir = newDir;
    await page.reload();  // the old build's page, whose worker finds the new one
    await started(page);
    const newCache = await workerReady(page, oldCache);
    check(newCache.startsWith('tamblo-9.8.7-'), `the new build's cache is called ${newCache}`);
    await page.reload();
    await started(page);
    check((await marked()).join() === '<!-- rebuilt -->', `after the update the page is ${await marked()}`);
    check(await page.evaluate(() => navigator.serviceWorker.controller.scriptURL.endsWith('service-worker.js')), 'no worker');
    check(page.errors.length === 0, `console: ${page.errors.join('; ')}`);
  } finally {
    served.dir = args.site;
    fs.rmSync(newDir, { recursive: true });
    fs.rmSync(halfDir, { recursive: true });
    await page.close();
  }
});
