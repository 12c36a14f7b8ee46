// The page against the rasterizer: the title, the menu and a question on the canvas are the
// native screenshot tool's drawing of the same screens; the arrow keys move the highlight; a
// countdown step's tone is scheduled on the audio clock with its frequency and length; a
// blinking line changes between its phases.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  answerKey, cells, differingPixels, drawScript, openBrowser, openGame, waitForFaithfulCanvas,
  waitForPixels, waitForQuestion, waitForText,
} from './lib.mjs';

const TICK_MS = 1000 / 18.2;
let session;
let page;
before(async () => {
  session = await openBrowser();
  page = await openGame(session);
});
after(async () => session && session.close());

// The highlight's row on the menu: the menu's four entries are on rows 8 to 11, and the
// highlighted one is drawn in other colours than the rest.
function highlightedRow(cellBytes) {
  const attribute = (row) => cellBytes[((row - 1) * 80 + 23) * 2 + 1];
  const rows = [8, 9, 10, 11];
  return rows.find((row) => rows.filter((other) => attribute(other) === attribute(row)).length === 1);
}

// The same, run in the page.
function highlightIs(row) {
  const c = window.vantaborne.cells();
  const attribute = (r) => c[((r - 1) * 80 + 23) * 2 + 1];
  const rows = [8, 9, 10, 11];
  return rows.filter((other) => attribute(other) === attribute(row)).length === 1;
}

test('the title, then its prompt, are the rasterizer\'s drawing of the title screen', async () => {
  // Before the prompt: the picture alone, as the game shows it at tick 10.
  await waitForPixels(page, drawScript(['@10']));
  // The prompt comes after 5 s (91 ticks).
  await waitForPixels(page, drawScript(['@100']), 8000);
});

test('a key opens the menu, drawn as the rasterizer draws it; the arrows move the highlight', async () => {
  await page.keyboard.press('Space');
  await waitForText(page, '(P)lay Game');
  await waitForPixels(page, drawScript(['@100', ' ', '@110']));
  assert.equal(highlightedRow(await cells(page)), 8);

  // Each press waits for its move: presses of one arrow before the menu has seen the first
  // make one move, on the page as in the game.
  const press = async (arrow, row) => {
    await page.keyboard.press(arrow);
    await page.waitForFunction(highlightIs, { polling: 20 }, row);
  };
  await press('ArrowDown', 9);
  await waitForPixels(page, drawScript(['@100', ' ', '@110', '{Down}', '@120']));
  await press('ArrowDown', 10);
  await press('ArrowDown', 11);
  await press('ArrowUp', 10);
  await waitForPixels(page, drawScript(['@100', ' ', '@110', '{Down}', '@112', '{Down}', '@114',
    '{Down}', '@116', '{Up}', '@120']));
  await press('ArrowUp', 9);
  await press('ArrowUp', 8);
});

test('a question and its countdown: canvas, tones on the audio clock, a blinking miss', async () => {
  await page.keyboard.press('p');
  const key = answerKey();
  const question = await waitForQuestion(page, key, 1);
  // The question as it stands, drawn by the rasterizer.
  await waitForFaithfulCanvas(page);

  // The countdown's first step comes after 4 s: its tone, 780 Hz and up by 10 a step, one
  // clock tick long, on the audio clock, which the first key press started.
  const tone = await (await page.waitForFunction(() => window.vantaborne.tones.find(
    (t) => t.hertz >= 780 && t.hertz <= 880 && t.hertz % 10 === 0 && t.at !== null),
  { timeout: 8000, polling: 50 })).jsonValue();
  assert.equal(tone.hertz % 10, 0);
  assert.ok(Math.abs(tone.durationMs - TICK_MS) < 0.01, `a step lasts ${tone.durationMs} ms`);
  assert.ok(Math.abs((tone.until - tone.at) * 1000 - TICK_MS) < 0.01,
    `the audio clock holds it for ${(tone.until - tone.at) * 1000} ms`);
  await waitForFaithfulCanvas(page);

  // A wrong key: the miss's line blinks, drawn in both phases as the rasterizer draws them.
  const wrong = question.correct === 1 ? '2' : '1';
  await page.keyboard.press(wrong);
  await waitForText(page, 'INCORRECT');
  await waitForText(page, 'Press Any Key...');
  const on = await waitForFaithfulCanvas(page, 'on', 3000);
  const off = await waitForFaithfulCanvas(page, 'off', 3000);
  assert.deepEqual(on.cells, off.cells, 'only the phase changed');
  assert.ok(differingPixels(on.pixels, off.pixels) > 0, 'the blinking line looks different in its off phase');
  // And back again, without a key.
  await waitForFaithfulCanvas(page, 'on', 3000);
});
