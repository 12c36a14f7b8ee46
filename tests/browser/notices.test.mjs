// What the page says in a player's words: opened as a file, without JavaScript, without
// WebAssembly, with a file of the game missing, and once the program has ended. And the small
// things a page owes its player: the sound choice survives a reload, a full-screen button, an
// icon drawn from the title picture.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { SITE, notices, openBrowser, openGame, waitForText } from './lib.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => session && session.close());

// Waits until the page's notices hold `words`; returns them.
async function waitForNotice(page, words, timeout = 15000) {
  try {
    await page.waitForFunction((wanted) => document.getElementById('notice').textContent.includes(wanted),
      { timeout, polling: 50 }, words);
  } catch (error) {
    throw new Error(`the page did not say "${words}"; it says: "${await notices(page)}"`);
  }
  return notices(page);
}

test('opened as a file, the page says how to serve it', async () => {
  const page = await session.browser.newPage();
  await page.goto(`file://${path.resolve(SITE, 'index.html')}`);
  const said = await waitForNotice(page, 'cannot start from a file');
  assert.match(said, /web server/);
  assert.equal(await page.evaluate(() => window.vantaborne.draws), 0);
  await page.close();
});

test('without JavaScript, the page says that it needs it', async () => {
  const page = await session.browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(session.url);
  // Shown only where scripts do not run: then it is an element of the page, with a height.
  const [words, height] = await page.$eval('noscript p', (p) => [p.textContent, p.offsetHeight]);
  assert.match(words, /^Vantaborne Trivia needs JavaScript: turn it on/);
  assert.ok(height > 0);
  await page.close();
});

test('without WebAssembly, the page says that this browser cannot run the game', async () => {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    delete window.WebAssembly;
  });
  await page.goto(session.url);
  await waitForNotice(page, 'This browser cannot run the game: it has no WebAssembly');
  await page.close();
});

for (const file of ['vantaborne.wasm', 'vantaborne.js', 'storage.js', 'game/001.scr', 'font/default8x16.psf']) {
  test(`a missing ${file} is named in words, with no developer's wording`, async () => {
    const page = await session.browser.newPage();
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (new URL(request.url()).pathname === `/${file}`) {
        request.respond({ status: 404, contentType: 'text/plain', body: 'not found\n' });
      } else {
        request.continue();
      }
    });
    await page.goto(session.url);
    const said = await waitForNotice(page, `The game could not be loaded: ${file} did not arrive`);
    assert.doesNotMatch(said, /ASSERTIONS|abort/i);
    await page.close();
  });
}

test('after quitting, a line under the screen says that the game has ended', async () => {
  const page = await openGame(session);
  await page.keyboard.press('Space');
  await waitForText(page, '(P)lay Game');
  await page.keyboard.press('q');
  await waitForNotice(page, 'The game has ended.');
  assert.equal(await page.$eval('#again', (button) => button.hidden), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
  await page.close();
});

test('the sound choice survives a reload', async () => {
  const page = await openGame(session);
  const sound = () => page.$eval('#sound', (button) => [button.textContent, button.getAttribute('aria-pressed')]);
  assert.deepEqual(await sound(), ['Sound: on', 'true']);
  await page.click('#sound');
  assert.deepEqual(await sound(), ['Sound: off', 'false']);
  await page.reload();
  await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0);
  assert.deepEqual(await sound(), ['Sound: off', 'false']);
  await page.click('#sound');
  await page.reload();
  await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0);
  assert.deepEqual(await sound(), ['Sound: on', 'true']);
  await page.close();
});

test('the full-screen button fills the screen and leaves it', async () => {
  const page = await openGame(session);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  assert.equal(await page.$eval('#fullscreen', (button) => button.textContent), 'Leave full screen');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.close();
});

test('the page\'s icon is drawn from the title picture', async () => {
  const page = await openGame(session);
  const colours = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="icon"]');
    const image = new Image();
    image.src = link.href;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4) seen.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
    return { size: [image.width, image.height], colours: [...seen] };
  });
  assert.deepEqual(colours.size, [64, 64]);
  // The title's yellow letter and its blue sky.
  assert.ok(colours.colours.includes('255,255,85'), colours.colours.join(' '));
  assert.ok(colours.colours.includes('0,0,170'), colours.colours.join(' '));
  await page.close();
});
