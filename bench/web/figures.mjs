// The web build's figures, side by side in one run:
// - a first visit: every file the browser and the service worker fetch (the page's own
//   requests and what the worker puts into its cache), each compressed with gzip -9, as a host
//   that compresses sends it; the same for a site with a volume of its own, which loads the
//   program that reads volumes instead of the smaller one;
// - the title over an emulated slow 4G link (1.6 Mbit/s down, 750 kbit/s up, 150 ms round
//   trip) from a host that does not compress (web/serve.mjs, as most simple hosts), a fresh
//   browser each time, median of 5: from opening the page to the title on the canvas (drawn
//   by the page before the program, or by the program), and when the program took over;
// - a second visit over the same link, once the service worker keeps the site (median of 5);
// - the title over the same link from a site with a volume of its own (median of 3);
// - the title on localhost without throttling (median of 7);
// - the CPU the page uses while it waits at the menu for 10 s (DevTools' TaskDuration).
// Headless Chromium; run with bench/web/run. VANTABORNE_SITE=DIR measures another build's site
// (an older one, say) the same way.
import zlib from 'node:zlib';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openBrowser, questionVolume, SITE } from '../../tests/browser/lib.mjs';

const GOALS = { kilobytes: 100, slowTitleMs: 1500, secondVisitMs: 100, titleMs: 500, cpuPercent: 1 };
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

// The program that also reads a volume of questions.
const VOLUME_PROGRAM = /^vantaborne-volumes\.(js|wasm)$/;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Every file of the site, and its size compressed.
function siteFiles() {
  const files = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const file = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(file);
      else files.push({ name: path.relative(SITE, file), gzip: zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length });
    }
  };
  walk(SITE);
  return files;
}

// Opens the page in a fresh browser context, over `network` when given; resolves to the time
// from the start of the navigation to the title on the canvas (`ms`: drawn by the page or by
// the program, whichever was first), to the program's first frame (`programMs`), and the
// paths the page fetched (those of the files the site has).
async function openTitle(context, url, network) {
  const page = await context.newPage();
  const loaded = new Set();
  page.on('response', (response) => {
    if (response.ok()) loaded.add(new URL(response.url()).pathname); // not a file the site lacks
  });
  if (network) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  await page.goto(url);
  await page.waitForFunction(() => window.vantaborne && window.vantaborne.firstDrawAt !== null,
    { polling: 5, timeout: 60000 });
  const { ms, programMs } = await page.evaluate(() => ({
    ms: Math.min(window.vantaborne.titleShownAt ?? Infinity, window.vantaborne.firstDrawAt),
    programMs: window.vantaborne.firstDrawAt,
  }));
  return { page, ms, programMs, loaded };
}

const session = await openBrowser();
try {
  const files = siteFiles();
  const icons = files.filter((f) => f.name.startsWith('icons/'));
  const sum = (list) => list.reduce((total, f) => total + f.gzip, 0) / 1000;
  // A fetched path's file of the site ("/" is the page).
  const fileOf = (pathname) => (pathname === '/' ? 'index.html' : decodeURIComponent(pathname.slice(1)));

  const titleTimes = [];
  let loaded = new Set();
  for (let i = 0; i < 7; i++) {
    const context = await session.browser.createBrowserContext();
    const opened = await openTitle(context, session.url);
    titleTimes.push(opened.ms);
    loaded = opened.loaded;
    await context.close();
  }
  const slowTimes = [];
  const programTimes = [];
  const secondTimes = [];
  let fetched = new Set(); // the paths of a first visit: the page's and the worker's
  for (let i = 0; i < 5; i++) {
    const context = await session.browser.createBrowserContext();
    const first = await openTitle(context, `${session.url}?offline`, SLOW_4G);
    slowTimes.push(first.ms);
    programTimes.push(first.programMs);
    // Once the service worker keeps the site (a site without one: at once), a second visit.
    if (fs.existsSync(path.join(SITE, 'sw.js'))) await first.page.waitForFunction(async () => {
      if (!navigator.serviceWorker.controller) return false;
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 10;
    }, { polling: 100, timeout: 60000 });
    if (i === 0) {
      // Once the worker is in control its cache is complete (it fills it while it installs).
      const cached = await first.page.evaluate(async () => {
        const names = await caches.keys();
        return (await (await caches.open(names[0])).keys()).map((request) => new URL(request.url).pathname);
      });
      fetched = new Set([...first.loaded, ...cached, '/sw.js']);
    }
    await first.page.close();
    const second = await openTitle(context, `${session.url}?offline`, SLOW_4G);
    secondTimes.push(second.ms);
    await context.close();
  }

  const game = files.filter((f) => [...fetched].map(fileOf).includes(f.name));
  const kilobytes = sum(game);
  const needed = files; // (the program that reads volumes, named below, is one of them)

  // A site with a volume of its own: the program that reads it.
  const volumeSite = fs.mkdtempSync(path.join(os.tmpdir(), 'vantaborne-bench-site-'));
  fs.cpSync(SITE, volumeSite, { recursive: true });
  fs.writeFileSync(path.join(volumeSite, 'questions.toml'), questionVolume('Harbour Lights').text);
  const volumeTimes = [];
  let volumeLoaded = new Set();
  const volumeSession = await openBrowser(volumeSite);
  try {
    for (let i = 0; i < 3; i++) {
      const context = await volumeSession.browser.createBrowserContext();
      const opened = await openTitle(context, volumeSession.url, SLOW_4G);
      if (!opened.loaded.has('/vantaborne-volumes.wasm')) throw new Error('the volume site did not play its volume');
      volumeTimes.push(opened.ms);
      if (i === 0) volumeLoaded = opened.loaded;
      await context.close();
    }
  } finally {
    await volumeSession.close();
    fs.rmSync(volumeSite, { recursive: true, force: true });
  }

  // CPU at the menu.
  const page = await session.browser.newPage();
  await page.goto(session.url);
  await page.waitForFunction(() => window.vantaborne.draws > 0);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.vantaborne.text(8).includes('(P)lay Game'));
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const taskDuration = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const before = await taskDuration();
  const start = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const after = await taskDuration();
  const cpuPercent = ((after - before) / ((Date.now() - start) / 1000)) * 100;

  // The volume site's first visit: what its page fetched, with its volume (the worker's cache
  // holds the same files, the same program among them).
  const volumeBytes = (name) => (name === 'questions.toml' ? zlib.gzipSync(questionVolume('Harbour Lights').text, { level: 9 }).length
    : (files.find((f) => f.name === name) || { gzip: 0 }).gzip);
  const volumeKilobytes = [...new Set([...volumeLoaded, '/sw.js'])].map(fileOf).reduce((total, name) => total + volumeBytes(name), 0) / 1000;
  const slowMs = median(slowTimes);
  const programMs = median(programTimes);
  const secondMs = median(secondTimes);
  const titleMs = median(titleTimes);
  const volumeMs = median(volumeTimes);
  console.log(`a first visit's files (gzip -9 bytes): ${game.map((f) => `${f.name} ${f.gzip}`).join(', ')}`);
  console.log(`fetched by the page and the service worker: ${[...fetched].sort().join(' ')}`);
  console.log(`a volume site's first visit: ${[...volumeLoaded].sort().join(' ')}`);
  console.log(`the program that reads volumes: ${needed.filter((f) => VOLUME_PROGRAM.test(f.name)).map((f) => `${f.name} ${f.gzip}`).join(', ')}`);
  console.log(`icons (PNG, fetched only to install): ${icons.map((f) => `${f.name} ${f.gzip}`).join(', ')}`);
  console.log(`title over slow 4G (ms): ${slowTimes.map((t) => t.toFixed(0)).join(' ')}; the program's frame: ${programTimes.map((t) => t.toFixed(0)).join(' ')}; second visit: ${secondTimes.map((t) => t.toFixed(0)).join(' ')}; with a volume: ${volumeTimes.map((t) => t.toFixed(0)).join(' ')}`);
  console.log('| Figure | Measured | Goal |');
  console.log('|---|---|---|');
  console.log(`| A first visit: every file the browser and the service worker fetch, gzip -9 | ${kilobytes.toFixed(1)} KB | <= ${GOALS.kilobytes} KB |`);
  console.log(`| A site with a volume of its own: its first visit | ${volumeKilobytes.toFixed(1)} KB | |`);
  console.log(`| The title over slow 4G from a host that does not compress (median of 5) | ${slowMs.toFixed(0)} ms | < ${GOALS.slowTitleMs} ms |`);
  console.log(`| The program's first frame over the same link, taking over the title (median of 5) | ${programMs.toFixed(0)} ms | |`);
  console.log(`| The same from a site with a volume of its own (median of 3) | ${volumeMs.toFixed(0)} ms | |`);
  console.log(`| A second visit over the same link (median of 5) | ${secondMs.toFixed(0)} ms | < ${GOALS.secondVisitMs} ms |`);
  console.log(`| The title on localhost (median of 7) | ${titleMs.toFixed(0)} ms | < ${GOALS.titleMs} ms |`);
  console.log(`| CPU of the page waiting at the menu (10 s) | ${cpuPercent.toFixed(3)} % | < ${GOALS.cpuPercent} % |`);
  const met = kilobytes <= GOALS.kilobytes && slowMs < GOALS.slowTitleMs && secondMs < GOALS.secondVisitMs &&
    titleMs < GOALS.titleMs && cpuPercent < GOALS.cpuPercent;
  console.log(met ? 'all goals met' : 'a goal is missed');
  process.exitCode = met ? 0 : 1;
} finally {
  await session.close();
}
