// The installable, offline site: its manifest as Chromium reads it (no installability errors,
// icons drawn from the title picture), a reload with the web server gone that plays (and
// "Play again" that starts the program anew without a network), a second visit served by the
// service worker, and a new build that the service worker picks up.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { serve } from '../../web/serve.mjs';
import { openBrowser, SITE, waitForText } from './lib.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => session && session.close());

// A copy of the site served on a port of its own (an origin of its own, so a service worker of
// its own); `stop` cuts the network to it.
async function servedCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantaborne-site-'));
  fs.cpSync(SITE, dir, { recursive: true });
  let server = await serve(dir, 0);
  const port = server.address().port;
  return {
    dir,
    url: `http://localhost:${port}/?offline`, // the page keeps itself for offline play
    async stop() { await new Promise((resolve) => server.close(resolve)); server = null; },
    async remove() {
      if (server) await this.stop();
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Waits until the page is controlled by the site's service worker and its cache holds every
// file the worker lists.
async function waitForOfflineCopy(page) {
  await page.waitForFunction(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    if (names.length !== 1) return false;
    const cache = await caches.open(names[0]);
    return (await cache.keys()).length > 10;
  }, { timeout: 20000, polling: 100 });
}

// The paths the site's cache holds.
async function cachedPaths(page) {
  return page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).map((request) => new URL(request.url).pathname);
  });
}
const VOLUME_PROGRAM = ['/vantaborne-volumes.js', '/vantaborne-volumes.wasm'];

const VOLUME_TOOL = process.env.VANTABORNE_VOLUME_TOOL ||
  path.join(SITE, '..', 'native', 'tools', 'vantaborne-volume');

// A first visit to a fresh copy of the site (with `prepare(dir)` done to it first), left once
// the service worker keeps it; then `then(page, site)`. The copy and the tab go afterwards.
async function afterAFirstVisit(then, prepare = () => {}, { incognito = true } = {}) {
  const site = await servedCopy();
  prepare(site.dir);
  // A browser context of its own (no other test's service worker or cache in it, even where
  // the copy's port was another test's before), but for the manifest: Chromium installs
  // nothing from an incognito context.
  const context = incognito ? await session.browser.createBrowserContext()
                            : session.browser.defaultBrowserContext();
  const page = await context.newPage();
  try {
    await page.goto(site.url);
    await page.waitForFunction(() => window.vantaborne.draws > 0);
    await waitForOfflineCopy(page);
    await then(page, site);
  } finally {
    if (incognito) await context.close();
    else await page.close();
    await site.remove();
  }
}

async function pngSize(file) {
  const bytes = fs.readFileSync(file);
  assert.equal(bytes.subarray(1, 4).toString(), 'PNG');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

test('the manifest is valid: no installability errors, and icons of the sizes it names', async () => {
  await afterAFirstVisit(async (page, site) => {
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], JSON.stringify(manifest.errors));
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.display, 'standalone');
    assert.equal(parsed.orientation, 'landscape');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], JSON.stringify(installabilityErrors));
    for (const icon of parsed.icons) {
      const size = await pngSize(path.join(site.dir, icon.src));
      assert.equal(`${size.width}x${size.height}`, icon.sizes, icon.src);
    }
  }, () => {}, { incognito: false });
});

test('with the network cut after a first visit, a reload plays, and so does "Play again"', async () => {
  await afterAFirstVisit(async (page, site) => {
    // Kept: what the built-in questions need, and not the program that reads volumes.
    const kept = await cachedPaths(page);
    assert.ok(kept.includes('/vantaborne.wasm'), kept.join(' '));
    assert.ok(VOLUME_PROGRAM.every((file) => !kept.includes(file)), kept.join(' '));
    await site.stop();

    await page.reload();
    await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0);
    await page.keyboard.press('Space');
    await waitForText(page, '(P)lay Game');
    await page.keyboard.press('p');
    await waitForText(page, 'Enter Answer (1-4)?');
    await page.keyboard.press('q');
    await waitForText(page, '(Q)uit to DOS');
    await page.keyboard.press('q');
    await page.waitForFunction(() => window.vantaborne.ended !== null);

    await page.click('#again');
    await page.waitForFunction(() => window.vantaborne && window.vantaborne.ended === null &&
      window.vantaborne.draws > 0);
    await page.keyboard.press('Space');
    await waitForText(page, '(P)lay Game');
  });
});

test('a second visit comes from the service worker, and a new build is picked up', async () => {
  await afterAFirstVisit(async (page, site) => {

    const fromNetwork = [];
    page.on('response', (response) => {
      if (!response.fromServiceWorker()) fromNetwork.push(new URL(response.url()).pathname);
    });
    await page.reload();
    await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0);
    assert.deepEqual(fromNetwork.filter((p) => p !== '/sw.js'), [], 'every file from the cache');

    // A new build: another title in the page and another version of the worker.
    const index = path.join(site.dir, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Vantaborne Trivia</title>',
      '<title>Vantaborne Trivia, the next build</title>'));
    const worker = path.join(site.dir, 'sw.js');
    const before = fs.readFileSync(worker, 'utf8');
    const after = before.replace(/(["'])[0-9a-f]{16}\1/, "'0123456789abcdef'");
    assert.notEqual(after, before, 'the worker names its version');
    fs.writeFileSync(worker, after);

    // The visit that finds the new worker still plays the old build; once the new worker has
    // taken over, the next visit plays the new one.
    await page.reload();
    await page.waitForFunction(async () => (await caches.keys()).some((name) => name.endsWith('0123456789abcdef')) &&
      (await caches.keys()).length === 1, { timeout: 20000, polling: 100 });
    await page.reload();
    assert.equal(await page.title(), 'Vantaborne Trivia, the next build');
  });
});

test('a volume put beside the page plays without a network too', async () => {
  const title = 'Offline Quiz Night';
  const addVolume = (dir) => {
    const volume = execFileSync(VOLUME_TOOL, ['export'], { encoding: 'utf8' })
      .replace(/^title = .*$/m, `title = "${title}"`);
    fs.writeFileSync(path.join(dir, 'questions.toml'), volume);
  };
  await afterAFirstVisit(async (page, site) => {
    await page.keyboard.press('Space');
    await waitForText(page, title);
    const kept = await cachedPaths(page);
    assert.ok(VOLUME_PROGRAM.every((file) => kept.includes(file)), kept.join(' '));
    await site.stop();
    await page.reload();
    await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0);
    await page.keyboard.press('Space');
    await waitForText(page, title);
  }, addVolume);
});
