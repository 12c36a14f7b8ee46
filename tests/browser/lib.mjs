// What the browser tests share: the site served on a free local port, Debian's Chromium
// started headless through puppeteer-core, and ways to read the game's screen back, from the
// page's debugging hook (the model's cells) and from the canvas's pixels.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SITE = process.env.VANTABORNE_SITE || path.join(here, '..', '..', 'build', 'web', 'site');
export const SHOT = process.env.VANTABORNE_SHOT || path.join(SITE, '..', 'native', 'tools', 'screenshot', 'vantaborne-shot');
export const GAME = process.env.VANTABORNE_GAME || path.join(SITE, '..', 'native', 'game');

// Debian's chromium: VANTABORNE_CHROMIUM, else the first `chromium` on PATH.
export function chromiumPath() {
  if (process.env.VANTABORNE_CHROMIUM) return process.env.VANTABORNE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

// A volume of 100 questions that are none of the built-in ones, and its answer key.
export function questionVolume(title) {
  const key = new Map();
  let text = `title = "${title}"\n`;
  for (let n = 1; n <= 100; n++) {
    const question = `Which lamp is lit on harbour night ${n}?`;
    key.set(question, `The lamp of pier ${n}`);
    text += `\n[[question]]\ncategory = "HARBOUR NIGHTS"\nquestion = "${question}"\n` +
      `answers = ["The lamp of pier ${n}", "The bell of pier ${n}", "The gull of pier ${n}", ` +
      `"The tide of pier ${n}"]\n`;
  }
  return { text, key };
}

// A high-score table of ten places with no points: any game with one right answer earns a
// place, so that a test reaches the name entry after four questions.
export const EMPTY_TABLE = Array.from({ length: 10 }, (_, i) => `Nobody ${i + 1}\r\n 0 \r\n`).join('');

// A served site (the web build's, or the folder `root`) and a headless browser, both ended by
// close(). With `table`, the site is a copy whose shipped high-score table is that text.
export async function openBrowser(root = SITE, { table = null } = {}) {
  let copy = null;
  if (table !== null) {
    copy = fs.mkdtempSync(path.join(os.tmpdir(), 'vantaborne-site-'));
    fs.cpSync(root, copy, { recursive: true });
    fs.writeFileSync(path.join(copy, 'game', 'highscor.sys'), table, 'latin1');
    root = copy;
  }
  const server = await serve(root, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantaborne-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=900,700'];
  // Chromium's sandbox refuses to run as root; nowhere else is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, headless: true,
    userDataDir: profile });
  const url = `http://localhost:${server.address().port}/`;
  return {
    browser, url,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
      fs.rmSync(profile, { recursive: true, force: true });
      if (copy) fs.rmSync(copy, { recursive: true, force: true });
    },
  };
}

// Opens the game in a new tab; resolves once the program shows its first screen. `prepare`,
// if given, runs in the page before any of its scripts (to take something from the browser).
export async function openGame(session, prepare = null, ...args) {
  const page = await session.browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  if (prepare) await page.evaluateOnNewDocument(prepare, ...args);
  await page.goto(session.url);
  await page.waitForFunction(() => window.vantaborne && window.vantaborne.draws > 0);
  return page;
}

// Code page 437 codes of the row (1 to 25) as a string of char codes 0 to 255.
export function rowText(cells, row) {
  let text = '';
  for (let column = 0; column < 80; column++) text += String.fromCharCode(cells[((row - 1) * 80 + column) * 2]);
  return text;
}
export async function cells(page) {
  return page.evaluate(() => window.vantaborne.cells());
}
export async function screenText(page) {
  const c = await cells(page);
  const rows = [];
  for (let row = 1; row <= 25; row++) rows.push(rowText(c, row));
  return rows;
}
// Waits until some row of the screen holds `text`; returns the row's number.
export async function waitForText(page, text, timeout = 15000) {
  try {
    const handle = await page.waitForFunction((wanted) => {
      for (let row = 1; row <= 25; row++) if (window.vantaborne.text(row).includes(wanted)) return row;
      return false;
    }, { timeout, polling: 20 }, text);
    return await handle.jsonValue();
  } catch (error) {
    const rows = await screenText(page);
    throw new Error(`"${text}" did not come; the screen:\n${rows.join('\n')}`);
  }
}

// The canvas's 640 x 400 RGBA pixels.
export async function canvasPixels(page) {
  return (await snapshot(page)).pixels;
}

// The native screenshot tool's drawing, as raw RGBA pixels: of a dump of cells, or of the
// screen that a key script reaches in a copy of the game folder.
export function drawCells(cellBytes, blink = 'on') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantaborne-cells-'));
  try {
    fs.writeFileSync(path.join(dir, 'cells'), Buffer.from(cellBytes));
    execFileSync(SHOT, ['--blink', blink, '--rgba', '--cells', path.join(dir, 'cells'), '-o', path.join(dir, 'out')]);
    return fs.readFileSync(path.join(dir, 'out'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
export function drawScript(steps, blink = 'on') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantaborne-shot-'));
  try {
    for (const name of fs.readdirSync(GAME)) fs.copyFileSync(path.join(GAME, name), path.join(dir, name));
    execFileSync(SHOT, ['--game', dir, '--blink', blink, '--rgba', '-o', path.join(dir, 'out'), ...steps]);
    return fs.readFileSync(path.join(dir, 'out'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Waits until the canvas shows exactly `expected`; on time-out, says how many pixels differ.
export async function waitForPixels(page, expected, timeout = 5000) {
  const end = Date.now() + timeout;
  let differing = -1;
  for (;;) {
    const pixels = await canvasPixels(page);
    differing = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] !== expected[i] || pixels[i + 1] !== expected[i + 1] || pixels[i + 2] !== expected[i + 2]) differing++;
    }
    if (differing === 0) return;
    if (Date.now() > end) throw new Error(`${differing} pixels of the canvas differ from the expected picture`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The canvas's pixels and the cells and blink phase they were drawn from, taken at one moment.
export async function snapshot(page) {
  const taken = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { pixels: btoa(binary), cells: window.vantaborne.cells(), blinkOff: window.vantaborne.blinkOff };
  });
  return { pixels: Buffer.from(taken.pixels, 'base64'), cells: taken.cells, blinkOff: taken.blinkOff };
}

// How many pixels of two RGBA pictures differ.
export function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) count++;
  }
  return count + Math.abs(a.length - b.length) / 4;
}

// Waits until the canvas shows the rasterizer's drawing of the cells it was drawn from, in the
// blink phase wanted (any, when none is given); returns that snapshot.
export async function waitForFaithfulCanvas(page, phase = null, timeout = 5000) {
  const end = Date.now() + timeout;
  let last = '';
  for (;;) {
    const shot = await snapshot(page);
    const shotPhase = shot.blinkOff ? 'off' : 'on';
    if (phase === null || phase === shotPhase) {
      const differing = differingPixels(shot.pixels, drawCells(shot.cells, shotPhase));
      if (differing === 0) return shot;
      last = `${differing} pixels differ from the rasterizer's drawing of the cells`;
    } else {
      last = `the blink phase stayed ${shotPhase}`;
    }
    if (Date.now() > end) throw new Error(last);
    await new Promise((resolve) => setTimeout(resolve, 40));
  }
}

// The crib sheet: the first line of each question and its correct answer (answer 1 of every
// record of the built-in content).
export function answerKey() {
  const source = fs.readFileSync(path.join(here, '..', '..', 'src', 'questions', 'question_content.cpp'), 'utf8');
  const literal = '"((?:[^"\\\\]|\\\\.)*)"';
  const record = new RegExp(`\\.questionLine1\\s*=\\s*${literal}[\\s\\S]*?\\.answers\\s*=\\s*\\{\\s*${literal}`, 'g');
  const unescape = (s) => s.replace(/\\(.)/g, '$1');
  const key = new Map();
  for (const m of source.matchAll(record)) key.set(unescape(m[1]).trim(), unescape(m[2]));
  return key;
}

// The question waiting for its answer: its number, first line and the position (1 to 4) of
// the correct answer; null while no question waits.
export function waitingQuestion(rows, key) {
  if (!rows[20].includes('Enter Answer (1-4)?') || rows[12].includes('Press Any Key...')) return null;
  const line1 = rows[7].slice(1, 79).trim();
  const answer = key.get(line1);
  if (answer === undefined) return null;
  for (let p = 1; p <= 4; p++) {
    const row = rows[9 + p];
    if (row.slice(5, 8) === `${p}. ` && row.slice(8, 8 + answer.length + 1) === `${answer} `) {
      return { number: rows[2].slice(13, 19).trim(), line1, correct: p };
    }
  }
  return null;
}

// Waits until question number `number` waits for its answer (see waitingQuestion); the status
// panel shows a new number before the question itself is drawn.
export async function waitForQuestion(page, key, number, timeout = 15000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const found = waitingQuestion(await screenText(page), key);
    if (found && found.number === String(number)) return found;
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
  const rows = await screenText(page);
  throw new Error(`question ${number} does not wait for its answer; the screen:\n${rows.join('\n')}`);
}

// From the menu, plays one game with the answer key `key` (first question line -> correct
// answer): `right` correct answers, then wrong ones until the free misses are gone; ends on the
// name entry. `at.question(page, question)`, where given, runs while the first question waits
// for its answer.
export async function playToNameEntry(page, key, right, at = {}) {
  await page.keyboard.press('p');
  for (let answered = 0; ; answered++) {
    const question = await waitForQuestion(page, key, answered + 1);
    if (answered === 0 && at.question) await at.question(page, question);
    const wrong = question.correct === 1 ? '2' : '1';
    await page.keyboard.press(answered < right ? String(question.correct) : wrong);
    if (answered === right + 2) break; // the third miss ends the game
    await waitForText(page, answered < right ? 'CORRECT' : 'INCORRECT');
    await waitForText(page, 'Press Any Key...');
    await page.keyboard.press('Space');
  }
  await waitForText(page, 'Enter Name:', 20000);
}

// From the title, plays one game of the built-in questions as playToNameEntry does;
// `at.menu(page)`, where given, runs while the menu waits for a key.
export async function playFromTitle(page, right, at = {}) {
  await page.keyboard.press('Space');
  await waitForText(page, '(P)lay Game');
  if (at.menu) await at.menu(page);
  await playToNameEntry(page, answerKey(), right, at);
}

// A name and its points as a row of the high-score table shows them.
export function tableRow(name, points) {
  return `${name}${' '.repeat(51 - name.length)}${points}`;
}

// From the title, opens the high-score table.
export async function showHighScores(page) {
  await page.keyboard.press('Space');
  await waitForText(page, '(H)ighscores');
  await page.keyboard.press('h');
}

// The page's notices under the screen, as one text.
export async function notices(page) {
  return page.$eval('#notice', (box) => box.textContent);
}
