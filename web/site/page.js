// The browser's half of the game's platform: the canvas, the keyboard, the sound through Web
// Audio, the waits of the program, the page's notices, the end of the program; the game folder
// in the browser's storage is storage.js's. The program (vantaborne.js, or vantaborne-volumes.js:
// see Loading) calls the functions of `Module.page`; `window.vantaborne` lets a person or a test look inside.
'use strict';

(function () {
  const WIDTH = 640;
  const HEIGHT = 400;
  // Files put into the program's file system before it starts: [folder, name, address]. The
  // game's data files are those the build lists in data-files.js.
  const FILES = [['/font', 'default8x16.psf', 'font/default8x16.psf']].concat(
    window.vantaborneDataFiles.map((name) => ['/shipped', name, 'game/' + name]));

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const soundButton = document.getElementById('sound');
  const fullScreenButton = document.getElementById('fullscreen');
  const againButton = document.getElementById('again');
  const noticeBox = document.getElementById('notice');

  // What a test or a curious person can look at.
  const view = {
    cellsAt: 0,        // where the program keeps its cells (character, attribute, ...)
    cellCount: 0,
    blinkOff: false,   // the blinking cells are in their off phase
    draws: 0,          // how many times the canvas was drawn on
    firstDrawAt: null, // when the program first drew (ms since the page began to load)
    titleShownAt: null, // when the page drew the title picture before the program, if it did
    tones: [],         // every tone: hertz, start and length (ms), audio clock times (s)
    ended: null,       // the program's exit status once it has ended
    storageKept: null, // whether the game folder is kept in the browser's storage, once known
    program: null,     // the name of the program that plays, once chosen
    cells() {
      return Array.from(Module.HEAPU8.subarray(view.cellsAt, view.cellsAt + view.cellCount));
    },
    text(row) {        // the characters of a row (1 to 25) as code page 437 codes
      const c = view.cells();
      const out = [];
      for (let col = 0; col < 80; col++) out.push(c[((row - 1) * 80 + col) * 2]);
      return String.fromCharCode(...out);
    },
  };
  window.vantaborne = view;

  // ---- Notices: what the page says under the screen, one line for each topic ----

  function say(topic, text) {
    let line = noticeBox.querySelector(`[data-topic="${topic}"]`);
    if (!text) {
      if (line) line.remove();
      return;
    }
    if (!line) {
      line = document.createElement('p');
      line.dataset.topic = topic;
      noticeBox.append(line);
    }
    line.textContent = text;
  }
  function cannotLoad(what, why) {
    say('load', `The game could not be loaded: ${what} did not arrive` +
      (why ? ` (${why})` : '') + '. Check the connection, then reload the page.');
    againButton.hidden = false;
  }
  // Whether this browser can run the game at all, as the page was opened; if not, says why.
  function canStart() {
    if (location.protocol === 'file:') {
      say('load', 'The game cannot start from a file opened in the browser: it must come from ' +
        'a web server. Serve its folder, for example with "python3 -m http.server" run inside ' +
        'it, and open the address that prints (http://localhost:8000/).');
      return false;
    }
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      say('load', 'This browser cannot run the game: it has no WebAssembly (it may be turned ' +
        'off in its settings, or the browser is too old).');
      return false;
    }
    if (!storage) {
      cannotLoad('storage.js');
      return false;
    }
    return true;
  }

  // ---- The program's sleep: ends at the next key or after `ms` (never, when negative) ----

  let wake = null;
  function wait(ms) {
    return new Promise((resolve) => {
      let timer = null;
      wake = () => {
        wake = null;
        if (timer !== null) clearTimeout(timer);
        resolve();
      };
      if (ms >= 0) timer = setTimeout(wake, ms);
    });
  }

  // ---- Sound: one square-wave oscillator that runs throughout and a gate opened for each
  // tone, so that tones that follow one another glide as on a PC speaker. Times of the
  // program's clock (performance.now()) are carried over to the audio clock at a fixed offset.
  // The player's choice of sound on or off is remembered by the browser. ----

  const SOUND_CHOICE = 'vantaborne-sound';
  const audio = { context: null, gate: null, volume: null, oscillator: null, offset: 0, on: true };
  const LEVEL = 0.08;
  const LATENCY = 0.03;
  function rememberedSound() {
    try {
      return window.localStorage.getItem(SOUND_CHOICE) !== 'off';
    } catch (e) {
      return true; // the browser keeps nothing for this page: sound on, as at first
    }
  }
  function rememberSound(on) {
    try {
      window.localStorage.setItem(SOUND_CHOICE, on ? 'on' : 'off');
    } catch (e) { /* not kept: the choice holds until the page is closed */ }
  }
  function startAudio() {
    if (audio.context) {
      if (audio.context.state === 'suspended') audio.context.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const ctx = new Context();
    audio.context = ctx;
    audio.volume = ctx.createGain();
    audio.volume.gain.value = audio.on ? LEVEL : 0;
    audio.volume.connect(ctx.destination);
    audio.gate = ctx.createGain();
    audio.gate.gain.value = 0;
    audio.gate.connect(audio.volume);
    audio.oscillator = ctx.createOscillator();
    audio.oscillator.type = 'square';
    audio.oscillator.connect(audio.gate);
    audio.oscillator.start();
    audio.offset = ctx.currentTime + LATENCY - performance.now() / 1000;
  }
  function tone(hertz, startMs, durationMs) {
    const entry = { hertz, startMs, durationMs, at: null, until: null };
    view.tones.push(entry);
    if (view.tones.length > 1000) view.tones.shift();
    const ctx = audio.context;
    if (!ctx || ctx.state !== 'running') return;
    let at = startMs / 1000 + audio.offset;
    if (at < ctx.currentTime) {
      // Behind the audio clock (the page was busy, or the clocks drifted): start anew.
      audio.offset = ctx.currentTime + LATENCY - performance.now() / 1000;
      at = Math.max(startMs / 1000 + audio.offset, ctx.currentTime);
    }
    const until = at + durationMs / 1000;
    audio.oscillator.frequency.setValueAtTime(hertz, at);
    audio.gate.gain.setValueAtTime(1, at);
    audio.gate.gain.setValueAtTime(0, until);
    entry.at = at;
    entry.until = until;
  }
  function showSound() {
    soundButton.textContent = audio.on ? 'Sound: on' : 'Sound: off';
    soundButton.setAttribute('aria-pressed', String(audio.on));
  }
  soundButton.addEventListener('click', (event) => {
    audio.on = !audio.on;
    if (audio.volume) audio.volume.gain.setValueAtTime(audio.on ? LEVEL : 0, audio.context.currentTime);
    rememberSound(audio.on);
    showSound();
    // A click with the mouse hands the keyboard back to the game; one from the keyboard
    // leaves the focus where the player put it.
    if (event.detail > 0) canvas.focus();
  });
  audio.on = rememberedSound();

  // ---- Time limits: longer ones for a player who needs more time. The program keeps the
  // setting (in the game folder, as T on its menu does) and tells the page the one in force;
  // the button asks for the one after it, which the program takes at its main menu, for the
  // games from then on. ----

  const timeButton = document.getElementById('time');
  const timeSetting = { factor: null };
  function showTimeSetting(factor) {
    timeSetting.factor = factor;
    view.timeSetting = factor;
    const name = factor === 1 ? 'standard' : `x${factor}`;
    timeButton.textContent = `Time limits: ${name}`;
    timeButton.classList.remove('unknown');
    say('time', factor === 1 ? '' : `Time limits ${name}: every time limit of a game is ` +
      `${factor} times as long, and its scores go into a table of their own.`);
  }
  timeButton.addEventListener('click', (event) => {
    if (timeSetting.factor === null || view.ended !== null) return;
    const next = Module._vantaborne_next_time_setting(timeSetting.factor);
    Module._vantaborne_choose_time_setting(next);
    showTimeSetting(next);
    if (wake) wake();
    if (event.detail > 0) canvas.focus();
  });

  // ---- Keys: the program says at once, for each key, whether the game takes it; only those
  // keys are kept from the browser. The browser's own (reload, zoom, history, the address
  // bar, the developer tools, Tab) never are: the key mapping leaves them out. ----

  const SHIFT = 1, CTRL = 2, ALT = 4, META = 8, ALT_GRAPH = 16; // as key_mapping.hpp
  const MAC = /^(Mac|iPhone|iPad|iPod)/.test(navigator.platform || '');
  const encoder = new TextEncoder();
  const keyText = { at: 0, size: 0 };

  function modifiersOf(event) {
    // AltGr composes a character (Windows reports it as Ctrl and Alt held); so does a Mac's
    // Option key with a character key.
    const altGraph = (event.getModifierState && event.getModifierState('AltGraph')) ||
      (MAC && event.altKey && !event.ctrlKey && !event.metaKey && [...event.key].length === 1);
    return (event.shiftKey ? SHIFT : 0) | (event.ctrlKey ? CTRL : 0) | (event.altKey ? ALT : 0) |
      (event.metaKey ? META : 0) | (altGraph ? ALT_GRAPH : 0);
  }
  // The key's name, or, where the keyboard's layout gives a letter of another script than
  // the Latin one (Cyrillic, Greek...), the Latin letter or digit of the key's place
  // (event.code), so that the game's letter keys work on any layout.
  function keyNameOf(event) {
    const key = typeof event.key === 'string' ? event.key : '';
    if (/^\p{L}$/u.test(key) && !/^\p{Script=Latin}$/u.test(key)) {
      const code = event.code || '';
      const letter = /^Key([A-Z])$/.exec(code);
      if (letter) return key !== key.toLowerCase() ? letter[1] : letter[1].toLowerCase();
      const digit = /^Digit([0-9])$/.exec(code);
      if (digit) return digit[1];
    }
    return key;
  }
  // An element of the page that uses the key itself: a text field any key, a button Enter
  // and Space.
  function keyIsTheElements(target, key) {
    if (!(target instanceof Element) || target === canvas) return false;
    if (target.closest('input, textarea, select, [contenteditable]:not([contenteditable="false"])')) {
      return true;
    }
    return (key === 'Enter' || key === ' ') &&
      target.closest('button, a[href], summary, [role="button"]') !== null;
  }
  // Hands the key to the program, which answers synchronously: true when the game took it.
  function gameTakes(event) {
    return keyTaken(keyNameOf(event), modifiersOf(event));
  }
  // The same for a key by its KeyboardEvent.key name, as the key strip and the text field on a
  // phone give it.
  function keyTaken(name, modifiers) {
    if (view.ended !== null || !Module.calledRun || !keyText.size) return false;
    const bytes = encoder.encode(name);
    if (bytes.length === 0 || bytes.length > keyText.size) return false;
    Module.HEAPU8.set(bytes, keyText.at);
    return Module._vantaborne_key_down(bytes.length, modifiers) !== 0;
  }
  window.addEventListener('keydown', (event) => {
    startAudio();
    if (event.defaultPrevented || event.isComposing || keyIsTheElements(event.target, event.key)) return;
    if (gameTakes(event)) {
      event.preventDefault();
      if (wake) wake();
    }
  });
  function keysReady() {
    keyText.at = Module._vantaborne_key_text();
    keyText.size = Module._vantaborne_key_text_size();
  }

  // ---- Focus: the canvas has the keyboard when the page has loaded and whenever it is
  // clicked; Tab and Shift+Tab move between it and the buttons as on any page. ----

  canvas.addEventListener('pointerdown', () => canvas.focus());

  // ---- Full screen: the page fills the screen on the button (the browser's F11 works too). ----

  function showFullScreen() {
    const full = document.fullscreenElement != null;
    fullScreenButton.textContent = full ? 'Leave full screen' : 'Full screen';
    fullScreenButton.setAttribute('aria-pressed', String(full));
  }
  if (document.fullscreenEnabled) {
    fullScreenButton.hidden = false;
    fullScreenButton.addEventListener('click', (event) => {
      const change = document.fullscreenElement
        ? document.exitFullscreen() : document.documentElement.requestFullscreen();
      change.catch(() => { /* refused by the browser: the page stays as it is */ });
      if (event.detail > 0) canvas.focus();
    });
    document.addEventListener('fullscreenchange', showFullScreen);
  }

  // ---- The icon: the title picture's first letter, once the program has drawn it ----

  function makeIcon() {
    const size = 64;
    const icon = document.createElement('canvas');
    icon.width = size;
    icon.height = size;
    // The big V of the title at the picture's top left, on its night sky (a canvas pixel is 1.2
    // times as tall as wide on the screen).
    icon.getContext('2d').drawImage(canvas, 24, 12, 88, 112, 0, 0, size, size);
    let link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.append(link);
    }
    link.type = 'image/png';
    link.href = icon.toDataURL('image/png');
  }

  // ---- Storage: the game folder in the browser's storage (storage.js); where it is refused,
  // missing or full, the page says so and the game keeps its scores in memory. ----

  const storage = window.vantaborneStorage;
  function storageRefused() {
    view.storageKept = false;
    say('storage', `Scores cannot be saved in this browser: ${storage.trouble()}. ` +
      'The high scores of this visit are kept until the page is closed.');
  }

  // ---- The program ----

  function programEnded(status) {
    view.ended = status;
    if (storage) storage.unlock();
    say('ended', 'The game has ended. "Play again" starts it anew.');
    againButton.hidden = false;
    againButton.focus();
  }
  againButton.addEventListener('click', () => location.reload());

  // ---------------------------------------------------------------------------------------
  // Phones and touch screens: taps that mean what the screen shows, the key strip, typing the
  // name with the phone's keyboard, and the layout.

  // Sends a key by its KeyboardEvent.key name ("1", "q", "Enter", "ArrowUp"...), as a key
  // press would; true when the game took it.
  function pressKey(key) {
    startAudio();
    const taken = keyTaken(key, 0);
    if (taken && wake) wake();
    return taken;
  }

  // A tap on the canvas: the program knows what is on the cell under the finger (the screen's
  // description), and says whether that stands for a key. While the name is typed, a tap
  // brings the phone's keyboard back instead. Taken when the finger (or the mouse button)
  // comes up: a click would not come after a touch that the browser took for a long press.
  canvas.addEventListener('pointerup', (event) => {
    if (!event.isPrimary) return;
    startAudio();
    if (typing.open) {
      typing.field.focus();
      return;
    }
    if (view.ended !== null || !Module.calledRun) return;
    const box = canvas.getBoundingClientRect();
    const column = Math.floor((event.clientX - box.left) / box.width * 80) + 1;
    const row = Math.floor((event.clientY - box.top) / box.height * 25) + 1;
    if (row < 1 || row > 25 || column < 1 || column > 80) return;
    if (Module._vantaborne_tap(row, column) && wake) wake();
  });

  // The key strip, for what the screen has no place to tap: the answers' digits, Q, the
  // arrows and Enter. Pressing a key of it never takes the focus from where it is.
  const strip = document.getElementById('strip');
  strip.addEventListener('pointerdown', (event) => event.preventDefault());
  strip.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (button) pressKey(button.dataset.key);
  });

  // The strip is shown on a touch screen until a key of a real keyboard is pressed. A phone's
  // own keyboard sends keyCode 229 ("Unidentified"), and Enter and Backspace while the name is
  // typed; those do not count.
  const touchScreen = window.matchMedia('(pointer: coarse)');
  function showTouch() { document.body.classList.add('touch'); layout(); }
  if (touchScreen.matches) document.body.classList.add('touch');
  window.addEventListener('touchstart', showTouch, { once: true, passive: true });
  window.addEventListener('keydown', (event) => {
    const phoneKey = event.keyCode === 229 || event.key === 'Unidentified' ||
      (typing.open && (event.key === 'Enter' || event.key === 'Backspace'));
    if (!phoneKey && !document.body.classList.contains('keyboard')) {
      document.body.classList.add('keyboard');
      layout();
    }
    // While the name is typed in the text field, the field takes the keys it types (they
    // arrive as its input); Enter goes on to the game as a key.
    if (typing.open && document.activeElement === typing.field && event.key !== 'Enter') {
      event.stopImmediatePropagation();
    }
  }, true);

  // The name entry on a phone: a text field takes the focus, so that the phone's keyboard
  // comes up, and what is typed into it goes to the game character by character. The field
  // always holds one invisible character, so that Backspace has something to delete even
  // when nothing was typed; keyboards that compose words (most Android ones) change the text
  // after it, and the changes go to the game as Backspaces and characters.
  const typing = { open: false, field: document.getElementById('typing'), composed: '' };
  const HOLDER = '\u200b';
  function resetField() {
    typing.field.value = HOLDER;
    typing.field.setSelectionRange(1, 1);
    typing.composed = '';
  }
  typing.field.addEventListener('beforeinput', (event) => {
    if (event.inputType === 'insertText' && event.data && !event.isComposing) {
      event.preventDefault();
      for (const character of event.data) pressKey(character);
    } else if (event.inputType === 'deleteContentBackward' && !event.isComposing) {
      event.preventDefault();
      pressKey('Backspace');
    } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      event.preventDefault();
      pressKey('Enter');
    }
  });
  typing.field.addEventListener('input', (event) => {
    const text = typing.field.value.startsWith(HOLDER) ? typing.field.value.slice(1) : typing.field.value;
    const before = Array.from(typing.composed);
    const now = Array.from(text);
    let same = 0;
    while (same < before.length && same < now.length && before[same] === now[same]) same++;
    for (let i = before.length; i > same; i--) pressKey('Backspace');
    for (const character of now.slice(same)) pressKey(character);
    typing.composed = text;
    if (!event.isComposing) resetField();
  });
  typing.field.addEventListener('compositionend', () => setTimeout(resetField, 0));
  typing.field.form.addEventListener('submit', (event) => {
    event.preventDefault();
    pressKey('Enter');
  });
  // The program says when its text field opens (the cells it is on) and closes.
  function textEntry(open, row, column, lastColumn) {
    typing.open = open !== 0;
    view.typing = typing.open;
    if (typing.open) {
      const form = typing.field.form.style;
      form.top = `${(row - 1) / 25 * 100}%`;
      form.height = `${100 / 25}%`;
      form.left = `${(column - 1) / 80 * 100}%`;
      form.width = `${(lastColumn - column + 1) / 80 * 100}%`;
      typing.field.form.hidden = false;
      resetField();
      typing.field.focus({ preventScroll: true });
    } else {
      typing.field.blur();
      typing.field.form.hidden = true;
      canvas.focus();
    }
  }

  // The layout: the screen as large as it fits at a 4:3 picture. On a computer it is also kept
  // between 640 and 960 CSS pixels wide (never wider than the window), so that the browser's
  // zoom enlarges it; on a touch screen it fits exactly: held upright at the top with the key
  // strip below, held sideways filling the height with the strip beside it. Where whole
  // device pixels per pixel of the screen give at least nine tenths of that size, they are
  // taken instead.
  const main = document.querySelector('main');
  function layout() {
    const touch = document.body.classList.contains('touch');
    const room = touch ? main.getBoundingClientRect()
                       : { width: document.documentElement.clientWidth, height: window.innerHeight };
    const upright = room.height > room.width;
    document.body.classList.toggle('upright', upright);
    const stripShown = getComputedStyle(strip).display !== 'none';
    const bar = document.getElementById('bar').getBoundingClientRect();
    const said = document.getElementById('notice').getBoundingClientRect();
    let width = room.width;
    let height = room.height;
    if (touch && !upright && stripShown) {
      width -= Math.max(strip.getBoundingClientRect().width, bar.width, said.width);
    } else {
      height -= bar.height + said.height + (stripShown ? strip.getBoundingClientRect().height : 0);
    }
    let w = Math.max(1, Math.min(width, height * 4 / 3));
    if (!touch) w = Math.min(room.width, Math.max(640, Math.min(960, w)));
    let h = w * 3 / 4;
    const ratio = window.devicePixelRatio || 1;
    const across = Math.floor(w * ratio / 640);
    const down = Math.min(Math.floor(Math.max(height, h) * ratio / 400), Math.round(across * 1.2));
    // Whole device pixels that keep the picture within a few hundredths of 4:3 (5 x 6 of them
    // per pixel, say): a PC's 640 x 400 filled a 4:3 monitor.
    if (across >= 1 && down / across >= 1.125 && down / across <= 1.25 &&
        640 * across / ratio >= 0.9 * w) {
      w = 640 * across / ratio;
      h = 400 * down / ratio;
    }
    canvas.style.width = `${w}px`;
    canvas.style.height = `${h}px`;
    view.scale = { across: w * ratio / 640, down: h * ratio / 400 };
  }
  window.addEventListener('resize', layout);

  // ---------------------------------------------------------------------------------------
  // Loading: the program is fetched by the page itself, so that a bar can show how much of
  // it has come; the bar goes once the program shows its first screen.
  const loading = document.getElementById('loading');
  const loadingBar = loading.querySelector('div');
  // Compiles the program `name` while it arrives (the browser compiles as the bytes come),
  // counting them for the bar on the way (the chosen program's, once there is a choice);
  // resolves to the compiled module. `signal` stops it.
  function fetchProgram(name, signal) {
    return fetch(`${name}.wasm`, { signal }).then((response) => {
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
      const total = Number(response.headers.get('Content-Length')) || 0;
      let body = response;
      if (response.body && total && window.TransformStream) {
        let got = 0;
        body = new Response(response.body.pipeThrough(new TransformStream({
          transform(chunk, controller) {
            got += chunk.length;
            if (view.program === null || view.program === name) {
              const percent = String(Math.round(got / total * 100));
              loadingBar.style.width = `${percent}%`;
              loading.setAttribute('aria-valuenow', percent);
            }
            controller.enqueue(chunk);
          },
        })), { headers: { 'Content-Type': 'application/wasm' } });
      }
      const type = body.headers.get('Content-Type') || '';
      if (WebAssembly.compileStreaming && type.startsWith('application/wasm')) {
        return WebAssembly.compileStreaming(body);
      }
      return body.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    });
  }

  // The two programs: "vantaborne" plays the built-in questions; "vantaborne-volumes" also reads
  // a volume of questions, and is half as large again. The first is fetched and compiled at
  // once, since most sites play it; volumes.js then chooses (startProgram), as soon as it knows
  // whether there is a volume to play. Choosing the other stops the first one's download, so
  // that it does not take the bandwidth the chosen one needs; only the chosen one's script is
  // fetched and run.
  const compiling = new Map(); // a program's name: {module (to come), stop}
  function compiled(name) {
    if (!compiling.has(name)) {
      const stop = new AbortController();
      compiling.set(name, { module: fetchProgram(name, stop.signal), stop });
    }
    return compiling.get(name).module;
  }
  const PROGRAMS = { builtIn: 'vantaborne', volumes: 'vantaborne-volumes' };
  let program = null; // the chosen program's compiled module, to come
  let programChosen;  // resolves the next promise to the chosen program's name
  const chosenProgram = new Promise((resolve) => { programChosen = resolve; });
  // Starts the program that plays a volume (`withVolume`), or the built-in questions.
  function startProgram(withVolume) {
    const name = withVolume ? PROGRAMS.volumes : PROGRAMS.builtIn;
    if (!starting || program) return;
    view.program = name;
    programChosen(name);
    for (const [other, { stop }] of compiling) if (other !== name) stop.abort();
    program = compiled(name);
    const script = document.createElement('script');
    script.src = `${name}.js`;
    document.body.append(script);
  }

  // ---------------------------------------------------------------------------------------
  // Offline: once the game is on the screen, a service worker keeps the site for play
  // without a network (and a second visit starts from it at once).
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    // A browser driven by a test program gets the worker only where the test asks for it (the
    // address ends in "?offline"): the other browser tests open dozens of tabs of one site,
    // and headless Chromium then loses a tab's DevTools session when each tab has the worker.
    if (navigator.webdriver && !new URLSearchParams(location.search).has('offline')) return;
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('no offline play:', error.message));
  }

  // The chosen program's WebAssembly, fetched (see Loading above) with its failure said in words.
  async function instantiate(imports) {
    const module = await program;
    return { instance: await WebAssembly.instantiate(module, imports), module };
  }

  // A script of the page that did not arrive (the program's, or another after this one).
  window.addEventListener('error', (event) => {
    if (event.target instanceof HTMLScriptElement) {
      cannotLoad(new URL(event.target.src).pathname.split('/').pop());
    }
  }, true);
  // Where the game cannot start, the program is never given its WebAssembly and stays still.
  const starting = canStart();
  // The program and the data files are fetched at once, side by side, rather than one after
  // the other. Where another program is chosen, this one's failure is no one's concern.
  if (starting) compiled(PROGRAMS.builtIn).catch(() => {});
  const fetchedFiles = FILES.map(([, , address]) => (starting ? fetch(address) : Promise.reject(new Error(address)))
    .then((response) => {
      if (!response.ok) throw new Error(`${address}: ${response.status} ${response.statusText}`.trim());
      return response.arrayBuffer();
    }, () => {
      throw new Error(address);
    }));
  fetchedFiles.forEach((fetched) => fetched.catch(() => { /* said once the program asks for it */ }));

  // ---------------------------------------------------------------------------------------
  // The title before the program: the program's first screen is the title picture, which it
  // draws from the font, monitor.dat (the display setting) and the picture, files the page
  // fetches for it anyway. Once they have come, the page draws that picture itself, as the
  // program's rasterizer does (src/raster/), so that the title is on the screen while the
  // program still downloads and compiles; the program's first frame then lays the same pixels
  // over it. Where anything is not as the program would take it (another display setting, a
  // picture that does not fill the screen, a font of another size) or a volume is played (whose
  // title may be its own), the page draws nothing and the program's frame is the first.
  const PC_PALETTE = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500,
    0xaaaaaa, 0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
  const fetchedFile = (address) => fetchedFiles[FILES.findIndex(([, , at]) => at === address)];
  // The 256 glyphs of an 8 x 16 PSF font (version 1 or 2), 16 bytes each; null for another.
  function glyphsOf(font) {
    const bytes = new Uint8Array(font);
    const word = (at) => new DataView(font).getUint32(at, true);
    if (bytes[0] === 0x36 && bytes[1] === 0x04 && bytes[3] === 16) return bytes.subarray(4, 4 + 256 * 16);
    if (bytes.length >= 32 && word(0) === 0x864ab572 && word(20) === 16 && word(24) === 16 && word(28) === 8) {
      return bytes.subarray(word(8), word(8) + 256 * 16);
    }
    return null;
  }
  // The picture's 4000 bytes of cells (character, attribute) where it fills the text screen
  // from its start (at B800:0000 in colour, B000:0000 in monochrome), else null.
  function screenCellsOf(picture) {
    const bytes = new Uint8Array(picture);
    const word = (at) => bytes[at] | (bytes[at + 1] << 8);
    if (bytes.length < 7 + 4000 || bytes[0] !== 0xfd || word(3) !== 0 || word(5) < 4000 ||
        (word(1) !== 0xb800 && word(1) !== 0xb000)) return null;
    return bytes.subarray(7, 7 + 4000);
  }
  function drawTitle([font, setting, colour, monochrome]) {
    const mode = /^\s*([01])\s*(\r?\n|,|$)/.exec(new TextDecoder('latin1').decode(setting));
    const glyphs = glyphsOf(font);
    const cells = mode && screenCellsOf(mode[1] === '1' ? colour : monochrome);
    if (!glyphs || !cells || view.draws > 0) return;
    const picture = new ImageData(WIDTH, HEIGHT);
    const pixels = new Uint32Array(picture.data.buffer);
    const rgba = PC_PALETTE.map((rgb) => (0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >> 16)) >>> 0);
    for (let cell = 0; cell < 2000; cell++) {
      const character = cells[cell * 2];
      const attribute = cells[cell * 2 + 1];
      const fore = rgba[attribute & 15];
      const back = rgba[(attribute >> 4) & 7];
      const left = (cell % 80) * 8;
      const top = Math.floor(cell / 80) * 16;
      for (let y = 0; y < 16; y++) {
        const bits = glyphs[character * 16 + y];
        for (let x = 0; x < 8; x++) pixels[(top + y) * WIDTH + left + x] = (bits >> (7 - x)) & 1 ? fore : back;
      }
    }
    context.putImageData(picture, 0, 0);
    view.titleShownAt = performance.now();
  }
  if (starting) {
    Promise.all(['font/default8x16.psf', 'game/monitor.dat', 'game/001.scr', 'game/001.sci']
      .map(fetchedFile).concat(chosenProgram)).then((files) => {
      if (files.pop() === PROGRAMS.builtIn) drawTitle(files);
    }, () => { /* said once the program asks for them */ });
  }

  window.Module = {
    page: {
      say, // a line under the screen on `topic`, or none when `text` is empty
      draw(pixels, x, y, width, height, blinkOff) {
        const picture = new ImageData(
          new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
        context.putImageData(picture, 0, 0, x, y, width, height);
        view.blinkOff = blinkOff !== 0;
        if (view.draws++ === 0) {
          view.firstDrawAt = performance.now();
          loading.hidden = true;
          keepForOffline();
          makeIcon();
        }
      },
      cellsAt(at, count) {
        view.cellsAt = at;
        view.cellCount = count;
      },
      wait,
      // Ends the program's sleep now, as a key does, so that it looks again at what it waits for.
      wakeUp() {
        if (wake) wake();
      },
      tone,
      textEntry,
      timeSetting: showTimeSetting, // the time setting in force, as the program tells it
      // The game folder in the browser's storage (see the storage section).
      openStorage: (folder, lockMs) => storage.open(folder, lockMs),
      lockStorage: (ms) => storage.lock(ms),
      unlockStorage: () => storage.unlock(),
      reloadGame: () => storage.reload(),
      storeGame: () => storage.store(Module.page.storeGameFolder),
      storageKept() {
        view.storageKept = true;
      },
      storageRefused,
      // Stores the folder; calls `done` with the failure, if any. A test may replace it.
      storeGameFolder(done) {
        storage.storeFolder().then(() => done(null), (error) => done(error || new Error('not stored')));
      },
      ended: programEnded,
      startProgram,
      pressKey, // a key by its KeyboardEvent.key name, as a key press would give it
    },
    // The files, fetched from beside the page before the program starts.
    preRun: [() => {
      if (!starting) return;
      Module.addRunDependency('vantaborne-files');
      Promise.all(FILES.map(([folder, name], i) => fetchedFiles[i].then((bytes) => {
        try { Module.FS.mkdir(folder); } catch (e) { /* made already */ }
        Module.FS.writeFile(`${folder}/${name}`, new Uint8Array(bytes));
      }))).then(() => Module.removeRunDependency('vantaborne-files'), (error) => {
        const [what, why] = error.message.split(': ');
        cannotLoad(what, why);
      });
    }],
    instantiateWasm(imports, receive) {
      if (!starting) return {};
      instantiate(imports).then((result) => receive(result.instance, result.module),
        (error) => cannotLoad(`${view.program}.wasm`, error.message));
      return {};
    },
    onRuntimeInitialized: keysReady,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      if (storage) storage.unlock();
      if (!noticeBox.querySelector('[data-topic="load"]')) {
        say('load', 'The game stopped on a fault of its own' + (what ? ` (${what})` : '') +
          '. Reload the page to start it again.');
      }
      againButton.hidden = false;
    },
  };

  showSound();
  layout();
  // The page is shown once its scripts have all run (volumes.js adds its buttons to the bar),
  // the screen sized: its first frame is its final layout, and nothing moves. Then the canvas
  // takes the keyboard (a hidden element cannot).
  document.addEventListener('DOMContentLoaded', () => {
    main.classList.add('ready');
    canvas.focus();
  });
})();
