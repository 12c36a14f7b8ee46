// The browser's half of the game's platform: the canvas, the keyboard, the sound through Web
// Audio, the waits of the program, the end of the program. The program (vantaborne.js) calls
// the functions of `Module.page`; `window.vantaborne` lets a person or a test look inside.
'use strict';

(function () {
  const WIDTH = 640;
  const HEIGHT = 400;
  // Files put into the program's file system before it starts: [folder, name, address]. The
  // game's data files are those the build lists in data-files.js.
  const FILES = [['/font', 'default8x16.psf', 'font/default8x16.psf']].concat(
    window.vantaborneDataFiles.map((name) => ['/shipped', name, 'game/' + name]));
  // Modifier bits, as the program's key mapping takes them.
  const SHIFT = 1, CTRL = 2, ALT = 4, META = 8;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const soundButton = document.getElementById('sound');
  const againButton = document.getElementById('again');
  const notice = document.getElementById('notice');

  // What a test or a curious person can look at.
  const view = {
    cellsAt: 0,        // where the program keeps its cells (character, attribute, ...)
    cellCount: 0,
    blinkOff: false,   // the blinking cells are in their off phase
    draws: 0,          // how many times the canvas was drawn on
    firstDrawAt: null, // when it was first drawn (ms since the page began to load)
    tones: [],         // every tone: hertz, start and length (ms), audio clock times (s)
    ended: null,       // the program's exit status once it has ended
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

  // The program's sleep: ends at the next key or after `ms` (never, when negative).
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

  // Sound: one square-wave oscillator that runs throughout and a gate opened for each tone, so
  // that tones that follow one another glide as on a PC speaker. Times of the program's clock
  // (performance.now()) are carried over to the audio clock at a fixed offset.
  const audio = { context: null, gate: null, volume: null, oscillator: null, offset: 0, on: true };
  const LEVEL = 0.08;
  const LATENCY = 0.03;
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
  soundButton.addEventListener('click', () => {
    audio.on = !audio.on;
    if (audio.volume) audio.volume.gain.setValueAtTime(audio.on ? LEVEL : 0, audio.context.currentTime);
    showSound();
    canvas.focus();
  });

  // The keyboard: every key goes to the program, which says whether it has such a key.
  window.addEventListener('keydown', (event) => {
    startAudio();
    if (view.ended !== null || !Module.calledRun) return;
    const modifiers = (event.shiftKey ? SHIFT : 0) | (event.ctrlKey ? CTRL : 0) |
                      (event.altKey ? ALT : 0) | (event.metaKey ? META : 0);
    const taken = Module.ccall('vantaborne_key_down', 'number', ['string', 'number'],
                               [event.key, modifiers]);
    if (taken) {
      event.preventDefault();
      if (wake) wake();
    }
  });
  canvas.addEventListener('blur', () => {
    if (view.ended === null) setTimeout(() => canvas.focus(), 0);
  });

  againButton.addEventListener('click', () => location.reload());

  window.Module = {
    page: {
      draw(pixels, x, y, width, height, blinkOff) {
        const picture = new ImageData(
          new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
        context.putImageData(picture, 0, 0, x, y, width, height);
        view.blinkOff = blinkOff !== 0;
        if (view.draws++ === 0) view.firstDrawAt = performance.now();
      },
      cellsAt(at, count) {
        view.cellsAt = at;
        view.cellCount = count;
      },
      wait,
      tone,
      storeGameFolder(done) {
        Module.FS.syncfs(false, done);
      },
      ended(status) {
        view.ended = status;
        againButton.hidden = false;
        againButton.focus();
      },
    },
    // The files, fetched from beside the page before the program starts.
    preRun: [() => {
      Module.addRunDependency('vantaborne-files');
      Promise.all(FILES.map(([folder, name, address]) => fetch(address).then((response) => {
        if (!response.ok) throw new Error(`${address}: ${response.status}`);
        return response.arrayBuffer();
      }).then((bytes) => {
        try { Module.FS.mkdir(folder); } catch (e) { /* made already */ }
        Module.FS.writeFile(`${folder}/${name}`, new Uint8Array(bytes));
      }))).then(() => Module.removeRunDependency('vantaborne-files'), (error) => {
        notice.textContent = 'The game could not be loaded: ' + error.message;
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => { notice.textContent = 'The game stopped: ' + what; },
  };

  showSound();
  canvas.focus();
})();
