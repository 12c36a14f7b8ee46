// The web build's figures, side by side: everything the page loads, compressed with gzip; the
// time from opening the page to the title on the canvas (median of 7 loads); the CPU the page
// uses while it waits at the menu for 10 s (DevTools' TaskDuration, the main thread's time).
// Headless Chromium on localhost; run with bench/web/run.
import zlib from 'node:zlib';
import fs from 'node:fs';
import path from 'node:path';
import { openBrowser, SITE } from '../../tests/browser/lib.mjs';

const GOALS = { kilobytes: 250, titleMs: 500, cpuPercent: 1 };
const session = await openBrowser();
try {
  // What the page loads, and the title's time, over several fresh loads.
  const titleTimes = [];
  let loaded = new Set();
  for (let i = 0; i < 7; i++) {
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    const urls = new Set();
    page.on('response', (response) => {
      if (response.ok()) urls.add(new URL(response.url()).pathname); // not a file the site lacks
    });
    await page.goto(session.url);
    await page.waitForFunction(() => window.vantaborne.firstDrawAt !== null, { polling: 5 });
    titleTimes.push(await page.evaluate(() => window.vantaborne.firstDrawAt));
    loaded = urls;
    await context.close();
  }
  let gzipped = 0;
  const files = [];
  for (const address of loaded) {
    const file = path.join(SITE, address.endsWith('/') ? address + 'index.html' : address);
    const size = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
    files.push(`${address} ${size}`);
    gzipped += size;
  }
  titleTimes.sort((a, b) => a - b);
  const titleMs = titleTimes[Math.floor(titleTimes.length / 2)];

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

  const kilobytes = gzipped / 1000;
  console.log(`files loaded (gzip -9 bytes): ${files.join(', ')}`);
  console.log('| Figure | Measured | Goal |');
  console.log('|---|---|---|');
  console.log(`| Everything the page loads, gzip-compressed | ${kilobytes.toFixed(1)} KB | <= ${GOALS.kilobytes} KB |`);
  console.log(`| Opening the page to the title on the canvas (median of 7) | ${titleMs.toFixed(0)} ms | < ${GOALS.titleMs} ms |`);
  console.log(`| CPU of the page waiting at the menu (10 s) | ${cpuPercent.toFixed(3)} % | < ${GOALS.cpuPercent} % |`);
  const met = kilobytes <= GOALS.kilobytes && titleMs < GOALS.titleMs && cpuPercent < GOALS.cpuPercent;
  console.log(met ? 'all goals met' : 'a goal is missed');
  process.exitCode = met ? 0 : 1;
} finally {
  await session.close();
}
