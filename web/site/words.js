// The game's words for assistive technology, as the program describes each screen
// (Module.page.describe, see src/browser/words_for_page.hpp): its items put into the page out
// of sight as elements of their forms (headings, lists of choices, a table, a labelled field,
// paragraphs), the program's announcements given to a polite live region, and what the player
// asks to hear again said there. What is said and when is the program's; this keeps only what
// the page needs. The choices and the prompts are buttons that press their keys. The blinking
// button, which follows prefers-reduced-motion until the reader chooses, lives here too.
'use strict';

(function () {
  const region = document.getElementById('words-screen');
  const spoken = document.getElementById('spoken');
  const blinkButton = document.getElementById('blinking');
  const view = window.vantaborne;
  view.words = null;        // the screen's last description, as the program gave it
  view.announcements = [];  // every text given to the live region, in order

  // The live region keeps its last few announcements; older ones go unannounced.
  const KEPT_ANNOUNCEMENTS = 4;

  // ---------------------------------------------------------------------------------------------
  // The words in the page: each item as an element of its form

  let shown = { generation: -1, ids: '' };
  let elements = new Map(); // item id -> { element, update(item) }

  // A button for what stands for a key (a list's choice, a prompt that any key answers):
  // activating it, as a screen reader does on a phone with no keyboard, presses the key. Out of
  // the Tab order, since the keys themselves do the same.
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
    const button = item.form === 'prompt' && item.anyKey ? keyButton(p) : null;
    const update = (it) => {
      if (button) {
        button.textContent = it.spoken;
        button.dataset.key = 'Enter';
      } else {
        p.textContent = it.spoken;
      }
    };
    update(item);
    return { element: p, update };
  }

  function heading(item) {
    const h = document.createElement('h3');
    const update = (it) => { h.textContent = it.spoken; };
    update(item);
    return { element: h, update };
  }

  // One of a list's choices; a numbered one is numbered by its key.
  function choice(item) {
    const li = document.createElement('li');
    const button = keyButton(li);
    const update = (it) => {
      button.textContent = it.spoken;
      button.dataset.key = it.key || '';
      if (it.selected) li.setAttribute('aria-current', 'true');
      else li.removeAttribute('aria-current');
      if (it.form === 'numbered' && /^[1-9]$/.test(it.key)) li.value = Number(it.key);
    };
    update(item);
    return { element: li, update };
  }

  // A text field: a read-only text box labelled by its words. Not an <input>: the page leaves
  // every key in a real text field to that field, and here the keys are the game's.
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
      words.textContent = it.spoken;
      box.textContent = it.value;
    };
    update(item);
    return { element: part, update };
  }

  function cell(item, tag) {
    const c = document.createElement(tag);
    if (tag === 'th') c.scope = 'col';
    const update = (it) => { c.textContent = it.spoken; };
    update(item);
    return { element: c, update };
  }

  // The page's part for one description: every item in reading order; a group's choices as a
  // list named by the group (numbered ones as a numbered list), a table's headers and cells as
  // a table captioned by its group. A heading that comes first heads the part, else the
  // screen's name does.
  function build(words) {
    const part = document.createElement('div');
    const made = new Map();
    let list = null;
    const tables = new Map();
    const keep = (item, made1, parent) => {
      made.set(item.id, made1);
      parent.append(made1.element);
    };
    for (const item of words.items) {
      const listed = item.form === 'choice' || item.form === 'numbered';
      if (!listed || !list || list.form !== item.form || list.group !== item.group) list = null;
      if (listed) {
        if (!list) {
          const element = document.createElement(item.form === 'numbered' ? 'ol' : 'ul');
          if (item.group) element.setAttribute('aria-label', item.group);
          list = { element, form: item.form, group: item.group };
          part.append(element);
        }
        keep(item, choice(item), list.element);
      } else if (item.form === 'columnHeader' || item.form === 'cell') {
        let table = tables.get(item.group);
        if (!table) {
          const element = document.createElement('table');
          const caption = document.createElement('caption');
          caption.textContent = item.group;
          const head = document.createElement('thead');
          head.append(document.createElement('tr'));
          element.append(caption, head, document.createElement('tbody'));
          part.append(element);
          table = { element, rows: new Map() };
          tables.set(item.group, table);
        }
        if (item.form === 'columnHeader') {
          keep(item, cell(item, 'th'), table.element.tHead.rows[0]);
        } else {
          let row = table.rows.get(item.tableRow);
          if (!row) {
            row = document.createElement('tr');
            table.rows.set(item.tableRow, row);
            table.element.tBodies[0].append(row);
          }
          keep(item, cell(item, 'td'), row);
        }
      } else if (item.form === 'heading') {
        keep(item, heading(item), part);
      } else if (item.form === 'field') {
        keep(item, field(item), part);
      } else {
        keep(item, paragraph(item), part);
      }
    }
    if ((!words.items.length || words.items[0].form !== 'heading') && words.name) {
      const title = document.createElement('h3');
      title.textContent = words.name;
      part.prepend(title);
    }
    return { part, made };
  }

  function render(words) {
    const ids = words.items.map((item) => `${item.id}\u0000${item.form}`).join('\u0001');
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
  // The live region: what the program announces, and what the player asks for

  function say(text) {
    if (!text) return;
    view.announcements.push(text);
    if (view.announcements.length > 200) view.announcements.shift();
    const p = document.createElement('p');
    p.textContent = text;
    spoken.append(p);
    while (spoken.childElementCount > KEPT_ANNOUNCEMENTS) spoken.firstElementChild.remove();
  }

  // A key that asks to hear again what the screen offers: the program names the keys and the
  // words.
  window.addEventListener('keydown', (event) => {
    const request = view.words && view.words.request;
    if (!request || event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key.length === 1 && request.keys.includes(event.key)) say(request.words);
  });

  Module.page.describe = (json) => {
    const words = JSON.parse(json);
    view.words = words;
    render(words);
    say(words.announcement);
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
