// Volumes of questions on the page: the site's own questions.toml beside the page, or a file
// the player loads (the "Load questions..." button, or dropped on the page), played instead of
// the built-in questions. A loaded file stays in this tab until the player goes back to the
// site's questions; it never leaves the browser. Runs after page.js, and chooses the program.
'use strict';

(function () {
  const SITE_VOLUME = 'questions.toml';
  const PROGRAM_FOLDER = '/volume';
  const PROGRAM_FILE = `${PROGRAM_FOLDER}/questions.toml`;
  // A site's volume may come with title pictures of its own beside it (vantaborne-volume site
  // puts an author's there); a volume without them that has a title of its own draws one.
  const SITE_PICTURES = ['001.scr', '001.sci'];
  const KEPT = 'vantaborne.loadedVolume'; // sessionStorage: {name, text} of a loaded file
  const LARGEST = 1024 * 1024;            // no volume needs more

  const bar = document.getElementById('bar');
  const view = window.vantaborne;

  function kept() {
    try {
      const value = sessionStorage.getItem(KEPT);
      return value ? JSON.parse(value) : null;
    } catch (e) {
      return null;
    }
  }

  // The volume to play: the loaded one, else the site's own, else none (the built-in one). It
  // is known to be there before its text has come (`text`, to come: null if it does not), so
  // that the program that reads it can be fetched meanwhile. The site's is asked for by the
  // page's head, as early as the page can.
  async function chosenVolume() {
    const loaded = kept();
    if (loaded) return { source: 'loaded', name: loaded.name, text: Promise.resolve(loaded.text) };
    const asked = window.vantaborneSiteVolume || fetch(SITE_VOLUME, { cache: 'no-cache' });
    const response = await asked.catch(() => null); // none reachable: the built-in questions
    if (!response || !response.ok) return null;
    const pictures = SITE_PICTURES.map((name) => fetch(name)
      .then((picture) => (picture.ok ? picture.arrayBuffer() : null), () => null)
      .then((bytes) => ({ name, bytes })));
    return {
      source: 'site', name: SITE_VOLUME, text: response.text().catch(() => null), pictures,
    };
  }

  // The player's controls.
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = '.toml';
  input.hidden = true;
  input.id = 'volume-file';
  const load = document.createElement('button');
  load.type = 'button';
  load.id = 'load-volume';
  load.textContent = 'Load questions...';
  load.title = 'Play a questions.toml file from this device';
  const back = document.createElement('button');
  back.type = 'button';
  back.id = 'site-volume';
  back.textContent = "This site's questions";
  back.hidden = true;
  bar.append(load, input, back);

  // The problems of a volume that cannot be played, listed under the screen.
  const problems = document.createElement('section');
  problems.id = 'volume-problems';
  problems.setAttribute('role', 'alert');
  problems.hidden = true;
  document.querySelector('main').append(problems);

  function restartWith(volume) {
    try {
      if (volume) sessionStorage.setItem(KEPT, JSON.stringify(volume));
      else sessionStorage.removeItem(KEPT);
    } catch (e) {
      Module.page.say('volume', 'The questions cannot be kept in this browser: ' + e.message);
      return;
    }
    location.reload();
  }

  function loadFile(file) {
    if (!file) return;
    if (file.size > LARGEST) {
      Module.page.say('volume', `${file.name} is ${file.size} bytes; a volume of questions is at most 1 MB.`);
      return;
    }
    const reader = new FileReader();
    reader.onload = () => restartWith({ name: file.name, text: reader.result });
    reader.onerror = () => Module.page.say('volume', `${file.name} could not be read.`);
    reader.readAsText(file, 'utf-8');
  }

  load.addEventListener('click', () => input.click());
  input.addEventListener('change', () => loadFile(input.files[0]));
  back.addEventListener('click', () => restartWith(null));
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files')) {
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    }
  });
  document.addEventListener('drop', (event) => {
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();
    loadFile(file);
  });

  const chosen = chosenVolume();
  view.volume = null; // which volume plays: {source, name}, or null for the built-in one
  // Only the program that reads volumes can play one.
  chosen.then((volume) => Module.page.startProgram(volume !== null));

  // The page goes by the name of the volume it plays: the browser's tab and the heading.
  Module.page.volumeNamed = (name) => {
    view.volumeName = name;
    document.title = name;
    const heading = document.querySelector('header h1');
    if (heading) heading.textContent = name;
  };

  // A volume that cannot be played: its problems in place of the screen, which never shows.
  Module.page.volumeProblems = (lines) => {
    const name = view.volume ? view.volume.name : SITE_VOLUME;
    const said = lines.split('\n').filter((l) => l !== '')
      .map((line) => (line.startsWith(`${SITE_VOLUME}:`) ? name + line.slice(SITE_VOLUME.length) : line));
    const heading = document.createElement('h2');
    heading.textContent = `${name} cannot be played:`;
    const list = document.createElement('ul');
    for (const line of said) {
      const item = document.createElement('li');
      item.textContent = line;
      list.append(item);
    }
    problems.replaceChildren(heading, list);
    problems.hidden = false;
    for (const id of ['display', 'strip']) {
      const part = document.getElementById(id);
      if (part) part.hidden = true;
    }
    view.volumeProblems = said;
  };

  // Puts the chosen volume where the program reads it, before the program starts.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    Module.addRunDependency('vantaborne-volume');
    chosen.then(async (volume) => {
      const text = volume && await volume.text;
      if (text !== null) {
        view.volume = { source: volume.source, name: volume.name };
        back.hidden = volume.source !== 'loaded';
        try { Module.FS.mkdir(PROGRAM_FOLDER); } catch (e) { /* made already */ }
        Module.FS.writeFile(PROGRAM_FILE, text);
        for (const { name, bytes } of await Promise.all(volume.pictures || [])) {
          if (bytes) Module.FS.writeFile(`${PROGRAM_FOLDER}/${name}`, new Uint8Array(bytes));
        }
      }
      Module.removeRunDependency('vantaborne-volume');
    });
  });
})();
