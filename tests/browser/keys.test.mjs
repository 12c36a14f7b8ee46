// The page and the browser's own keys: while the game waits at the menu, at a question and at
// the name entry, reload, zoom, back, the address bar, the developer tools and Tab are left to
// the browser (their keydown is not prevented) and do nothing in the game, while the game's
// own keys are taken. AltGr characters and the letters of a layout of another script reach the
// name; Tab moves the focus between the canvas and the buttons and back.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { EMPTY_TABLE, SITE, openBrowser, openGame, playFromTitle, screenText, waitForText } from './lib.mjs';

let session;
before(async () => {
  session = await openBrowser(SITE, { table: EMPTY_TABLE });
});
after(async () => session && session.close());

// The browser's keys, as held modifiers and the key pressed with them.
const BROWSERS_KEYS = [
  [[], 'F5'],
  [['Control'], 'KeyR'],
  [['Control'], 'NumpadAdd'],
  [['Control'], 'Minus'],
  [['Alt'], 'ArrowLeft'],
  [['Control'], 'KeyL'],
  [[], 'F12'],
  [[], 'Tab'],
];

// From now on, what became of each keydown once the page's own listener had it.
function recordKeys() {
  window.keysSeen = [];
  window.addEventListener('keydown', (event) => {
    if (!['Control', 'Alt', 'Shift', 'Meta'].includes(event.key)) {
      window.keysSeen.push({ key: event.key, prevented: event.defaultPrevented });
    }
  });
}
async function waitUntil(condition, timeout = 5000) {
  const end = Date.now() + timeout;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`not so within ${timeout} ms: ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}
async function screenHas(page, text) {
  return (await screenText(page)).some((row) => row.includes(text));
}
async function keysSeen(page) {
  return page.evaluate(() => window.keysSeen.splice(0));
}

// Presses each of the browser's keys with the canvas focused: none is prevented.
async function pressBrowsersKeys(page, where) {
  for (const [held, key] of BROWSERS_KEYS) {
    await page.focus('#screen');
    for (const modifier of held) await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    for (const modifier of [...held].reverse()) await page.keyboard.up(modifier);
  }
  await page.focus('#screen');
  const seen = await keysSeen(page);
  assert.equal(seen.length, BROWSERS_KEYS.length, `${where}: ${JSON.stringify(seen)}`);
  for (const { key, prevented } of seen) assert.equal(prevented, false, `${where}: ${key} was prevented`);
}
async function pressGamesKey(page, key, where) {
  await page.keyboard.press(key);
  const seen = await keysSeen(page);
  assert.deepEqual(seen.map((k) => k.prevented), [true], `${where}: ${key} ${JSON.stringify(seen)}`);
}

// A keydown made in the page, as a keyboard with AltGr or another layout sends it; true when
// the page kept it from the browser.
function sendKey(init) {
  const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
  return !document.getElementById('screen').dispatchEvent(event);
}

test('at the menu, a question and the name entry the browser keeps its keys and the game gets its own', async () => {
  const page = await openGame(session);
  await page.evaluate(recordKeys);
  // The menu's highlighted row: of the entries on rows 8 to 11, the one in other colours.
  const highlight = () => page.evaluate(() => {
    const c = window.vantaborne.cells();
    const attribute = (r) => c[((r - 1) * 80 + 23) * 2 + 1];
    const rows = [8, 9, 10, 11];
    return rows.find((row) => rows.filter((other) => attribute(other) === attribute(row)).length === 1);
  });
  await playFromTitle(page, 1, {
    async menu() {
      await keysSeen(page);
      assert.equal(await highlight(), 8);
      await pressBrowsersKeys(page, 'menu');
      assert.equal(await highlight(), 8, 'the highlight stayed where it was');
      await pressGamesKey(page, 'ArrowDown', 'menu');
      await waitUntil(async () => (await highlight()) === 9);
      await pressGamesKey(page, 'ArrowUp', 'menu');
      await waitUntil(async () => (await highlight()) === 8);
    },
    async question() {
      await keysSeen(page);
      await pressBrowsersKeys(page, 'question');
      assert.ok((await page.evaluate(() => window.vantaborne.text(21))).includes('Enter Answer (1-4)?'),
        'the question still waits for its answer');
    },
  });
  await keysSeen(page);
  await pressBrowsersKeys(page, 'name entry');
  const field = () => page.evaluate(() => window.vantaborne.text(8).slice(21, 41));
  assert.equal((await field()).trim(), '', 'nothing was typed into the name');
  await pressGamesKey(page, 'KeyA', 'name entry');

  // AltGr as Windows reports it (Ctrl and Alt held), and a Russian layout's letter keys.
  assert.equal(await page.evaluate(sendKey, { key: '@', code: 'KeyQ', ctrlKey: true, altKey: true, modifierAltGraph: true }), true);
  assert.equal(await page.evaluate(sendKey, { key: 'ä', code: 'KeyQ', ctrlKey: true, altKey: true, modifierAltGraph: true }), true);
  assert.equal(await page.evaluate(sendKey, { key: 'q', code: 'KeyQ', ctrlKey: true, altKey: true }), false, 'Ctrl+Alt+Q is a shortcut');
  assert.equal(await page.evaluate(sendKey, { key: 'д', code: 'KeyL' }), true);
  assert.equal(await page.evaluate(sendKey, { key: 'Д', code: 'KeyL', shiftKey: true }), true);
  assert.equal(await page.evaluate(sendKey, { key: 'é', code: 'Digit2' }), true);
  await page.waitForFunction(() => window.vantaborne.text(8).slice(21, 28) === 'a@\x84lL\x82 ', { polling: 20 });

  await page.keyboard.press('Enter');
  await waitForText(page, 'a@\x84lL\x82');
  await page.close();
});

test('Tab reaches the Sound button and Shift+Tab comes back; the canvas does not take the focus back, a click gives it to the canvas', async () => {
  const page = await openGame(session);
  const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
  // After the moment the page's old habit would have taken the focus back.
  const settle = () => page.evaluate(() => new Promise((resolve) => setTimeout(() => requestAnimationFrame(() => setTimeout(resolve, 0)), 0)));
  assert.equal(await focused(), 'screen', 'the canvas has the keyboard once the page has loaded');

  await page.keyboard.press('Tab');
  await settle();
  assert.equal(await focused(), 'sound');
  // Enter works the button and is not the game's "any key".
  await page.evaluate(recordKeys);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('sound').textContent === 'Sound: off');
  await settle();
  assert.equal(await focused(), 'sound');
  assert.equal(await screenHas(page, '(P)lay Game'), false, 'the title still shows');
  // Space works it as well, and goes to the button, not to the game.
  await page.keyboard.press('Space');
  await page.waitForFunction(() => document.getElementById('sound').textContent === 'Sound: on');
  assert.deepEqual(await keysSeen(page), [{ key: 'Enter', prevented: false }, { key: ' ', prevented: false }],
    'the keys were the button\'s');
  assert.equal(await screenHas(page, '(P)lay Game'), false, 'the title still shows');

  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  await settle();
  assert.equal(await focused(), 'screen');
  // A click on the canvas gives it the keyboard again from wherever the focus was.
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'sound');
  await page.click('#screen');
  assert.equal(await focused(), 'screen');
  await page.keyboard.press('Space');
  await waitForText(page, '(P)lay Game');
  await page.close();
});

test('a Mac\'s Option key types characters into the game; Option with an arrow stays the browser\'s', async () => {
  const page = await openGame(session, () => {
    Object.defineProperty(Navigator.prototype, 'platform', { get: () => 'MacIntel' });
  });
  assert.equal(await page.evaluate(sendKey, { key: 'ArrowLeft', code: 'ArrowLeft', altKey: true }), false);
  assert.equal(await page.evaluate(sendKey, { key: 'a', code: 'KeyA', metaKey: true }), false);
  assert.equal(await page.evaluate(sendKey, { key: 'å', code: 'KeyA', altKey: true }), true);
  await waitForText(page, '(P)lay Game');
  await page.close();
});
