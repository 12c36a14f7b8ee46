// A scripted player plays the page by reading its screen: it answers six questions right and
// then misses three, reaches the name entry and saves its name. The name is still in the table
// after the page is reloaded (the game folder in the browser's storage); and a save the browser
// cannot store ends on the error screen, with the "Play again" button under it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openBrowser, openGame, playFromTitle, showHighScores, tableRow, waitForText } from './lib.mjs';

const NAME = 'Web Player';
let session;
before(async () => {
  session = await openBrowser();
});
after(async () => session && session.close());

test('a scripted player reaches the name entry, and its score is kept across a reload', async () => {
  const page = await openGame(session);
  await playFromTitle(page, 6);
  await page.keyboard.type(NAME);
  await page.keyboard.press('Enter');
  await waitForText(page, tableRow(NAME, 600));

  await page.reload();
  await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0);
  await showHighScores(page);
  await waitForText(page, tableRow(NAME, 600));
  await page.close();
});

test('a save the browser cannot store ends on the error screen, and the page offers to play again', async () => {
  const page = await openGame(session);
  // Seven right: above the place the first test's 600 took, if it ran.
  await playFromTitle(page, 7);
  await page.evaluate(() => {
    Module.page.storeGameFolder = (done) => done(new Error('the storage is full'));
  });
  await page.keyboard.type('Unlucky');
  await page.keyboard.press('Enter');
  await waitForText(page, 'An Error has been found!');
  await page.waitForFunction(() => window.vantaborne.ended !== null);
  assert.equal(await page.$eval('#again', (button) => button.hidden), false);
  await page.close();
});
