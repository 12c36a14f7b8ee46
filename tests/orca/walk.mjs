// A blind player's whole path through the game with Orca, the same for every front end: the
// title, the menu by arrows, a game of five questions (right, wrong with the next key typed
// ahead, right, a time-out, wrong: the third miss), the name entry, the high-score table, and
// the keys after it. Every step waits for what the player must hear, and a named check says
// what a sighted player sees that the blind one must be told (what was said, in order,
// without repeats), and that the game's keys reach the game without Orca+A.
//
// A check that fails is reported with what Orca said, and the walk goes on where it can (a key
// that Orca kept for itself, as its log tells, is typed again after Orca+A, as a player would,
// so that the checks after it are still made); expected_failures.mjs lists the checks today's
// game fails. The player plays a small volume whose right answer it knows by its text.
import { HEARING_DEADLINE, waitUntil } from './lib.mjs';
import { expectedFailure } from './expected_failures.mjs';

// The volume the player plays: the right answer of each question is "The harbour lamp".
export const VOLUME_TITLE = 'Harbour Lights';
export const RIGHT_ANSWER = 'The harbour lamp';
export const REMARK = 'The keeper lights it at dusk.';
export function harbourVolume() {
  let text = `title = "${VOLUME_TITLE}"\n`;
  for (let n = 1; n <= 100; n++) {
    text += `\n[[question]]\ncategory = "HARBOUR NIGHTS"\nquestion = "Which lamp is lit on night ${n}?"\n` +
      `answers = ["${RIGHT_ANSWER}", "The signal bell", "The foghorn", "The tide clock"]\n` +
      `remark = ["${REMARK}"]\n`;
  }
  return text;
}

// The high-score table the game starts with (as highscor.sys holds it): two right answers
// (at least 10 points each) earn place 3, below Ada and Bo and above the rest.
export const TABLE = [['Ada', 5000], ['Bo', 4000], ['Cy', 9], ['Di', 8], ['Ed', 7], ['Flo', 6],
  ['Gus', 5], ['Hal', 4], ['Ivy', 3], ['Jo', 2]];
export const TABLE_FILE = TABLE.map(([name, points]) => `${name}\r\n ${points} \r\n`).join('');
const PLAYER = 'Ears';
const NEW_PLACE = 3;
// The wait for what a check listed in expected_failures.mjs needs (see `patience` below).
const LISTED_FAILURE_WAIT = 8000;

// What Orca says of a page or window of its own accord, as it loads or takes the focus.
const ORCA_ON_A_PAGE = /^(Finished loading|Loading\.|Page has|leaving|main content$)|\bframe\.$/;
// Symbols that a player must not hear spoken as written: "(P)lay Game", "(1-4)", "______".
const RAW_SYMBOLS = /\((?:[A-Z]|1-4)\)|_{2,}/;
// The last words of each screen: a screen's words have all been said once these are.
const END_OF = {
  title: /press any key/i,
  menu: /make selection/i,
  question: /enter answer/i,
  box: /press any key/i,
  nameEntry: /enter name/i,
};
// The menu's entries, told with their keys' letters in brackets or not: "(P)lay Game" and
// "P, Play Game" are both the entry (how symbols are spoken is a check of its own).
const MENU = [/\(?P\)?lay Game/i, /\(?I\)?nstructions/i, /\(?H\)?igh ?scores/i, /\(?Q\)?uit/i];

// How often `pattern` occurs in `text`: a RegExp, or words matched whole (any blanks
// between them).
function count(text, pattern) {
  const regex = pattern instanceof RegExp ? new RegExp(pattern.source, `${pattern.flags.replace('g', '')}g`)
    : new RegExp(`(?<!\\w)${pattern.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/ +/g, '\\s+')}(?!\\w)`, 'g');
  return (text.match(regex) || []).length;
}

class CheckFailure extends Error {}

// The named checks of one walk and what became of each.
class Checks {
  constructor(frontEnd) {
    this.frontEnd = frontEnd;
    this.results = []; // { name, ok, detail }
  }

  // Runs `body`; its failure is recorded and the walk goes on.
  async check(name, body) {
    try {
      await body();
      this.record(name, true);
      return true;
    } catch (error) {
      this.record(name, false, error.message);
      return false;
    }
  }

  // A step the walk cannot go on without: its failure is recorded and ends the walk.
  async must(name, body) {
    if (!(await this.check(name, body))) throw new CheckFailure(name);
  }

  record(name, ok, detail = '') {
    const previous = this.results.find((r) => r.name === name);
    if (previous) {
      if (!ok && previous.ok) Object.assign(previous, { ok, detail });
      else if (!ok) previous.detail += `\n${detail}`;
      return;
    }
    this.results.push({ name, ok, detail });
  }

  // Prints every check; the number of checks whose result is not the expected one.
  report(notReached) {
    let wrong = 0;
    for (const { name, ok, detail } of this.results) {
      const expected = expectedFailure(this.frontEnd, name);
      if (ok && !expected) console.log(`ok: ${name}`);
      else if (ok && expected.sometimes) {
        console.log(`ok: ${name} (listed as failing in some runs: ${expected.reason})`);
      } else if (ok) {
        wrong++;
        console.log(`UNEXPECTED PASS: ${name} (listed in expected_failures.mjs: ${expected.reason}; take it off the list)`);
      } else if (expected) {
        console.log(`expected failure: ${name} (${expected.reason})\n${indent(detail)}`);
      } else {
        wrong++;
        console.log(`FAIL: ${name}\n${indent(detail)}`);
      }
    }
    if (notReached) {
      console.log(`not reached after "${notReached}" failed: the checks after it were not made`);
      if (!expectedFailure(this.frontEnd, notReached)) wrong++;
    }
    return wrong;
  }
}

function indent(text) {
  return text.split('\n').map((line) => `    ${line}`).join('\n');
}

// Walks the whole path on `fe`: { name, desktop, start(), key(...names), type(text), passKeys(),
// end() }. start() brings the game's title up; passKeys() is what the player does when
// Orca keeps the game's keys (Orca+A), or null where there is nothing to do; end() leaves the
// game from its menu. Returns the number of checks whose result was not the expected one.
export async function walk(fe) {
  const { speech } = fe.desktop;
  const checks = new Checks(fe.name);
  const heardFrom = (mark) => speech.heard(mark);
  const untilHeard = async (mark, pattern, what, timeout = HEARING_DEADLINE) =>
    speech.waitFor(pattern, { from: mark, what, timeout });
  // How long to wait for what a check needs: where the check is listed as failing today, a
  // short while (what today's game does not say costs no long wait in every run; once the
  // check is off the list, the whole deadline holds).
  const patience = (check) => (expectedFailure(fe.name, check) ? LISTED_FAILURE_WAIT : HEARING_DEADLINE);

  // Types `key` for the game and waits until the game's answer (`reply`) is heard. Where Orca
  // keeps the key for itself (its log says so: one of its own commands, as in browse mode),
  // the check `check` fails, and the player presses Orca+A and types the key again.
  async function press(key, reply, what, check, timeout = HEARING_DEADLINE) {
    for (let attempt = 0; ; attempt++) {
      const mark = speech.mark();
      const keptMark = speech.keptSince().length;
      await fe.key(key);
      const kept = () => speech.keptSince(keptMark).find((k) => k.key.toLowerCase() === key.toLowerCase());
      await waitUntil(() => reply.test(speech.heard(mark)) || kept(), {
        timeout,
        failure: () => new Error(`Orca did not say ${what}; it said:\n${speech.quoted(mark)}`),
      });
      if (!kept()) {
        checks.record(check, true); // (a failure recorded before stays)
        return mark;
      }
      checks.record(check, false, `Orca kept ${key} for itself (${kept().reason}): it said «${speech.heard(mark).replace(/\n/g, ' / ')}»`);
      // (Orca may go back to browse mode by itself as the page changes: the player presses
      // Orca+A again, a few times at most.)
      if (attempt > 2 || !fe.passKeys) throw new CheckFailure(check);
      await fe.passKeys();
    }
  }

  let failedAt = null;
  try {
    // ---- The title and the menu
    let mark = speech.mark();
    await fe.start();
    const titled = await untilHeard(mark, END_OF.title, 'the title\'s prompt');
    await checks.check('the title is told', async () => {
      // The title picture's words (or a volume's own title), told before the prompt or with it
      // (not only as Orca names the page or its window).
      const to = titled;
      const told = speech.since(mark, to).filter((u) => !ORCA_ON_A_PAGE.test(u.trim())).join('\n');
      if (!new RegExp(`Vantaborne Trivia|${VOLUME_TITLE}`).test(told)) throw new Error(`not the title's words: «${heardFrom(mark)}»`);
    });
    mark = speech.mark();
    await fe.key('space');
    await checks.must('the menu comes', () => untilHeard(mark, END_OF.menu, 'the menu'));
    await checks.check('the whole menu is told when it comes', async () => {
      const heard = heardFrom(mark);
      const missing = MENU.filter((entry) => !entry.test(heard));
      if (missing.length) throw new Error(`the menu's entries ${missing.join(', ')} were not told: «${heard}»`);
    });

    // ---- The menu by arrows: each highlighted entry told once, by the game.
    const keysCheck = 'the game\'s keys reach it without Orca+A';
    for (const [key, entry] of [['Down', 1], ['Down', 2], ['Down', 3], ['Up', 2], ['Up', 1], ['Up', 0]]) {
      const at = await press(key, MENU[entry], `the entry ${MENU[entry].source} after ${key}`, keysCheck);
      await checks.check('each arrow tells the highlighted entry once', async () => {
        await untilHeard(at, MENU[entry], `the entry ${MENU[entry].source}`);
        const heard = heardFrom(at);
        const others = MENU.filter((e, n) => n !== entry && e.test(heard));
        if (count(heard, MENU[entry]) > 1 || others.length) throw new Error(`after ${key}: «${heard}»`);
      });
    }

    // ---- The game: the right answer found among the answers told by its text.
    let score = 0;
    let misses = 3;
    const gameStart = speech.mark();
    await press('Return', END_OF.question, 'the first question', keysCheck);
    let asked = gameStart;
    const game = async (number, plan) => {
      let question = '';
      await checks.must(`question ${number} is told with its answers`, () => untilHeard(asked, (t) => {
        question = t.slice(t.lastIndexOf('Which lamp is lit on night'));
        return t.includes('Which lamp') && /\b4\. /.test(question) && END_OF.question.test(question);
      }, `question ${number} with its answers and prompt`));
      const right = (new RegExp(`\\b([1-4])\\. ${RIGHT_ANSWER}`).exec(question) || [])[1];
      if (!right) throw new Error(`the right answer was not among the answers told: «${question}»`);
      const wrong = String((Number(right) % 4) + 1);

      const answered = speech.mark();
      const outcome = { right: /\bCORRECT\b/, 'time-out': /TIME\s+EXPIRED/ }[plan] || /\bINCORRECT\b/;
      if (plan === 'time-out') {
        await checks.must('a time-out is told', () =>
          untilHeard(answered, /TIME\s+EXPIRED/, 'TIME EXPIRED', HEARING_DEADLINE + 60000));
      } else if (plan === 'wrong, typed ahead') {
        // The key that ends the box comes at once (40 ms after the answer), while the outcome
        // is still coming in.
        await fe.key(wrong, 'space');
      } else {
        // (After the third miss, the high scores at the least.)
        await press(plan === 'right' ? right : wrong, /CORRECT|EXPIRED|HIGH SCORES/, `the outcome of question ${number}`, keysCheck);
      }
      if (plan === 'third miss') {
        await checks.must('the high scores come after the third miss', () =>
          untilHeard(answered, END_OF.nameEntry, 'the name entry'));
        await checks.check('the third miss is told before the high scores', async () => {
          const told = heardFrom(answered);
          if (!/\bINCORRECT\b/.test(told.split(/HIGH SCORES/i)[0])) throw new Error(`«${told}»`);
        });
        return;
      }
      if (plan !== 'right') misses--;
      if (plan === 'wrong, typed ahead') {
        // The box's words are still told, before the next question's.
        asked = answered;
        await checks.must(`question ${number + 1} comes`, () => untilHeard(answered, END_OF.question, `question ${number + 1}`));
        await checks.check('an outcome that a key typed ahead ended is still told', async () => {
          const told = heardFrom(answered);
          if (!/\bINCORRECT\b/.test(told.slice(0, told.search(/Which lamp/)))) throw new Error(`«${told}»`);
        });
        return;
      }
      await checks.must(`the outcome of question ${number} comes`, () => untilHeard(answered, END_OF.box, 'Press Any Key'));
      const told = heardFrom(answered);
      if (plan === 'right') {
        await checks.check('a right answer is told with the remark', async () => {
          if (!/\bCORRECT\b/.test(told) || !told.includes(REMARK)) throw new Error(`«${told}»`);
        });
      }
      await checks.check('the outcome is told with the points won, the score and the free misses', async () => {
        const scores = [...told.matchAll(/score\W{0,3}(-?\d+)/gi)].map((m) => Number(m[1]));
        const newScore = scores.length ? scores[scores.length - 1] : NaN;
        const problems = [];
        if (!outcome.test(told)) problems.push(`no ${outcome.source}`);
        if (plan === 'right') {
          const points = newScore - score;
          if (!(points > 0)) problems.push(`no new score above ${score}`);
          else if (!new RegExp(`\\b${points}\\b\\W{0,3}points?\\b|\\bpoints?\\W{0,12}${points}\\b`, 'i').test(told)) {
            problems.push(`not the ${points} points won`);
          }
          if (points > 0) score = newScore;
        } else if (newScore !== score) {
          problems.push(`not the score ${score}`);
        }
        if (!new RegExp(`free miss(es)?\\W{0,3}${misses}\\b|\\b${misses}\\W{0,3}free miss`, 'i').test(told)) {
          problems.push(`not the ${misses} free misses left`);
        }
        if (problems.length) throw new Error(`${problems.join(', ')}: «${told}»`);
      });
      asked = speech.mark();
      await fe.key('space');
    };
    await game(1, 'right');
    await game(2, 'wrong, typed ahead');
    await game(3, 'right');
    await game(4, 'time-out');
    await game(5, 'third miss');

    // Each question's words, once and in order: the status before it (its number once), then
    // its category, question, answers, bonus steps (each once at most), prompt and outcome.
    const played = speech.heard(gameStart).split(/HIGH SCORES/i)[0];
    await checks.check('each question\'s status is told once at most', async () => {
      const repeated = [1, 2, 3, 4, 5].filter((n) => count(played, `Question #: ${n}`) > 1);
      if (repeated.length) throw new Error(`"Question #: N" told more than once for N = ${repeated.join(', ')}: «${played}»`);
    });
    await checks.check('each question is told once, in order, without repeats', async () => {
      const problems = [];
      played.split(/HARBOUR NIGHTS/).slice(1).forEach((part, n) => {
        const outcomes = count(part, /\bCORRECT\b|\bINCORRECT\b|TIME\s+EXPIRED/);
        const prompts = count(part, /Enter Answer/i);
        const bonuses = [100, 90, 80, 70, 60, 50, 40, 30, 20, 10].filter((b) => count(part, `BONUS = ${b}`) > 1);
        // (A missing outcome is a check of its own: the third miss's.)
        if (outcomes > 1) problems.push(`question ${n + 1}: ${outcomes} outcomes told`);
        if (prompts !== 1) problems.push(`question ${n + 1}: its prompt told ${prompts} times`);
        if (bonuses.length) problems.push(`question ${n + 1}: BONUS = ${bonuses.join(', ')} told more than once`);
        if (outcomes && part.search(/Enter Answer/i) > part.search(/CORRECT|TIME\s+EXPIRED/)) problems.push(`question ${n + 1}: its outcome before its prompt`);
      });
      if (problems.length) throw new Error(`${problems.join('; ')}:\n«${played}»`);
    });

    // ---- The high scores: the result, the name entry, the new place and the table
    // (The score as the outcomes told it, or else as the result tells it.)
    const told = heardFrom(0).split(/HIGH SCORES/i).pop();
    const result = /answered\W{0,3}(\d+)[\s\S]*?correct\W{0,3}(\d+)[\s\S]*?score\W{0,3}(-?\d+)/i.exec(told);
    await checks.check('the game\'s result is told', async () => {
      if (!result || result[1] !== '5' || result[2] !== '2' || !(Number(result[3]) > 0) || (score > 0 && Number(result[3]) !== score)) {
        throw new Error(`not 5 answered, 2 correct, score ${score || 'above 0'}: «${told}»`);
      }
    });
    if (!score && result) score = Number(result[3]);
    // The name typed letter by letter, each once the one before was heard back (Orca's key
    // echo is off: these are the field's own words). Once a letter is not heard, the rest are
    // typed once Orca has handled the one before.
    await checks.check('the name is echoed letter by letter', async () => {
      let silent = null;
      for (const letter of PLAYER) {
        const at = speech.mark();
        const handled = speech.pressed.length;
        await fe.type(letter);
        if (silent) {
          await waitUntil(() => { speech.poll(); return speech.pressed.slice(handled).includes(letter); },
            { failure: () => new Error(`Orca did not see the key ${letter}`) });
          continue;
        }
        try {
          await untilHeard(at, (t) => t.split('\n').some((u) => u.replace(/^\s*(cap\s+)?/i, '').trim() === letter),
            `the letter ${letter}`, patience('the name is echoed letter by letter'));
        } catch (error) {
          silent = error;
        }
      }
      if (silent) throw silent;
    });
    // The table's words, or the menu's where a second key (Firefox's submit) ended the table.
    // Where nothing is said at all, the player presses a key below, as the screen asks.
    mark = speech.mark();
    try {
      await press('Return', new RegExp(`${END_OF.box.source}|${END_OF.menu.source}`, 'i'), 'the high-score table',
        'the game\'s keys reach it in the name entry');
    } catch (error) {
      if (error instanceof CheckFailure) throw error;
    }
    await checks.check('the new place is told', async () => {
      const heard = heardFrom(mark);
      if (!new RegExp(`\\b${NEW_PLACE}\\b\\W{0,3}${PLAYER}|${PLAYER}\\W[^\\n]{0,40}\\b(place|position)\\W{0,3}${NEW_PLACE}\\b`, 'i').test(heard)) {
        throw new Error(`«${heard}»`);
      }
    });
    await checks.check('the high-score table is told', async () => {
      // The places above the player's as the high scores came (or again), the player's and
      // those below it after the name was entered.
      const rows = (list) => list.map(([name, points]) => `\\b${name}\\W{1,24}${points}\\b`).join('[\\s\\S]*');
      const above = new RegExp(rows(TABLE.slice(0, NEW_PLACE - 1)));
      const below = new RegExp(rows([[PLAYER, score], ...TABLE.slice(NEW_PLACE - 1, 9)]));
      const all = told + heardFrom(mark);
      if (!above.test(all) || !below.test(heardFrom(mark))) throw new Error(`not the ten rows in order: «${heardFrom(mark)}»`);
    });

    // ---- After the name entry: the keys still go to the game.
    // A key ends the table's box; where the menu came without its words being told (Firefox's
    // second Enter, under load) the key does nothing, and the arrows below tell where it is.
    if (!END_OF.menu.test(heardFrom(mark))) {
      mark = speech.mark();
      await fe.key('space');
      await untilHeard(mark, END_OF.menu, 'the menu').catch(() => {});
    }
    await checks.check('symbols are spoken as words', async () => {
      const raw = speech.since().filter((u) => RAW_SYMBOLS.test(u));
      if (raw.length) throw new Error(`said as written: ${raw.slice(0, 4).map((u) => `«${u.trim()}»`).join(' ')}`);
    });
    await checks.check('nothing unseen is read (no zero-width characters)', async () => {
      const unseen = speech.since().filter((u) => /[\u200b-\u200f\u2060\ufeff]/.test(u));
      if (unseen.length) throw new Error(`in ${unseen.slice(0, 4).map((u) => `«${u.trim()}»`).join(' ')}`);
    });
    // (Where nothing at all is told after a key here, the walk ends with this check failed.)
    const afterCheck = 'the game\'s keys reach it after the name entry';
    try {
      await press('Down', MENU[1], 'the entry Instructions', afterCheck);
      await press('Up', MENU[0], 'the entry Play Game', afterCheck);
    } catch (error) {
      if (error instanceof CheckFailure) throw error;
      checks.record(afterCheck, false, error.message);
      throw new CheckFailure(afterCheck);
    }
    await fe.end();
  } catch (error) {
    if (!(error instanceof CheckFailure)) {
      checks.record('the walk goes on', false, error.stack || String(error));
      failedAt = 'the walk goes on';
    } else {
      failedAt = error.message;
    }
  }
  return checks.report(failedAt);
}
