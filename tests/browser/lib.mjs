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

// A served site and a headless browser, both ended by close().
export async function openBrowser() {
  const server = await serve(SITE, 0);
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
    },
  };
}

// Opens the game in a new tab; resolves once the program shows its first screen.
export async function openGame(session) {
  const page = await session.browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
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
  const handle = await page.waitForFunction((wanted) => {
    for (let row = 1; row <= 25; row++) if (window.vantaborne.text(row).includes(wanted)) return row;
    return false;
  }, { timeout, polling: 20 }, text);
  return handle.jsonValue();
}

// The canvas's 640 x 400 RGBA pixels.
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(binary);
  });
  return Buffer.from(base64, 'base64');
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
