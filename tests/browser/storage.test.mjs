// The game folder in the browser's storage as real browsers treat it: two tabs that save one
// after the other keep both scores; a browser that refuses, lacks or has filled its storage
// still starts the game, says in words that scores are not kept and saves into memory; a
// store that is aborted, refused for want of space or never answers ends on the error screen.
// A tab that shows the table reads what another tab saved since it opened.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  EMPTY_TABLE, SITE, notices, openBrowser, openGame, playFromTitle, screenText, showHighScores,
  waitForText,
} from './lib.mjs';

let session;
before(async () => {
  session = await openBrowser(SITE, { table: EMPTY_TABLE });
});
after(async () => session && session.close());

const REFUSED = 'Scores cannot be saved in this browser: ';

// Takes Web Locks from the page, so that it falls back on its lease in localStorage.
function withoutWebLocks() {
  Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
}

// Types a name for the place earned and waits until the save has been stored: the places
// (rows 11 to 20) are drawn again from the saved table only then. The name shows at once in
// the entry field as it is typed, so waiting for it anywhere on the screen proves nothing.
async function saveName(page, name) {
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  try {
    await page.waitForFunction((wanted) => {
      for (let row = 11; row <= 20; row++) if (window.vantaborne.text(row).includes(wanted)) return true;
      return false;
    }, { timeout: 15000, polling: 20 }, name);
  } catch (error) {
    const rows = await screenText(page);
    throw new Error(`"${name}" did not come into the places; the screen:\n${rows.join('\n')}`);
  }
}

for (const [lock, prepare] of [['Web Locks', null], ['a lease in localStorage', withoutWebLocks]]) {
  test(`two tabs save one after the other and a third shows both (${lock})`, async () => {
    const first = `Ann ${lock.slice(0, 5)}`;
    const second = `Bob ${lock.slice(0, 5)}`;
    // Both tabs have loaded the folder before either saves.
    const ann = await openGame(session, prepare);
    const bob = await openGame(session, prepare);
    await ann.bringToFront();
    await playFromTitle(ann, 1);
    await saveName(ann, first);

    await bob.bringToFront();
    await playFromTitle(bob, 2);
    await saveName(bob, second);
    // The table shown after the save is the one saved, the other tab's score in it.
    await waitForText(bob, first);

    const third = await openGame(session, prepare);
    await showHighScores(third);
    await waitForText(third, first);
    await waitForText(third, second);
    for (const page of [ann, bob, third]) await page.close();
  });

  test(`the lock is held by one tab at a time (${lock})`, async () => {
    const one = await openGame(session, prepare);
    const other = await openGame(session, prepare);
    assert.equal(await one.evaluate(() => Module.page.lockStorage(2000)), true);
    assert.equal(await other.evaluate(() => Module.page.lockStorage(300)), false, 'taken while held');
    await one.evaluate(() => Module.page.unlockStorage());
    assert.equal(await other.evaluate(() => Module.page.lockStorage(2000)), true, 'taken once let go');
    await other.evaluate(() => Module.page.unlockStorage());
    await one.close();
    await other.close();
  });
}

// Ways a browser keeps its storage from the page, and what the page then says.
const REFUSALS = [
  ['indexedDB.open throws', () => {
    IDBFactory.prototype.open = function () {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    };
  }, 'it refuses this page its storage'],
  ['indexedDB.open fails', () => {
    IDBFactory.prototype.open = function () {
      const request = { error: new DOMException('Internal error opening backing store.', 'UnknownError') };
      setTimeout(() => request.onerror && request.onerror(new Event('error')), 0);
      return request;
    };
  }, 'it refuses this page its storage'],
  ['there is no IndexedDB', () => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  }, 'it has no storage for web pages'],
  ['indexedDB.open never answers', () => {
    IDBFactory.prototype.open = function () {
      return {};
    };
  }, 'its storage did not answer'],
];

for (const [how, refuse, words] of REFUSALS) {
  test(`where ${how}, the title appears and the page says that scores are not kept`, async () => {
    const page = await openGame(session, refuse);
    await waitForText(page, 'Vantaborne Trivia Game');
    await page.waitForFunction(() => window.vantaborne.storageKept === false);
    const said = await notices(page);
    assert.ok(said.includes(REFUSED + words), said);
    await page.keyboard.press('Space');
    await waitForText(page, '(P)lay Game');
    await page.close();
  });
}

test('where indexedDB.open throws, a game saves its score into memory without an error', async () => {
  const page = await openGame(session, REFUSALS[0][1]);
  await playFromTitle(page, 1);
  await saveName(page, 'Kept In Memory');
  const rows = await page.evaluate(() => Array.from({ length: 25 }, (_, i) => window.vantaborne.text(i + 1)));
  assert.ok(!rows.some((row) => row.includes('An Error has been found!')));
  await page.close();
});

test('a store that never answers ends on the error screen within seconds', async () => {
  const page = await openGame(session);
  await playFromTitle(page, 1);
  await page.evaluate(() => {
    Module.page.storeGameFolder = () => {};
  });
  await page.keyboard.type('Never Stored');
  await page.keyboard.press('Enter');
  await waitForText(page, 'An Error has been found!', 15000);
  await page.waitForFunction(() => window.vantaborne.ended !== null);
  await page.close();
});

test('with a storage quota below an empty database the title appears and the page says the storage is full', async () => {
  // A browser of its own, whose site has no database yet.
  const fresh = await openBrowser(SITE, { table: EMPTY_TABLE });
  try {
    const page = await fresh.browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(fresh.url).origin, quotaSize: 1 });
    await page.goto(fresh.url);
    await waitForText(page, 'Vantaborne Trivia Game');
    await page.waitForFunction(() => window.vantaborne.storageKept === false);
    const said = await notices(page);
    assert.ok(said.includes(REFUSED + 'its storage for this site is full'), said);
    await page.keyboard.press('Space');
    await waitForText(page, '(P)lay Game');
  } finally {
    await fresh.close();
  }
});

// Ways the browser ends a save's store, and the error each shows: a transaction it aborts
// (which gives no error event), and a write refused for want of space.
const FAILED_STORES = [
  ['aborted', () => {
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode) {
      const tx = transaction.call(this, stores, mode);
      if (mode === 'readwrite') queueMicrotask(() => tx.abort());
      return tx;
    };
  }, 'Error:  57'],
  ['refused for want of space', () => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  }, 'Error:  61'],
];

for (const [how, fail, error] of FAILED_STORES) {
  test(`a save whose store the browser has ${how} ends on the error screen`, async () => {
    const page = await openGame(session);
    await page.waitForFunction(() => window.vantaborne.storageKept === true);
    await playFromTitle(page, 1);
    await page.evaluate(fail);
    await page.keyboard.type('Not Stored');
    await page.keyboard.press('Enter');
    await waitForText(page, 'An Error has been found!', 15000);
    await waitForText(page, error);
    await page.waitForFunction(() => window.vantaborne.ended !== null);
    await page.close();
  });
}

test('a score saved in one tab is in the table that another, already open, tab shows', async () => {
  const reader = await openGame(session);
  const writer = await openGame(session);
  await writer.bringToFront();
  await playFromTitle(writer, 1);
  await saveName(writer, 'Fresh Read');
  await reader.bringToFront();
  await showHighScores(reader);
  await waitForText(reader, 'Fresh Read');
  for (const page of [reader, writer]) await page.close();
});
