// The game's words for assistive technology: what each screen says, as the program describes
// it (Module.page.describe), put into the page out of sight (menu, question and answers,
// outcome, prompt, high-score table, name field, error message), and what changes announced
// through a polite live region. The menu's entries, the answers and the prompts are buttons
// that press their keys. The blinking button, which follows prefers-reduced-motion
// until the reader chooses, lives here too.
'use strict';

(function () {
  const region = document.getElementById('words-screen');
  const spoken = document.getElementById('spoken');
  const blinkButton = document.getElementById('blinking');
  const view = window.vantaborne;
  view.words = null;        // the screen's last description, as the program gave it
  view.announcements = [];  // every text given to the live region, in order

  // What a screen is called, for its part of the page.
  const SCREEN_NAMES = {
    title: 'Title', menu: 'Main menu', instructions: 'Instructions', game: 'Game',
    highScores: 'High scores', error: 'Error', none: 'Screen',
  };
  // The live region keeps its last few announcements; older ones go unannounced.
  const KEPT_ANNOUNCEMENTS = 4;
  // The bonus is announced by itself only at its last steps.
  const LAST_BONUS_STEPS = 30;

  // ---------------------------------------------------------------------------------------------
  // The words in the page

  let shown = { generation: -1, ids: '' };
  let elements = new Map(); // item id -> { element, update(item) }

  function spokenText(item) {
    return item.value ? `${item.text} ${item.value}` : item.text;
  }

  // A button for what stands for a key (a menu entry, an answer, a prompt that any key
  // answers): activating it, as a screen reader does on a phone with no keyboard, presses the
  // key. Out of the Tab order, since the keys themselves do the same.
  function keyButton(parent) {
    const button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = -1;
    button.addEventListener('click', () => {
      if (button.dataset.key) Module.page.pressKey(button.dataset.key);
    });
    parent.append(button);
    return button;
  }

  function paragraph(item) {
    const p = document.createElement('p');
    // A prompt that any key answers is answered by Enter.
    const button = item.role === 'prompt' && item.anyKey ? keyButton(p) : null;
    const update = (it) => {
      const text = it.role === 'category' ? `Category: ${it.text}` : spokenText(it);
      if (button) {
        button.textContent = text;
        button.dataset.key = 'Enter';
      } else {
        p.textContent = text;
      }
    };
    update(item);
    return { element: p, update };
  }

  function heading(item) {
    const h = document.createElement('h3');
    const update = (it) => { h.textContent = it.text; };
    update(item);
    return { element: h, update };
  }

  function entry(item) {
    const li = document.createElement('li');
    const button = keyButton(li);
    const update = (it) => {
      button.textContent = it.text;
      button.dataset.key = it.key || '';
      if (it.selected) li.setAttribute('aria-current', 'true');
      else li.removeAttribute('aria-current');
    };
    update(item);
    return { element: li, update };
  }

  function answer(item) {
    const li = document.createElement('li');
    const button = keyButton(li);
    const update = (it) => {
      button.textContent = it.text;
      button.dataset.key = it.key || '';
      if (/^[1-9]$/.test(it.key)) li.value = Number(it.key);
    };
    update(item);
    return { element: li, update };
  }

  // The name entry: a read-only text box labelled by its words. Not an <input>: the page
  // leaves every key in a real text field to that field, and here the keys are the game's.
  let fields = 0;
  function field(item) {
    const part = document.createElement('p');
    const words = document.createElement('span');
    words.id = `words-field-${++fields}`;
    const box = document.createElement('span');
    box.setAttribute('role', 'textbox');
    box.setAttribute('aria-readonly', 'true');
    box.setAttribute('aria-labelledby', words.id);
    part.append(words, ' ', box);
    const update = (it) => {
      words.textContent = it.text;
      box.textContent = it.value;
    };
    update(item);
    return { element: part, update };
  }

  function cell(item, tag) {
    const c = document.createElement(tag);
    if (tag === 'th') c.scope = 'col';
    const update = (it) => { c.textContent = it.text; };
    update(item);
    return { element: c, update };
  }

  // The page's part for one description: every item in reading order, entries as a list,
  // answers as a numbered list, a table's headers and cells as a table.
  function build(words) {
    const part = document.createElement('div');
    const title = document.createElement('h3');
    title.textContent = SCREEN_NAMES[words.screen] || 'Screen';
    const made = new Map();
    let list = null;
    let listRole = null;
    let table = null;
    const rows = new Map();
    const keep = (item, made1, parent) => {
      made.set(item.id, made1);
      parent.append(made1.element);
    };
    let first = true;
    for (const item of words.items) {
      if (item.role !== listRole) { list = null; listRole = null; }
      if (item.role === 'entry' || item.role === 'answer') {
        if (!list) {
          list = document.createElement(item.role === 'entry' ? 'ul' : 'ol');
          list.setAttribute('aria-label', item.role === 'entry' ? 'Menu' : 'Answers');
          listRole = item.role;
          part.append(list);
        }
        keep(item, item.role === 'entry' ? entry(item) : answer(item), list);
      } else if (item.role === 'columnHeader' || item.role === 'cell') {
        if (!table) {
          table = document.createElement('table');
          const caption = document.createElement('caption');
          caption.textContent = 'High scores';
          const head = document.createElement('thead');
          head.append(document.createElement('tr'));
          table.append(caption, head, document.createElement('tbody'));
          part.append(table);
        }
        if (item.role === 'columnHeader') {
          keep(item, cell(item, 'th'), table.tHead.rows[0]);
        } else {
          let row = rows.get(item.tableRow);
          if (!row) {
            row = document.createElement('tr');
            rows.set(item.tableRow, row);
            table.tBodies[0].append(row);
          }
          keep(item, cell(item, 'td'), row);
        }
      } else if (item.role === 'heading' || item.role === 'question') {
        // The screen's own heading stands for its name; a question is a heading of its own.
        if (first && item.role === 'heading') title.remove();
        keep(item, heading(item), part);
      } else if (item.role === 'field') {
        keep(item, field(item), part);
      } else {
        keep(item, paragraph(item), part);
      }
      first = false;
    }
    if (!words.items.length || words.items[0].role !== 'heading') part.prepend(title);
    return { part, made };
  }

  function render(words) {
    const ids = words.items.map((item) => `${item.id}\u0000${item.role}`).join('\u0001');
    if (words.generation === shown.generation && ids === shown.ids) {
      for (const item of words.items) elements.get(item.id).update(item);
      return;
    }
    const { part, made } = build(words);
    region.replaceChildren(part);
    elements = made;
    shown = { generation: words.generation, ids };
  }

  // ---------------------------------------------------------------------------------------------
  // The live region: what is new, once

  let announcedGeneration = -1;
  let announced = new Map(); // item id -> the revision announced

  function say(text) {
    if (!text) return;
    view.announcements.push(text);
    if (view.announcements.length > 200) view.announcements.shift();
    const p = document.createElement('p');
    p.textContent = text;
    spoken.append(p);
    while (spoken.childElementCount > KEPT_ANNOUNCEMENTS) spoken.firstElementChild.remove();
  }

  // The words an item adds to an announcement when it is new, or null when it is not worth one.
  function news(item) {
    switch (item.role) {
      case 'heading': case 'question': case 'outcome': case 'remark': case 'prompt':
      case 'picture': case 'text':
        return spokenText(item);
      case 'category':
        return `Category: ${item.text}.`;
      case 'answer':
        return `${item.key}. ${item.text}.`;
      case 'entry':
        return item.selected ? `${item.text}, highlighted.` : null;
      case 'field':
        return item.value ? null : item.text;
      case 'bonus': {
        const value = Number(item.value);
        return value > 0 && value <= LAST_BONUS_STEPS ? spokenText(item) : null;
      }
      default:
        return null; // figures, tables, commands: read in the page when wanted
    }
  }

  function announce(words) {
    if (words.generation !== announcedGeneration) {
      announcedGeneration = words.generation;
      announced = new Map();
    }
    const parts = [];
    for (const item of words.items) {
      if (announced.get(item.id) === item.revision) continue;
      const isNew = !announced.has(item.id);
      announced.set(item.id, item.revision);
      // A field is news when it comes; what is typed into it the reader hears as it is typed.
      if (!isNew && item.role === 'field') continue;
      const text = news(item);
      if (text) parts.push(text);
    }
    say(parts.join(' '));
  }

  // The bonus and the score, when the reader asks with B while a question waits for its answer.
  window.addEventListener('keydown', (event) => {
    const words = view.words;
    if (!words || (event.key !== 'b' && event.key !== 'B') || event.ctrlKey || event.altKey ||
        event.metaKey) return;
    const bonus = words.items.find((item) => item.role === 'bonus');
    const waitsForAnswer = words.items.some((item) => item.role === 'answer') &&
                           !words.items.some((item) => item.anyKey);
    if (!bonus || !waitsForAnswer) return;
    const score = words.items.find((item) => item.id === 'score');
    say([spokenText(bonus), score ? spokenText(score) : ''].join(' ').trim());
  });

  Module.page.describe = (json) => {
    const words = JSON.parse(json);
    view.words = words;
    render(words);
    announce(words);
  };

  // ---------------------------------------------------------------------------------------------
  // Blinking and moving words: off when the reader's system asks for reduced motion, until the
  // reader chooses with the button.

  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  let motion = !reducedMotion.matches;
  let chosen = false;
  view.motion = motion;

  function sendMotion() {
    view.motion = motion;
    blinkButton.textContent = motion ? 'Blinking: on' : 'Blinking: off';
    blinkButton.setAttribute('aria-pressed', String(motion));
    if (Module._vantaborne_set_motion) {
      Module._vantaborne_set_motion(motion ? 1 : 0, motion ? 1 : 0);
      // A sleep begun without blinking has no blink to wake for: it looks again.
      if (Module.page.wakeUp) Module.page.wakeUp();
    }
  }
  reducedMotion.addEventListener('change', () => {
    if (chosen) return;
    motion = !reducedMotion.matches;
    sendMotion();
  });
  blinkButton.addEventListener('click', () => {
    chosen = true;
    motion = !motion;
    sendMotion();
  });
  const initialised = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    if (initialised) initialised();
    sendMotion();
  };
  sendMotion();
})();
