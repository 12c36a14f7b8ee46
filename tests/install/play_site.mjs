// Plays a site in headless Chromium as far as the first question: its page named NAME, the
// title screen and menu showing TITLE.
//   node play_site.mjs SITE TITLE NAME
import assert from 'node:assert/strict';
import { openBrowser, openGame, waitForText } from '../browser/lib.mjs';

const [site, title, name] = process.argv.slice(2);
const session = await openBrowser(site);
try {
  const page = await openGame(session);
  await waitForText(page, title);
  assert.equal(await page.evaluate(() => document.title), name);
  await page.keyboard.press('Space');
  await waitForText(page, '(P)lay Game');
  await page.keyboard.press('p');
  await waitForText(page, 'Enter Answer (1-4)?');
  console.log(`${site}: plays "${title}" as "${name}"`);
} finally {
  await session.close();
}
