// The checks of the Orca walk (walk.mjs) that today's game fails, each with the reason: the
// one place that says so. A check listed here that fails is reported as an expected failure
// and does not fail its test; a check listed here that passes fails its test ("unexpected
// pass: take it off the list"), so that the list only ever shrinks as the game is mended.
// With VANTABORNE_ORCA_ALL=1 the list is ignored and every check must pass: the way to see
// what is still to be done.
//
// Keys: the front end ("firefox", "chromium", "gnome-terminal"), then the check's name; the
// value is the reason, or { reason, sometimes: true } for a check that today's game fails in
// some runs and not in others (its pass is reported but fails nothing).

// What the page fails alike in both browsers.
const PAGE = {
  "the game's keys reach it without Orca+A":
    "keys eaten in browse mode: Orca starts there, where the arrows, digits and letters are its own commands (Down: next line); only Enter and Space reach the game",
  'the outcome is told with the points won, the score and the free misses':
    'the page announces the outcome and the remark, never the points won, the score or the free misses',
  'an outcome that a key typed ahead ended is still told':
    'a key typed while the outcome slides in ends the box, and its words (INCORRECT) are never announced',
  'the third miss is told before the high scores':
    'nothing said at the third miss: the game goes straight to the high scores and never shows INCORRECT',
  'the name is echoed letter by letter':
    'the hidden name field keeps no typed text for Orca to echo (Orca\'s key echo is off here; with it on a player hears the keys themselves)',
  'the new place is told': "the player's new place in the table is not announced",
  'the high-score table is told': 'the table skipped: it is in the page but never announced',
  "the game's keys reach it after the name entry":
    'after the name entry the focus goes back to the canvas and Orca falls back to browse mode, where Down is its own',
  'symbols are spoken as words':
    'the page announces "(P)lay Game", "(I)nstructions" and "Enter Answer (1-4)?" as they are drawn',
  'nothing unseen is read (no zero-width characters)':
    "the hidden name field's value is a zero-width space, which Orca reads (\"Your name for the high-score table entry ​\")",
};

export const EXPECTED_FAILURES = {
  firefox: {
    ...PAGE,
    'the title is told': {
      sometimes: true,
      reason: 'while Firefox loads the page Orca says its own "Finished loading ...", "Page has 3 landmarks" and "Finished loading New Tab", and in some runs the page\'s first announcement (the title\'s words) is never spoken; the prompt after it is',
    },
    'the high-score table is told':
      'the table skipped: never announced; in Firefox the Return that ends the name entry has also ended the table screen (two Enters taken: the menu came at once, its words untold)',
    "the game's keys reach it after the name entry": {
      sometimes: true,
      reason: 'after the name entry Orca sometimes follows the focus to the canvas ("canvas", "Browse mode"), where Down is its own; sometimes it says nothing and stays in focus mode, and Down reaches the game; and once under load nothing at all was told after it (the page\'s two Enters at the name entry)',
    },
  },
  chromium: { ...PAGE },
  'gnome-terminal': {
    'the outcome is told with the points won, the score and the free misses':
      'the reading mode writes the outcome and the remark, but not the points won; the score and the free misses come only with the next question\'s status',
    'an outcome that a key typed ahead ended is still told':
      'a key typed while the outcome slides in ends the box, and the reading mode drops the words of a screen never shown (no INCORRECT)',
    'the third miss is told before the high scores':
      'nothing said at the third miss: the game goes straight to the high scores and never writes INCORRECT',
    "each question's status is told once at most":
      'repeated lines: Orca speaks an insertion from the start of the line the cursor was on, and the reading mode leaves the cursor at the end of its last line ("Question #: 2 Correct: 1" twice)',
    'each question is told once, in order, without repeats':
      'repeated lines, for the same reason: the prompt heard again before the outcome, "BONUS = 30 / BONUS = 20"',
    'symbols are spoken as words':
      'the reading mode writes "(P)lay Game", "Enter Answer (1-4)?" and "(Q)uit" as they are drawn',
  },
};

// The listing of `check` on `frontEnd` as { reason, sometimes }, or null.
export function expectedFailure(frontEnd, check) {
  if (process.env.VANTABORNE_ORCA_ALL === '1') return null;
  const listed = (EXPECTED_FAILURES[frontEnd] || {})[check];
  if (!listed) return null;
  return typeof listed === 'string' ? { reason: listed, sometimes: false } : listed;
}
