// The title before the program: the page draws the title picture from the files it fetches
// anyway while the program still downloads (where it plays the built-in questions), the program's first frame lays the same pixels
// over it (no flash of anything else), and nothing on the page moves once it is shown (no
// layout shift), on a computer and on a phone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { SITE, differingPixels, drawScript, openBrowser, questionVolume } from './lib.mjs';

// The canvas's RGBA pixels (before the program runs too, when its cells are not there yet).
async function pixelsOf(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(binary);
  });
  return Buffer.from(base64, 'base64');
}

let session;
let title; // the native rasterizer's drawing of the title picture, before its prompt
before(async () => {
  session = await openBrowser();
  title = drawScript(['@1']);
});
after(async () => session && session.close());

// Records, in the page, a checksum of the canvas after every drawing on it, and every layout
// shift, from before the page's first script.
function watchThePage() {
  window.testFrames = [];
  window.testShifts = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    const data = this.getImageData(0, 0, this.canvas.width, this.canvas.height).data;
    let sum = 0;
    for (let i = 0; i < data.length; i += 4) sum = (sum * 31 + data[i] + data[i + 1] * 7 + data[i + 2] * 13) >>> 0;
    window.testFrames.push(sum);
  };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.testShifts.push(entry.value);
  }).observe({ type: 'layout-shift', buffered: true });
}

test('the page shows the title while the program is held back, then the program takes over the same pixels', async () => {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(watchThePage);
  // The program's WebAssembly is held until the page has drawn the title.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.setRequestInterception(true);
  page.on('request', async (request) => {
    if (request.url().endsWith('.wasm')) await held;
    request.continue().catch(() => {});
  });
  await page.goto(session.url);
  await page.waitForFunction(() => window.vantaborne && window.vantaborne.titleShownAt !== null,
    { polling: 20, timeout: 15000 });
  const early = await pixelsOf(page);
  assert.equal(await page.evaluate(() => window.vantaborne.draws), 0, 'the program has not drawn');
  assert.equal(differingPixels(early, title), 0, 'the page draws the title as the program does');
  release();
  await page.waitForFunction(() => window.vantaborne.draws > 0, { polling: 20, timeout: 30000 });
  const taken = await pixelsOf(page);
  assert.equal(differingPixels(taken, title), 0, 'the program\'s first frame is the same title');
  // Every frame until the prompt is that picture: nothing else was ever shown in between.
  const frames = await page.evaluate(() => window.testFrames);
  assert.ok(frames.length >= 2, `frames drawn: ${frames.length}`);
  assert.deepEqual([...new Set(frames)], [frames[0]], 'no other picture between the page\'s and the program\'s');
  await page.close();
});

test('a site with a volume of its own, whose title may be its own, gets no early title from the page', async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'vantaborne-title-site-'));
  fs.cpSync(SITE, site, { recursive: true });
  fs.writeFileSync(path.join(site, 'questions.toml'), questionVolume('Harbour Lights').text);
  const volumeSession = await openBrowser(site);
  try {
    const page = await volumeSession.browser.newPage();
    await page.goto(volumeSession.url);
    await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0, { polling: 20, timeout: 30000 });
    assert.equal(await page.evaluate(() => window.vantaborne.program), 'vantaborne-volumes');
    assert.equal(await page.evaluate(() => window.vantaborne.titleShownAt), null);
    await page.close();
  } finally {
    await volumeSession.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});

for (const [form, device] of [
  ['a computer', { viewport: { width: 1280, height: 800 } }],
  ['a phone held upright', { viewport: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 } }],
  ['a phone held sideways', { viewport: { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3 } }],
]) {
  test(`on ${form}, nothing on the page moves while it loads`, async () => {
    const page = await session.browser.newPage();
    await page.setViewport(device.viewport);
    await page.evaluateOnNewDocument(watchThePage);
    await page.goto(session.url);
    await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0, { polling: 20, timeout: 30000 });
    // The prompt comes five ticks after the picture: by then the page has settled.
    await page.waitForFunction(() => window.vantaborne.text(23).includes('Press any key'), { polling: 20, timeout: 15000 });
    const shifts = await page.evaluate(() => window.testShifts);
    assert.deepEqual(shifts, [], `layout shifts: ${shifts.join(', ')}`);
    await page.close();
  });
}
