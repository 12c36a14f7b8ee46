// The page for a player who cannot see the canvas: a player that reads only the page's words
// (the accessibility tree as Chromium gives it to a screen reader, and the live region's
// announcements) plays a game to the name entry and the high-score table, with axe-core checking
// every screen on the way, and one with no keyboard plays by activating the words' buttons;
// blinking stops when reduced motion is asked for; browser zoom makes the canvas larger.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { answerKey, openBrowser, openGame, waitForFaithfulCanvas } from './lib.mjs';

const require = createRequire(import.meta.url);
const AXE = require.resolve('axe-core/axe.min.js');

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => session && session.close());

// The page's words as the program last described them.
async function words(page) {
  return page.evaluate(() => window.vantaborne.words);
}

// Waits until the description satisfies `wanted` (a function of it, run in the page).
async function waitForWords(page, wanted, what, timeout = 20000) {
  try {
    await page.waitForFunction(wanted, { timeout, polling: 20 });
  } catch (error) {
    throw new Error(`${what} did not come; the words: ${JSON.stringify(await words(page))}`);
  }
  return words(page);
}

// The nodes of the accessibility tree a screen reader gets: role and name, the ignored left out.
async function accessibilityTree(page) {
  const client = await page.target().createCDPSession();
  await client.send('Accessibility.enable');
  const { nodes } = await client.send('Accessibility.getFullAXTree');
  await client.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  // A node's words: its name, or else the text of what it holds (a list item, a cell).
  const textOf = (n) => {
    if (n.role && n.role.value === 'StaticText') return n.name ? String(n.name.value) : '';
    return (n.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(textOf).join('');
  };
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role ? n.role.value : '',
    name: n.name && n.name.value ? String(n.name.value) : textOf(n),
    live: (n.properties || []).find((p) => p.name === 'live')?.value.value,
  }));
}
function hasNode(tree, role, name) {
  return tree.some((n) => n.role === role && n.name.trim() === name);
}

// axe-core's violations on the page as it stands.
async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) {
    await page.addScriptTag({ path: AXE });
  }
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
  return violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}
async function expectNoViolations(page, where) {
  assert.deepEqual(await axeViolations(page), [], `axe-core on ${where}`);
}

async function announcements(page) {
  return page.evaluate(() => window.vantaborne.announcements.slice());
}
function countIn(list, text) {
  return list.filter((said) => said.includes(text)).length;
}

const waitsForAnswer = () => {
  const w = window.vantaborne.words;
  return w && w.screen === 'game' && w.items.filter((i) => i.role === 'answer').length === 4 &&
         w.items.some((i) => i.id === 'answer prompt') && !w.items.some((i) => i.anyKey);
};

// The key of the right answer of the question in `described`, from the built-in content.
function rightKey(described, key) {
  const question = described.items.find((i) => i.role === 'question').text;
  for (const [line1, answer] of key) {
    if (question === line1 || question.startsWith(`${line1} `)) {
      const item = described.items.find((i) => i.role === 'answer' && i.text === answer);
      if (item) return item.key;
    }
  }
  throw new Error(`no crib for "${question}"`);
}

test('a player who reads only the words plays to the high-score table', async () => {
  const page = await openGame(session);
  const key = answerKey();

  // The title: the page's heading and landmarks.
  await waitForWords(page, () => window.vantaborne.words && window.vantaborne.words.screen === 'title', 'the title');
  let tree = await accessibilityTree(page);
  assert.ok(hasNode(tree, 'heading', 'Vantaborne Trivia'), 'the page has its heading');
  assert.ok(tree.some((n) => n.role === 'main'), 'the page has a main landmark');
  assert.ok(tree.some((n) => n.role === 'banner'), 'the page has a banner landmark');
  assert.ok(hasNode(tree, 'button', 'Sound: on'));
  assert.ok(tree.some((n) => n.role === 'button' && n.name.startsWith('Blinking')));
  await expectNoViolations(page, 'the title');

  // The menu: its entries as a list, the highlighted one current; the highlight is announced.
  await page.keyboard.press('Space');
  await waitForWords(page, () => window.vantaborne.words.screen === 'menu', 'the menu');
  tree = await accessibilityTree(page);
  for (const entry of ['(P)lay Game', '(I)nstructions', '(H)ighscores', '(Q)uit to DOS']) {
    assert.ok(hasNode(tree, 'listitem', entry), `menu entry ${entry}`);
  }
  assert.equal(await page.$eval('#words li[aria-current="true"]', (li) => li.textContent), '(P)lay Game');
  await expectNoViolations(page, 'the menu');
  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(() => window.vantaborne.announcements.some((a) => a.includes('(I)nstructions, highlighted')));
  assert.equal(await page.$eval('#words li[aria-current="true"]', (li) => li.textContent), '(I)nstructions');

  // A question: heading, category, four numbered answers, announced once.
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  for (let answered = 0; ; answered++) {
    const asked = await waitForWords(page, waitsForAnswer, `question ${answered + 1}`);
    const question = asked.items.find((i) => i.role === 'question').text;
    const answers = asked.items.filter((i) => i.role === 'answer');
    if (answered === 0) {
      tree = await accessibilityTree(page);
      assert.ok(hasNode(tree, 'heading', question), 'the question is a heading');
      assert.ok(tree.some((n) => n.role === 'list' && n.name === 'Answers'));
      for (const a of answers) assert.ok(hasNode(tree, 'listitem', a.text), `answer ${a.key}`);
      assert.deepEqual(answers.map((a) => a.key), ['1', '2', '3', '4']);
      assert.ok(tree.some((n) => n.live === 'polite'), 'a polite live region');
      await expectNoViolations(page, 'a question');

      // Announced once, and the bonus's early steps are not: wait for its first step.
      await page.waitForFunction(() => window.vantaborne.words.items.some((i) => i.role === 'bonus' && i.value === '90'), { timeout: 10000 });
      const said = await announcements(page);
      assert.equal(countIn(said, question), 1, `the question announced once: ${JSON.stringify(said)}`);
      const withQuestion = said.find((s) => s.includes(question));
      for (const a of answers) assert.ok(withQuestion.includes(`${a.key}. ${a.text}`), `answer ${a.key} announced with it`);
      assert.equal(countIn(said, 'BONUS = 90'), 0, 'the bonus is not announced every second');
      // Asked for with B, the bonus is said.
      await page.keyboard.press('b');
      await page.waitForFunction(() => window.vantaborne.announcements.some((a) => /^BONUS = \d+ Score: 0$/.test(a)));
      // The live region holds the last four announcements, so that a reader still busy with
      // one does not lose the next.
      const region = await page.evaluate(() => ({
        kept: Array.from(document.querySelectorAll('#spoken p'), (p) => p.textContent),
        last: window.vantaborne.announcements.slice(-4),
      }));
      assert.equal(region.last.length, 4);
      assert.deepEqual(region.kept, region.last);
    }

    const right = answered < 6;
    const pressed = right ? rightKey(asked, key) : (rightKey(asked, key) === '1' ? '2' : '1');
    await page.keyboard.press(pressed);
    if (answered === 8) break; // the third miss ends the game
    const outcome = right ? 'CORRECT' : 'INCORRECT';
    const box = await waitForWords(page, () => window.vantaborne.words.items.some((i) => i.id === 'box'), `the box after ${outcome}`);
    assert.equal(box.items.find((i) => i.role === 'outcome').text, outcome);
    if (answered === 0) {
      tree = await accessibilityTree(page);
      assert.ok(tree.some((n) => n.name.trim() === 'CORRECT'), 'the outcome is in the tree');
      assert.ok(tree.some((n) => n.name.trim() === 'Press Any Key...'), 'the prompt is in the tree');
      const said = await announcements(page);
      assert.equal(countIn(said, 'CORRECT'), 1, `the outcome announced once: ${JSON.stringify(said)}`);
      assert.equal(countIn(said, 'Press Any Key...'), 1);
      await expectNoViolations(page, 'the box');
      // Once the question is answered, B tells no bonus: that bonus is over. The key is kept
      // from the game here, so that the box still stands when the words hear it (a key the
      // game takes moves it on at once).
      const bonusSaid = () => page.evaluate(() => window.vantaborne.announcements.filter((a) => /^BONUS = .*Score: /.test(a)).length);
      const before = await bonusSaid();
      await page.evaluate(() => window.addEventListener('keydown', (e) => e.preventDefault(), { capture: true, once: true }));
      await page.keyboard.press('b');
      assert.equal(await bonusSaid(), before, 'no bonus told after the answer');
    }
    await page.keyboard.press('Space');
  }

  // The name entry: a labelled field that holds what is typed.
  await waitForWords(page, () => window.vantaborne.words.items.some((i) => i.role === 'field'), 'the name entry');
  tree = await accessibilityTree(page);
  assert.ok(tree.some((n) => n.role === 'textbox' && n.name.trim() === 'Enter Name:'), 'a labelled text field');
  await expectNoViolations(page, 'the name entry');
  await page.keyboard.type('Ears Only');
  await page.waitForFunction(() => document.querySelector('#words [role="textbox"]').textContent === 'Ears Only');
  await page.keyboard.press('Enter');

  // The high-score table: a table with its headers, the new place and the rating.
  const table = await waitForWords(page, () => window.vantaborne.words.items.some((i) => i.role === 'cell' && i.text === 'Ears Only'), 'the saved place');
  assert.ok(table.items.some((i) => i.id === 'rating' && i.text.includes('Vantaborne')));
  tree = await accessibilityTree(page);
  assert.ok(tree.some((n) => n.role === 'table'), 'the high scores are a table');
  assert.ok(hasNode(tree, 'columnheader', 'Name') && hasNode(tree, 'columnheader', 'Points'));
  const score = table.items.find((i) => i.id === 'game score').value;
  assert.ok(hasNode(tree, 'row', `Ears Only${score}`), `the new place's row, ${score} points`);
  assert.ok(hasNode(tree, 'cell', 'Ears Only') && hasNode(tree, 'cell', score));
  assert.equal(await page.$$eval('#words table tbody tr', (rows) => rows.length), 10);
  await expectNoViolations(page, 'the high scores');
  await page.close();
});

// Activates the button among the page's words that `selector` and `text` name, as a screen
// reader does (a click, with no key pressed).
async function activate(page, selector, text = null) {
  const found = await page.evaluate((css, wanted) => {
    const button = [...document.querySelectorAll(`#words ${css}`)]
      .find((b) => wanted === null || b.textContent === wanted);
    if (!button) return null;
    button.click();
    return button.tabIndex;
  }, selector, text);
  assert.notEqual(found, null, `a button ${selector} ${text || ''} among the words`);
  assert.equal(found, -1, 'the words\' buttons are out of the Tab order');
}

test('a reader with no keyboard plays by activating the words: prompts, menu entries, answers', async () => {
  const page = await openGame(session);
  const key = answerKey();
  await waitForWords(page, () => window.vantaborne.words && window.vantaborne.words.screen === 'title' &&
    window.vantaborne.words.items.some((i) => i.role === 'prompt'), "the title's prompt");
  await activate(page, 'button', 'Press any key...');
  await waitForWords(page, () => window.vantaborne.words.screen === 'menu', 'the menu');
  const tree = await accessibilityTree(page);
  assert.ok(hasNode(tree, 'button', '(P)lay Game'), 'the entry is a button');
  await activate(page, 'ul button', '(P)lay Game');
  for (let answered = 0; answered < 2; answered++) {
    const asked = await waitForWords(page, waitsForAnswer, `question ${answered + 1}`);
    const right = rightKey(asked, key);
    await activate(page, `ol button[data-key="${right}"]`);
    const box = await waitForWords(page, () => window.vantaborne.words.items.some((i) => i.id === 'box'), 'the box');
    assert.equal(box.items.find((i) => i.role === 'outcome').text, 'CORRECT');
    await activate(page, 'button', 'Press Any Key...');
  }
  await waitForWords(page, waitsForAnswer, 'the third question');
  assert.equal(await page.evaluate(() => window.vantaborne.words.items.find((i) => i.id === 'score').value), '200');
  await page.close();
});

test('the error screen says its message, and axe-core finds nothing wrong there', async () => {
  const page = await openGame(session);
  await page.evaluate(() => Module.FS.unlink('/vantaborne/003.scr'));
  await page.keyboard.press('Space');
  await waitForWords(page, () => window.vantaborne.words.screen === 'menu', 'the menu');
  await page.keyboard.press('i');
  const error = await waitForWords(page, () => window.vantaborne.words.screen === 'error', 'the error screen');
  assert.equal(error.items[0].text, 'An Error has been found!');
  const tree = await accessibilityTree(page);
  assert.ok(hasNode(tree, 'heading', 'An Error has been found!'));
  assert.ok(tree.some((n) => n.name.trim() === 'Error: 53'));
  await expectNoViolations(page, 'the error screen');
  await page.close();
});

// Plays the first question wrong, so that the blinking miss line stands under the box.
async function missFirstQuestion(page) {
  const key = answerKey();
  await page.keyboard.press('Space');
  await waitForWords(page, () => window.vantaborne.words.screen === 'menu', 'the menu');
  await page.keyboard.press('p');
  const asked = await waitForWords(page, waitsForAnswer, 'the first question');
  await page.keyboard.press(rightKey(asked, key) === '1' ? '2' : '1');
  await waitForWords(page, () => window.vantaborne.words.items.some((i) => i.id === 'box'), 'the box');
}

// Whether the page's blinking cells reach their off phase within `ms`, watched in the page.
async function blinksWithin(page, ms) {
  return page.evaluate((within) => new Promise((resolve) => {
    const end = performance.now() + within;
    (function watch() {
      if (window.vantaborne.blinkOff) resolve(true);
      else if (performance.now() > end) resolve(false);
      else setTimeout(watch, 10);
    })();
  }), ms);
}

// Whether the blinking cells change phase `changes` times within `ms`: they keep blinking.
async function keepsBlinkingWithin(page, changes, ms) {
  return page.evaluate((wanted, within) => new Promise((resolve) => {
    const end = performance.now() + within;
    let phase = window.vantaborne.blinkOff;
    let seen = 0;
    (function watch() {
      if (window.vantaborne.blinkOff !== phase) {
        phase = window.vantaborne.blinkOff;
        seen++;
      }
      if (seen >= wanted) resolve(true);
      else if (performance.now() > end) resolve(false);
      else setTimeout(watch, 10);
    })();
  }), changes, ms);
}

test('with reduced motion asked for, no cell blinks; otherwise the miss line does', async () => {
  // Without: the miss line blinks (its off phase comes within a blink, about 0.46 s).
  const moving = await openGame(session);
  assert.equal(await moving.evaluate(() => window.vantaborne.motion), true);
  await missFirstQuestion(moving);
  assert.equal(await blinksWithin(moving, 3000), true, 'the miss line blinks');
  await moving.close();

  const still = await session.browser.newPage();
  await still.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  await still.goto(session.url);
  await still.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0);
  assert.equal(await still.evaluate(() => window.vantaborne.motion), false);
  assert.equal(await still.$eval('#blinking', (b) => b.getAttribute('aria-pressed')), 'false');
  await missFirstQuestion(still);
  // Six blink phases' time, and the miss line stays in its on phase throughout.
  assert.equal(await blinksWithin(still, 1500), false, 'no cell blinks');
  await waitForFaithfulCanvas(still, 'on');

  // The reader's own choice wins over the system's: blinking on again, at once, while the
  // game still waits for its key (the drawing at the click alone may catch the off phase).
  await still.click('#blinking');
  assert.equal(await still.evaluate(() => window.vantaborne.motion), true);
  assert.equal(await keepsBlinkingWithin(still, 3, 5000), true, 'blinking again once chosen');
  await still.close();
});

test('at 200 % browser zoom the canvas is larger than at 100 %', async () => {
  const page = await openGame(session);
  const width = async () => page.evaluate(() =>
    document.getElementById('screen').getBoundingClientRect().width * window.devicePixelRatio);
  // Zooming keeps the window's size in device pixels and doubles the CSS pixel.
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  const at100 = await width();
  await page.setViewport({ width: 640, height: 400, deviceScaleFactor: 2 });
  const at200 = await width();
  assert.ok(at200 > at100, `canvas ${at200} device pixels wide at 200 %, ${at100} at 100 %`);
  await page.close();
});
