// The browser's half of the game's platform: the canvas, the keyboard, the sound through Web
// Audio, the waits of the program, the game folder in the browser's storage, the page's
// notices, the end of the program. The program (vantaborne.js) calls the functions of
// `Module.page`; `window.vantaborne` lets a person or a test look inside.
'use strict';

(function () {
  const WIDTH = 640;
  const HEIGHT = 400;
  // Files put into the program's file system before it starts: [folder, name, address].
  const FILES = [
    ['/font', 'default8x16.psf', 'font/default8x16.psf'],
    ['/shipped', '001.scr', 'game/001.scr'],
    ['/shipped', '001.sci', 'game/001.sci'],
    ['/shipped', '003.scr', 'game/003.scr'],
    ['/shipped', 'monitor.dat', 'game/monitor.dat'],
    ['/shipped', 'highscor.sys', 'game/highscor.sys'],
  ];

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
    firstDrawAt: null, // when it was first drawn (ms since the page began to load)
    tones: [],         // every tone: hertz, start and length (ms), audio clock times (s)
    ended: null,       // the program's exit status once it has ended
    storageKept: null, // whether the game folder is kept in the browser's storage, once known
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

  // A wait on the browser that has an end: `promise`, or a failure saying that `what` did not
  // answer within `ms`.
  function withEnd(promise, ms, what) {
    let timer = null;
    const end = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(`${what} did not answer within ${ms / 1000} s`)), ms);
    });
    return Promise.race([promise, end]).finally(() => clearTimeout(timer));
  }
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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
    if (view.ended !== null || !Module.calledRun || !keyText.size) return false;
    const bytes = encoder.encode(keyNameOf(event));
    if (bytes.length === 0 || bytes.length > keyText.size) return false;
    Module.HEAPU8.set(bytes, keyText.at);
    return Module._vantaborne_key_down(bytes.length, modifiersOf(event)) !== 0;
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

  // ---- Storage: the game folder kept in the browser's IndexedDB, in the layout the page has
  // always kept it in (a database named after the folder, one record a file). Each tab holds
  // the folder in its own memory: a save takes a lock that all tabs of the site share, reads
  // the stored folder again, and stores the folder before it lets the lock go. Every wait
  // has an end; where the storage is refused, missing or full the page says so and the game
  // keeps its scores in memory. ----

  const STORAGE_WAIT_MS = 5000;
  const DATABASE_VERSION = 21;
  const FILE_STORE = 'FILE_DATA';
  const LOCK_NAME = 'vantaborne-game-folder';
  const storage = {
    folder: null, database: null, trouble: null, release: null,
    stored: new Map(), // path -> the contents the store holds (null for a folder), as last seen
  };

  class StorageFull extends Error {}
  // What went wrong with the storage, in a player's words.
  function troubleIn(error) {
    const name = error && error.name;
    if (name === 'QuotaExceededError' || error instanceof StorageFull) return 'its storage for this site is full';
    if (name === 'SecurityError' || name === 'InvalidStateError' || name === 'NotAllowedError' || name === 'UnknownError') {
      return 'it refuses this page its storage (private windows and blocked site data do that)';
    }
    if (error && /did not answer/.test(error.message)) return 'its storage did not answer';
    return `its storage failed (${(error && (error.message || name)) || 'no reason given'})`;
  }
  function isFull(error) {
    return error instanceof StorageFull || (error && error.name === 'QuotaExceededError');
  }

  function openDatabase(name) {
    return new Promise((resolve, reject) => {
      const factory = window.indexedDB;
      if (!factory) {
        const missing = new Error('no IndexedDB');
        missing.name = 'NotFoundError';
        reject(missing);
        return;
      }
      let request;
      try {
        request = factory.open(name, DATABASE_VERSION);
      } catch (error) {
        reject(error);
        return;
      }
      request.onupgradeneeded = () => {
        const db = request.result;
        const files = db.objectStoreNames.contains(FILE_STORE)
          ? request.transaction.objectStore(FILE_STORE) : db.createObjectStore(FILE_STORE);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => {
        const db = request.result;
        db.onversionchange = () => db.close();
        resolve(db);
      };
      request.onerror = () => reject(request.error);
    });
  }
  // Runs `work` on the file store in one transaction; resolves once it is committed, fails
  // when it is aborted (a quota, a refusal) or cannot start.
  function transaction(mode, work) {
    return new Promise((resolve, reject) => {
      let tx;
      try {
        tx = storage.database.transaction([FILE_STORE], mode);
      } catch (error) {
        reject(error);
        return;
      }
      let result;
      try {
        result = work(tx.objectStore(FILE_STORE));
      } catch (error) {
        try { tx.abort(); } catch (e) { /* already over */ }
        reject(error);
        return;
      }
      tx.oncomplete = () => resolve(result);
      tx.onabort = () => reject(tx.error || new Error('the browser stopped the transaction'));
    });
  }
  // The stored folder into the program's file system: every file as stored, replacing this
  // tab's copy.
  async function loadFolder() {
    const records = await transaction('readonly', (files) => {
      const found = [];
      const prefix = storage.folder + '/';
      files.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return;
        if (typeof cursor.key === 'string' && cursor.key.startsWith(prefix)) {
          found.push([cursor.key, cursor.value]);
        }
        cursor.continue();
      };
      return found;
    });
    const FS = Module.FS;
    records.sort((a, b) => (a[0] < b[0] ? -1 : 1)); // folders before what they hold
    for (const [path, entry] of records) {
      if (FS.isDir(entry.mode)) {
        FS.mkdirTree(path, entry.mode);
        storage.stored.set(path, null);
      } else if (FS.isFile(entry.mode)) {
        FS.writeFile(path, entry.contents);
        FS.chmod(path, entry.mode);
        const time = new Date(entry.timestamp).getTime();
        FS.utime(path, time, time);
        storage.stored.set(path, new Uint8Array(entry.contents));
      }
    }
  }
  const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
  // What of this tab's copy of the folder differs from the store, into it in one transaction.
  // (So a tab that starts while another saves writes nothing over that save but what is new.)
  async function storeFolder() {
    const FS = Module.FS;
    const entries = [];
    const walk = (folder) => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = `${folder}/${name}`;
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          if (!storage.stored.has(path)) entries.push([path, { timestamp: stat.mtime, mode: stat.mode }]);
          walk(path);
        } else if (FS.isFile(stat.mode)) {
          const contents = FS.readFile(path);
          const stored = storage.stored.get(path);
          if (!stored || !sameBytes(stored, contents)) {
            entries.push([path, { timestamp: stat.mtime, mode: stat.mode, contents }]);
          }
        }
      }
    };
    walk(storage.folder);
    if (entries.length === 0) return;
    await transaction('readwrite', (files) => {
      for (const [path, entry] of entries) files.put(entry, path);
    });
    for (const [path, entry] of entries) storage.stored.set(path, entry.contents ? new Uint8Array(entry.contents) : null);
  }

  // The lock all tabs of the site share: Web Locks, or where a browser lacks them (as on a
  // page served without https), a lease in localStorage. Resolves to its release, or fails
  // after `ms`.
  function takeLock(ms) {
    if (navigator.locks && navigator.locks.request) {
      return new Promise((resolve, reject) => {
        const giveUp = new AbortController();
        const timer = setTimeout(() => giveUp.abort(), ms);
        navigator.locks.request(LOCK_NAME, { signal: giveUp.signal }, () => {
          clearTimeout(timer);
          return new Promise((release) => resolve(release));
        }).catch((error) => {
          clearTimeout(timer);
          reject(error.name === 'AbortError' ? new Error('another tab is saving') : error);
        });
      });
    }
    return takeLease(ms);
  }
  const LEASE = 'vantaborne-game-folder-lease';
  const LEASE_MS = 10000; // a tab that closed while it held the lease loses it after this
  async function takeLease(ms) {
    let shared;
    try {
      shared = window.localStorage;
      shared.getItem(LEASE);
    } catch (e) {
      shared = null;
    }
    if (!shared) return () => {}; // nothing shared between tabs: no other tab can see this one
    const me = `${Date.now()}-${Math.random()}`;
    const holder = () => {
      try {
        return JSON.parse(shared.getItem(LEASE));
      } catch (e) {
        return null;
      }
    };
    const end = performance.now() + ms;
    for (;;) {
      const held = holder();
      if (!held || held.until < Date.now()) {
        try {
          shared.setItem(LEASE, JSON.stringify({ owner: me, until: Date.now() + LEASE_MS }));
        } catch (e) {
          return () => {};
        }
        await pause(30); // a tab that wrote at the same moment has written by now
        const now = holder();
        if (now && now.owner === me) {
          return () => {
            const still = holder();
            if (still && still.owner === me) shared.removeItem(LEASE);
          };
        }
      }
      if (performance.now() > end) throw new Error('another tab is saving');
      await pause(40);
    }
  }

  function letGo() {
    const release = storage.release;
    storage.release = null;
    if (release) release();
  }
  async function lockStorage(ms) {
    try {
      storage.release = await takeLock(ms);
      return true;
    } catch (error) {
      console.warn('vantaborne: the game folder lock:', error.message);
      return false;
    }
  }
  async function openStorage(folder, lockMs) {
    storage.folder = folder;
    await lockStorage(lockMs); // loading without the lock is safe; storing waits for it
    try {
      storage.database = await withEnd(openDatabase(folder), STORAGE_WAIT_MS, 'the storage');
      await withEnd(loadFolder(), STORAGE_WAIT_MS, 'the storage');
      return true;
    } catch (error) {
      storage.trouble = error;
      return false;
    }
  }
  // The store as the program asks for it: 0 stored, 1 failed, 2 the storage is full.
  async function storeGame() {
    try {
      await withEnd(new Promise((resolve, reject) => {
        Module.page.storeGameFolder((error) => (error ? reject(error) : resolve()));
      }), STORAGE_WAIT_MS, 'the storage');
      return 0;
    } catch (error) {
      storage.trouble = error;
      console.warn('vantaborne: storing the game folder:', error.message || error);
      return isFull(error) ? 2 : 1;
    }
  }
  async function reloadGame() {
    try {
      await withEnd(loadFolder(), STORAGE_WAIT_MS, 'the storage');
      return true;
    } catch (error) {
      storage.trouble = error;
      console.warn('vantaborne: reading the game folder again:', error.message || error);
      return false;
    }
  }
  function storageRefused() {
    view.storageKept = false;
    say('storage', `Scores cannot be saved in this browser: ${troubleIn(storage.trouble)}. ` +
      'The high scores of this visit are kept until the page is closed.');
  }
  window.addEventListener('pagehide', letGo);

  // ---- The program ----

  function programEnded(status) {
    view.ended = status;
    letGo();
    say('ended', 'The game has ended. "Play again" starts it anew.');
    againButton.hidden = false;
    againButton.focus();
  }
  againButton.addEventListener('click', () => location.reload());

  // The program's WebAssembly, fetched with its failure said in words.
  async function instantiate(imports) {
    const response = await fetch('vantaborne.wasm');
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
    const type = response.headers.get('Content-Type') || '';
    if (WebAssembly.instantiateStreaming && type.startsWith('application/wasm')) {
      return WebAssembly.instantiateStreaming(response, imports);
    }
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }

  window.Module = {
    page: {
      draw(pixels, x, y, width, height, blinkOff) {
        const picture = new ImageData(
          new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
        context.putImageData(picture, 0, 0, x, y, width, height);
        view.blinkOff = blinkOff !== 0;
        if (view.draws++ === 0) {
          view.firstDrawAt = performance.now();
          makeIcon();
        }
      },
      cellsAt(at, count) {
        view.cellsAt = at;
        view.cellCount = count;
      },
      wait,
      tone,
      // The game folder in the browser's storage (see the storage section).
      openStorage,
      lockStorage,
      unlockStorage: letGo,
      reloadGame,
      storeGame,
      storageKept() {
        view.storageKept = true;
      },
      storageRefused,
      // Stores the folder; calls `done` with the failure, if any. A test may replace it.
      storeGameFolder(done) {
        storeFolder().then(() => done(null), (error) => done(error || new Error('not stored')));
      },
      ended: programEnded,
    },
    // The files, fetched from beside the page before the program starts.
    preRun: [() => {
      Module.addRunDependency('vantaborne-files');
      Promise.all(FILES.map(([folder, name, address]) => fetch(address).then((response) => {
        if (!response.ok) throw new Error(`${address}: ${response.status} ${response.statusText}`.trim());
        return response.arrayBuffer();
      }, () => {
        throw new Error(address);
      }).then((bytes) => {
        try { Module.FS.mkdir(folder); } catch (e) { /* made already */ }
        Module.FS.writeFile(`${folder}/${name}`, new Uint8Array(bytes));
      }))).then(() => Module.removeRunDependency('vantaborne-files'), (error) => {
        const [what, why] = error.message.split(': ');
        cannotLoad(what, why);
      });
    }],
    instantiateWasm(imports, receive) {
      instantiate(imports).then((result) => receive(result.instance, result.module),
        (error) => cannotLoad('vantaborne.wasm', error.message));
      return {};
    },
    onRuntimeInitialized: keysReady,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      letGo();
      if (!noticeBox.querySelector('[data-topic="load"]')) {
        say('load', 'The game stopped on a fault of its own' + (what ? ` (${what})` : '') +
          '. Reload the page to start it again.');
      }
      againButton.hidden = false;
    },
  };

  showSound();
  canvas.focus();
  if (canStart()) {
    const program = document.createElement('script');
    program.src = 'vantaborne.js';
    program.onerror = () => cannotLoad('vantaborne.js');
    document.body.append(program);
  }
})();
