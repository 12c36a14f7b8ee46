// Longer time limits on the page: the "Time limits" button and T on the menu change the setting,
// the menu names it, the next visit remembers it; a game started with it takes its countdown
// that many times as long and keeps its score in a table of its own, away from the standard one;
// a volume loaded into the page starts with the player's setting and then keeps its own.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  EMPTY_TABLE, SITE, answerKey, notices, openBrowser, openGame, playToNameEntry, questionVolume,
  waitForText,
} from './lib.mjs';

let session;
before(async () => {
  session = await openBrowser(SITE, { table: EMPTY_TABLE });
});
after(async () => session && session.close());

const timeButton = (page) => page.$eval('#time', (button) => ({
  text: button.textContent, hidden: button.hidden,
}));

// From the title to the menu, then T until the menu names `name` ("x4"), or shows no time box
// for "standard".
async function menuWithTime(page, name) {
  await page.keyboard.press('Space');
  await waitForText(page, '(P)lay Game');
  for (let presses = 0; presses < 4; presses++) {
    const shown = await page.evaluate(() => window.vantaborne.text(20));
    if (name === 'standard' ? !shown.includes('(T)ime') : shown.includes(`(T)ime limits ${name} `)) return;
    await page.keyboard.press('t');
    await page.waitForFunction((before) => window.vantaborne.text(20) !== before, {}, shown);
  }
  throw new Error(`the menu never named the time limits ${name}`);
}

test('the button and T on the menu change the time setting, and the next visit keeps it', async () => {
  const page = await openGame(session);
  await page.waitForFunction(() => window.vantaborne.timeSetting === 1);
  assert.deepEqual(await timeButton(page), { text: 'Time limits: standard', hidden: false });
  await page.keyboard.press('Space');
  await waitForText(page, '(P)lay Game');
  assert.ok(!(await page.evaluate(() => window.vantaborne.text(20))).includes('(T)ime'));

  await page.click('#time');
  await waitForText(page, '(T)ime limits x2 ');
  assert.deepEqual(await timeButton(page), { text: 'Time limits: x2', hidden: false });
  assert.match(await notices(page), /Time limits x2: every time limit of a game is 2 times as long/);
  // The menu's words tell it, as the program decides.
  await page.waitForFunction(() => window.vantaborne.announcements.some((a) => a === '(T)ime limits x2.'));
  // The click handed the keyboard back to the game: T goes on from there.
  await page.keyboard.press('t');
  await waitForText(page, '(T)ime limits x4 ');
  await page.waitForFunction(() => document.getElementById('time').textContent === 'Time limits: x4');

  await page.reload();
  await page.waitForFunction(() => window.vantaborne.draws > 0 && window.vantaborne.timeSetting === 4);
  assert.deepEqual(await timeButton(page), { text: 'Time limits: x4', hidden: false });
  await page.keyboard.press('Space');
  await waitForText(page, '(T)ime limits x4 ');

  // Back to the standard time: the menu's box goes and the notice with it.
  await page.keyboard.press('t');
  await waitForText(page, '(T)ime limits x10 ');
  await page.click('#time');
  await page.waitForFunction(() => !window.vantaborne.text(20).includes('(T)ime'));
  assert.equal(await notices(page), '');
  await page.close();
});

test('a game with time limits x4 steps its countdown 16 s on and saves into a table of its own', async () => {
  const page = await openGame(session);
  await menuWithTime(page, 'x4');
  let wait = null;
  await playToNameEntry(page, answerKey(), 1, {
    async question() {
      // The first step's tone (780 Hz) after the question's (680 Hz), on the program's clock.
      const tones = await page.waitForFunction(() => {
        const all = window.vantaborne.tones;
        const step = all.findIndex((t) => t.hertz === 780);
        return step > 0 && all[step - 1].hertz === 680 ? [all[step - 1].startMs, all[step].startMs] : false;
      }, { timeout: 40000, polling: 100 });
      const [asked, stepped] = await tones.jsonValue();
      wait = stepped - asked;
    },
  });
  assert.ok(wait >= 16000 && wait < 40000, `the first step came ${wait} ms after the question`);
  await page.keyboard.type('Slow Ann');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.vantaborne.text(11).includes('Slow Ann'), { timeout: 15000 });
  assert.ok((await page.evaluate(() => window.vantaborne.text(10))).includes(' Time limits x4 '));
  await page.keyboard.press('Space');

  // The standard table is the shipped one still; the table of x4 keeps the score.
  for (const name of ['x10', 'standard']) {
    await page.keyboard.press('t');
    await waitForText(page, name === 'standard' ? '(P)lay Game' : `(T)ime limits ${name} `);
  }
  await page.waitForFunction(() => !window.vantaborne.text(20).includes('(T)ime'));
  await page.keyboard.press('h');
  await waitForText(page, 'Nobody 1');
  const rows = await page.evaluate(() => Array.from({ length: 25 }, (_, i) => window.vantaborne.text(i + 1)));
  assert.ok(!rows.some((row) => row.includes('Slow Ann') || row.includes('Time limits')));
  await page.close();
});

test('a volume loaded into the page starts with the player\'s time setting, then keeps its own', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantaborne-time-volume-'));
  const file = path.join(dir, 'friend.toml');
  fs.writeFileSync(file, questionVolume('A Slow Quiz').text);
  try {
    const page = await openGame(session);
    await menuWithTime(page, 'x2');
    const input = await page.$('#volume-file');
    await Promise.all([page.waitForNavigation(), input.uploadFile(file)]);
    await page.waitForFunction(() => window.vantaborne.draws > 0 && window.vantaborne.timeSetting === 2);
    await page.keyboard.press('Space');
    await waitForText(page, 'A Slow Quiz');
    await waitForText(page, '(T)ime limits x2 ');
    await page.keyboard.press('t');
    await waitForText(page, '(T)ime limits x4 ');

    // The site's own questions keep theirs.
    await Promise.all([page.waitForNavigation(), page.click('#site-volume')]);
    await page.waitForFunction(() => window.vantaborne.draws > 0 && window.vantaborne.timeSetting === 2);
    await menuWithTime(page, 'x2');
    await page.close();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
