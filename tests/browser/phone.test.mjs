// The game on a phone: a 390 x 844 touch screen (Chromium's phone emulation) that sends no key
// events at all. A whole game is played by taps (the title, a menu entry, the answers' lines,
// the boxes) and by the key strip, the name is typed through the text field's input events,
// and it is in the table; the same held sideways. The layout puts the screen at the top (or
// filling the height) with the strip below (or beside) it, and the strip goes once a real
// keyboard's key is pressed.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { answerKey, openBrowser, screenText, waitForQuestion, waitForText } from './lib.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => session && session.close());

const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/120.0 Mobile Safari/537.36';

// A new tab emulating the phone, upright or sideways, that counts every key event the page
// sees; resolves once the title is on the canvas.
async function openPhone(upright) {
  const page = await session.browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.emulate({
    userAgent: PHONE_AGENT,
    viewport: { width: upright ? 390 : 844, height: upright ? 844 : 390, deviceScaleFactor: 3,
      isMobile: true, hasTouch: true, isLandscape: !upright },
  });
  await page.evaluateOnNewDocument(() => {
    window.keyEventsSeen = 0;
    for (const type of ['keydown', 'keyup', 'keypress']) {
      window.addEventListener(type, () => { window.keyEventsSeen++; }, true);
    }
  });
  await page.goto(session.url);
  await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0);
  return page;
}

// The page position of the middle of the cell at `row`, `column`.
async function cellCentre(page, row, column) {
  return page.evaluate((r, c) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { x: box.left + (c - 0.5) * box.width / 80, y: box.top + (r - 0.5) * box.height / 25 };
  }, row, column);
}
async function tapCell(page, row, column) {
  const { x, y } = await cellCentre(page, row, column);
  await page.touchscreen.tap(x, y);
}
// Taps the first cell of `text` where the screen shows it.
async function tapText(page, text) {
  const row = await waitForText(page, text);
  const rows = await screenText(page);
  await tapCell(page, row, rows[row - 1].indexOf(text) + 1);
}
async function tapStrip(page, key) {
  const box = await page.$eval(`#strip button[data-key="${key}"]`, (button) => {
    const r = button.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.touchscreen.tap(box.x, box.y);
}

async function boxes(page) {
  return page.evaluate(() => {
    const rect = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    return {
      screen: rect(document.getElementById('screen')),
      strip: rect(document.getElementById('strip')),
      keys: Array.from(document.querySelectorAll('#strip button'), rect),
      stripShown: getComputedStyle(document.getElementById('strip')).display !== 'none',
      scrolls: document.scrollingElement.scrollHeight > innerHeight ||
        document.scrollingElement.scrollWidth > innerWidth,
      touchAction: getComputedStyle(document.body).touchAction,
      width: innerWidth,
      height: innerHeight,
    };
  });
}

// From the title to the name entry by taps alone: `right` right answers (every other one
// through the strip's digits), then wrong ones tapped on their lines until the free misses are
// gone. Resolves once the text field has the focus.
async function playByTaps(page, right) {
  const key = answerKey();
  await tapCell(page, 12, 40); // anywhere on the title
  await waitForText(page, '(P)lay Game');
  await tapText(page, '(P)lay Game');
  for (let answered = 0; ; answered++) {
    const question = await waitForQuestion(page, key, answered + 1);
    if (answered === 0) {
      // The first tap started the sound: the question's tone is on the audio clock.
      const scheduled = await page.evaluate(() => window.vantaborne.tones.some((t) => t.at !== null));
      assert.ok(scheduled, 'a tone scheduled on a running audio clock after the first taps');
    }
    if (answered < right) {
      if (answered % 2 === 1) await tapStrip(page, String(question.correct));
      else await tapCell(page, 10 + question.correct, 7); // on its number
    } else {
      const wrong = question.correct === 1 ? 2 : 1;
      await tapCell(page, 10 + wrong, 66); // on its line, well past its words
    }
    if (answered === right + 2) break; // the third miss ends the game
    await waitForText(page, answered < right ? 'CORRECT' : 'INCORRECT');
    await waitForText(page, 'Press Any Key...');
    await tapCell(page, 13, 62); // on the box
  }
  await waitForText(page, 'Enter Name:', 20000);
  await page.waitForFunction(() => window.vantaborne.typing &&
    document.activeElement === document.getElementById('typing'));
}

// Types `name` as a phone's keyboard does: text inserted into the focused field, no key event.
async function typeAsAPhone(page, name) {
  const cdp = await page.createCDPSession();
  for (const character of name) await cdp.send('Input.insertText', { text: character });
  await cdp.detach();
}
// Types as a keyboard that composes words does: the word changes while it is composed (each
// of `steps` in turn, a wrong letter mended among them), then `word` is committed.
async function composeAsAPhone(page, steps, word) {
  const cdp = await page.createCDPSession();
  for (const text of steps) {
    await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
  }
  await cdp.send('Input.insertText', { text: word });
  await cdp.detach();
}

test('held upright: a whole game by taps, the name through the text field, and the name in the table', async () => {
  const page = await openPhone(true);
  const layout = await boxes(page);
  assert.equal(layout.stripShown, true, 'the key strip on a touch screen');
  assert.ok(Math.abs(layout.screen.width - 390) < 1 && layout.screen.top < 1,
    `the screen full width at the top: ${JSON.stringify(layout.screen)}`);
  assert.ok(layout.strip.top >= layout.screen.bottom - 0.5, 'the strip below the screen');
  for (const button of layout.keys) assert.ok(button.width >= 44 && button.height >= 44, 'keys for fingers');
  assert.equal(layout.scrolls, false);
  assert.equal(layout.touchAction, 'manipulation');

  await playByTaps(page, 6);
  // A phone keyboard's typing: a word composed and mended on the way, a Backspace, a letter
  // beyond ASCII, and the Enter key on the strip.
  await composeAsAPhone(page, ['T', 'Tg', 'Th', 'Thu'], 'Thumbs');
  await waitForText(page, 'Thumbs');
  await page.evaluate(() => {
    const field = document.getElementById('typing');
    field.dispatchEvent(new InputEvent('beforeinput', { inputType: 'deleteContentBackward', cancelable: true, bubbles: true }));
  });
  await typeAsAPhone(page, 'Ü');
  await waitForText(page, 'Thumb\x9a'); // Ü is code page 437's 154
  await tapStrip(page, 'Enter');
  await waitForText(page, `Thumb\x9a${' '.repeat(45)}600`);
  await page.waitForFunction(() => !window.vantaborne.typing &&
    document.activeElement !== document.getElementById('typing'));
  assert.equal(await page.evaluate(() => window.keyEventsSeen), 0, 'no key event was sent');
  await page.close();
});

test('held sideways: the screen fills the height, the strip beside it, and a game to the table', async () => {
  const page = await openPhone(false);
  const layout = await boxes(page);
  assert.ok(Math.abs(layout.screen.height - layout.height) < 1,
    `the screen fills the height: ${JSON.stringify(layout.screen)} in ${layout.width} x ${layout.height}`);
  assert.equal(layout.stripShown, true);
  assert.ok(layout.strip.left >= layout.screen.right - 0.5, 'the strip beside the screen');
  for (const button of layout.keys) assert.ok(button.width >= 44 && button.height >= 44, 'keys for fingers');
  assert.equal(layout.scrolls, false);

  await playByTaps(page, 7); // above the 600 the upright game put in the table
  await typeAsAPhone(page, 'Sideways');
  await tapStrip(page, 'Enter');
  await waitForText(page, `Sideways${' '.repeat(43)}700`);
  assert.equal(await page.evaluate(() => window.keyEventsSeen), 0, 'no key event was sent');
  await page.close();
});

test('the strip goes once a real keyboard is used, and the menu takes the arrows from the strip', async () => {
  const page = await openPhone(true);
  await tapCell(page, 5, 5);
  await waitForText(page, '(P)lay Game');
  // A phone's own keyboard sends keyCode 229, with the key's name or without: no real keyboard.
  await page.evaluate(() => {
    for (const key of ['Unidentified', 'x']) {
      const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
      Object.defineProperty(event, 'keyCode', { get: () => 229 });
      document.getElementById('screen').dispatchEvent(event);
    }
  });
  assert.equal((await boxes(page)).stripShown, true, 'the strip stays for a phone keyboard\'s keys');
  // The strip's arrows and Enter: down twice to the high scores.
  await tapStrip(page, 'ArrowDown');
  await tapStrip(page, 'ArrowDown');
  await waitForText(page, '>(H)ighscores');
  await tapStrip(page, 'Enter');
  await waitForText(page, 'Press any key...');
  assert.equal((await boxes(page)).stripShown, true);
  await page.keyboard.press('Space');
  await waitForText(page, '(P)lay Game');
  const layout = await boxes(page);
  assert.equal(layout.stripShown, false, 'no strip after a key of a real keyboard');
  assert.ok(Math.abs(layout.screen.width - 390) < 1, 'the screen keeps the full width');
  await page.close();
});

test('a tap where the screen has nothing to choose is no key', async () => {
  const page = await openPhone(true);
  await tapCell(page, 12, 40);
  await waitForText(page, '(P)lay Game');
  await tapCell(page, 14, 30); // the menu's help text
  await tapCell(page, 2, 2);   // the backdrop
  await tapText(page, '(I)nstructions');
  await page.waitForFunction(() => !window.vantaborne.text(8).includes('(P)lay Game'));
  const rows = await screenText(page);
  assert.ok(!rows.some((row) => row.includes('Enter Answer')), 'no game was started');
  await page.close();
});
