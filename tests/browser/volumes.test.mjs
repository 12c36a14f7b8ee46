// Volumes on the web: a site plays the questions.toml beside its page, with a high-score table
// of its own, through the program that reads volumes (a site without one never fetches it); a
// broken one lists its problems instead of starting; a player loads a volume file
// into the page and goes back to the site's questions; `vantaborne-volume site` makes a folder
// that plays its volume as it is served.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { SITE, openBrowser, openGame, playToNameEntry, questionVolume, screenText, waitForQuestion, waitForText } from './lib.mjs';

const VOLUME_TOOL = process.env.VANTABORNE_VOLUME_TOOL ||
  path.join(SITE, '..', 'native', 'tools', 'vantaborne-volume');

function scratch(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `vantaborne-${name}-`));
}
// A copy of the web build's site with `files` ({name: text}) beside its page.
function siteWith(files) {
  const dir = scratch('site');
  fs.cpSync(SITE, dir, { recursive: true });
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
  return dir;
}

async function waitForStart(page) {
  await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0);
}
async function menu(page) {
  await page.keyboard.press('Space');
  await waitForText(page, '(P)lay Game');
}
// The high-score screen from the menu, once `last` (a name the table holds) is on it.
async function highScores(page, last = 'Brother Oswin') { // ninth in the shipped table
  await page.keyboard.press('h');
  await waitForText(page, last);
  return (await screenText(page)).join('\n');
}
// The page's names for what it plays: the browser's tab, the heading, the web app's name.
async function pageNames(page) {
  return page.evaluate(async () => ({
    title: document.title,
    heading: document.querySelector('header h1').textContent,
    manifest: (await (await fetch('manifest.webmanifest')).json()).name,
  }));
}

test('a site plays the questions.toml beside its page, keeping a high-score table of its own', async () => {
  const quiz = questionVolume('Harbour Lights Vol.2');
  const dir = siteWith({ 'questions.toml': quiz.text });
  const session = await openBrowser(dir);
  try {
    const page = await openGame(session);
    // A volume without a name of its own goes by its title; the tab and the heading say so.
    assert.deepEqual((await pageNames(page)).title, 'Harbour Lights Vol.2');
    assert.equal((await pageNames(page)).heading, 'Harbour Lights Vol.2');
    await menu(page);
    await waitForText(page, 'Harbour Lights Vol.2');
    // The volume's table starts empty: none of the series' names.
    const fresh = await highScores(page, 'Press any key...');
    assert.doesNotMatch(fresh, /Brother Oswin|Captain/);
    await page.keyboard.press('Space');
    await waitForText(page, '(P)lay Game');
    await playToNameEntry(page, quiz.key, 6);
    await page.keyboard.type('Quiz Maker');
    await page.keyboard.press('Enter');
    await waitForText(page, `Quiz Maker${' '.repeat(41)}600`);

    // The same site without its volume: the built-in questions, whose table is untouched.
    fs.rmSync(path.join(dir, 'questions.toml'));
    await page.reload();
    await waitForStart(page);
    assert.equal((await pageNames(page)).title, 'Vantaborne Trivia');
    await menu(page);
    await waitForText(page, 'Vantaborne Trivia Game Vol.1');
    assert.doesNotMatch(await highScores(page), /Quiz Maker/);

    // The volume back: its own table still holds the name.
    fs.writeFileSync(path.join(dir, 'questions.toml'), quiz.text);
    await page.reload();
    await waitForStart(page);
    await menu(page);
    assert.match(await highScores(page, 'Quiz Maker'), /Quiz Maker {41}600/);
  } finally {
    await session.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// A volume's own face: its title drawn in block letters on the title screen, its name on the
// page, its subject in the rank line and its own starting entries in the table.
test('a volume wears its own title picture, name, subject and starting table', async () => {
  const quiz = questionVolume('Harbour Quiz');
  const text = quiz.text.replace('title = "Harbour Quiz"\n', 'title = "Harbour Quiz"\n' +
    'subject = "Harbour Lights"\nname = "The Harbour Quiz"\n' +
    '[[high_score]]\nname = "The keeper"\npoints = 900\n');
  const dir = siteWith({ 'questions.toml': text });
  const session = await openBrowser(dir);
  try {
    const page = await openGame(session);
    const title = (await screenText(page)).join('\n');
    assert.match(title, /\xDB\xDC\xDC\xDB/, 'block letters on the title screen');
    assert.match(title, /\xB5 Harbour Quiz \xC6/, 'the title on its rule');
    assert.equal((await pageNames(page)).title, 'The Harbour Quiz');
    assert.equal((await pageNames(page)).heading, 'The Harbour Quiz');
    await menu(page);
    const table = await highScores(page, 'The keeper');
    assert.doesNotMatch(table, /Brother Oswin/);
    await page.keyboard.press('Space');
    await waitForText(page, '(P)lay Game');
    await playToNameEntry(page, quiz.key, 1);
    await waitForText(page, 'You rank a beginner Harbour Lights fan.');
  } finally {
    await session.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// The page has two programs: the one that reads volumes is a third larger, so a site without
// a volume never fetches it, and only the chosen program's script runs.
test('a site without a volume plays the smaller program, and one with a volume the reader', async () => {
  const quiz = questionVolume('Harbour Lights Vol.3');
  for (const [files, program, other] of [[{}, 'vantaborne', 'vantaborne-volumes'],
    [{ 'questions.toml': quiz.text }, 'vantaborne-volumes', 'vantaborne']]) {
    const dir = siteWith(files);
    const session = await openBrowser(dir);
    try {
      const page = await session.browser.newPage();
      const fetched = new Set();
      page.on('request', (request) => fetched.add(new URL(request.url()).pathname));
      await page.goto(session.url);
      await waitForStart(page);
      assert.equal(await page.evaluate(() => window.vantaborne.program), program);
      const scripts = await page.$$eval('script[src]', (all) => all.map((s) => new URL(s.src).pathname));
      assert.ok(scripts.includes(`/${program}.js`), scripts.join(' '));
      assert.ok(!scripts.includes(`/${other}.js`), scripts.join(' '));
      if (program === 'vantaborne') {
        assert.ok(!fetched.has('/vantaborne-volumes.wasm') && !fetched.has('/vantaborne-volumes.js'),
          [...fetched].join(' '));
      }
      await menu(page);
      await waitForText(page, program === 'vantaborne' ? 'Vantaborne Trivia Game Vol.1' : 'Harbour Lights Vol.3');
    } finally {
      await session.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
});

test('a broken volume lists every problem with its line on the page instead of starting', async () => {
  const dir = siteWith({ 'questions.toml': 'title = 5\n[[question]]\n' });
  const session = await openBrowser(dir);
  try {
    const page = await session.browser.newPage();
    await page.goto(session.url);
    await page.waitForFunction(() => window.vantaborne && window.vantaborne.ended !== null);
    const shown = await page.$$eval('#volume-problems li', (items) => items.map((i) => i.textContent));
    assert.ok(shown.includes('questions.toml:1: the title must be a text in double quotes'), shown.join('\n'));
    assert.ok(shown.includes('questions.toml:2: question 1 has no category'), shown.join('\n'));
    assert.equal(await page.$eval('#volume-problems', (e) => e.hidden), false);
    assert.equal(await page.evaluate(() => window.vantaborne.draws), 0);
    // In place of the screen, which never showed: no black square with a loading bar above.
    assert.equal(await page.$eval('#display', (e) => getComputedStyle(e).display), 'none');

    // A file the player loads is named by its own name, in the heading and in every line.
    const file = path.join(dir, 'mine.toml');
    fs.writeFileSync(file, 'title = 5\n');
    await page.reload();
    const input = await page.$('#volume-file');
    await Promise.all([page.waitForNavigation(), input.uploadFile(file)]);
    await page.waitForFunction(() => window.vantaborne && window.vantaborne.ended !== null);
    assert.equal(await page.$eval('#volume-problems h2', (e) => e.textContent), 'mine.toml cannot be played:');
    const loaded = await page.$$eval('#volume-problems li', (items) => items.map((i) => i.textContent));
    assert.ok(loaded.includes('mine.toml:1: the title must be a text in double quotes'), loaded.join('\n'));
  } finally {
    await session.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a volume loaded through the file input is played, and the site\'s own questions come back', async () => {
  const quiz = questionVolume('A Friend\'s Quiz');
  const dir = scratch('file');
  const file = path.join(dir, 'friend.toml');
  fs.writeFileSync(file, quiz.text);
  const session = await openBrowser();
  try {
    const page = await openGame(session);
    assert.equal(await page.$eval('#site-volume', (e) => e.hidden), true);
    const input = await page.$('#volume-file');
    await Promise.all([page.waitForNavigation(), input.uploadFile(file)]);
    await waitForStart(page);
    await menu(page);
    await waitForText(page, 'A Friend\'s Quiz');
    await page.keyboard.press('p');
    await waitForQuestion(page, quiz.key, 1);

    await Promise.all([page.waitForNavigation(), page.click('#site-volume')]);
    await waitForStart(page);
    await menu(page);
    await waitForText(page, 'Vantaborne Trivia Game Vol.1');
    assert.equal(await page.$eval('#site-volume', (e) => e.hidden), true);

    // A file dropped on the page is played the same way.
    await Promise.all([page.waitForNavigation(), page.evaluate((text) => {
      const dropped = new DataTransfer();
      dropped.items.add(new File([text.replace('A Friend\'s Quiz', 'Dropped Quiz')], 'dropped.toml'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
    }, quiz.text)]);
    await waitForStart(page);
    await menu(page);
    await waitForText(page, 'Dropped Quiz');

    // A file of exactly 1 MiB, the most the game reads, is played; one byte more is refused
    // with a notice, and the page stays as it is.
    const ofSize = (size, title) => {
      const text = quiz.text.replace('A Friend\'s Quiz', title);
      return `${text}#${'x'.repeat(size - text.length - 2)}\n`;
    };
    const drop = (text, name) => page.evaluate((t, n) => {
      const dropped = new DataTransfer();
      dropped.items.add(new File([t], n));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
    }, text, name);
    const largest = 1024 * 1024;
    await Promise.all([page.waitForNavigation(), drop(ofSize(largest, 'The Largest Quiz'), 'largest.toml')]);
    await waitForStart(page);
    await menu(page);
    await waitForText(page, 'The Largest Quiz');
    await drop(ofSize(largest + 1, 'Too Large'), 'larger.toml');
    await page.waitForFunction(() => document.getElementById('notice').textContent
      .includes('larger.toml is 1048577 bytes; a volume of questions is at most 1 MB.'));
    await waitForText(page, 'The Largest Quiz');
  } finally {
    await session.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('vantaborne-volume site makes a folder that plays its volume as it is served', async () => {
  const quiz = questionVolume('Harbour Lights Vol.3');
  const dir = scratch('made');
  const file = path.join(dir, 'questions.toml');
  fs.writeFileSync(file, quiz.text);
  // The author's own title picture beside the volume: a whole screen of Z.
  const picture = Buffer.alloc(7 + 4000);
  picture.set([0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F]);
  for (let cell = 0; cell < 2000; cell++) picture.set([0x5A, 0x1F], 7 + 2 * cell);
  fs.writeFileSync(path.join(dir, '001.scr'), picture);
  const out = path.join(dir, 'site');
  execFileSync(VOLUME_TOOL, ['site', file, '-o', out, '--from', SITE]);
  const session = await openBrowser(out);
  try {
    const page = await openGame(session);
    // Named for the volume before any script runs: the page as served.
    const served = await (await fetch(session.url)).text();
    assert.match(served, /<title>Harbour Lights Vol\.3<\/title>/);
    assert.match(served, /<h1>Harbour Lights Vol\.3<\/h1>/);
    assert.deepEqual(await pageNames(page),
      { title: 'Harbour Lights Vol.3', heading: 'Harbour Lights Vol.3', manifest: 'Harbour Lights Vol.3' });
    assert.equal((await screenText(page))[11], 'Z'.repeat(80), 'the author\'s own title picture');
    await menu(page);
    await waitForText(page, 'Harbour Lights Vol.3');
    await page.keyboard.press('p');
    const question = await waitForQuestion(page, quiz.key, 1);
    await page.keyboard.press(String(question.correct));
    await waitForText(page, 'CORRECT');
  } finally {
    await session.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
