// The reading mode (`vantaborne --screen-reader`) in GNOME Terminal with Orca: the player opens
// a terminal, starts the game in its folder and plays the whole walk (walk.mjs) by ear. Skips
// (77) where GNOME Terminal or Orca cannot start.
//
//   VANTABORNE_GAME_DIR=build/default/game node tests/orca/gnome_terminal.test.mjs
import fs from 'node:fs';
import path from 'node:path';
import { skip, startDesktop, waitUntil } from './lib.mjs';
import { TABLE_FILE, harbourVolume, walk } from './walk.mjs';

const GAME = process.env.VANTABORNE_GAME_DIR;
if (!GAME) throw new Error('VANTABORNE_GAME_DIR (the built game folder) is not set');
for (const program of ['gnome-terminal', 'bash']) {
  if (!(process.env.PATH || '').split(':').some((dir) => fs.existsSync(path.join(dir, program)))) skip(`${program} is not installed`);
}

const desktop = await startDesktop('gnome-terminal');
let wrong = 1;
try {
  // The game's own copy of its folder, with the volume and the table of the walk, and what the
  // player types to start it: the game, then its status kept where the test sees it.
  const game = path.join(desktop.tmp, 'game');
  fs.cpSync(GAME, game, { recursive: true });
  fs.writeFileSync(path.join(game, 'questions.toml'), harbourVolume());
  fs.writeFileSync(path.join(game, 'highscor.sys'), TABLE_FILE, 'latin1');
  const status = path.join(desktop.tmp, 'status');
  fs.writeFileSync(path.join(game, 'play'),
    `#!/bin/sh\n./vantaborne --screen-reader 2>"${desktop.tmp}/stderr"\necho $? >"${status}.new"\nmv "${status}.new" "${status}"\n`,
    { mode: 0o755 });

  desktop.run('gnome-terminal', ['--geometry', '80x25', '--working-directory', game, '--', 'bash', '--noprofile', '--norc'],
    { env: { PS1: '$ ' } });
  let win;
  wrong = await walk({
    name: 'gnome-terminal',
    desktop,
    async start() {
      win = await desktop.window({ cls: 'gnome-terminal' });
      // Once Orca follows the terminal (its prompt may be written before Orca looks: what is
      // typed waits in the terminal for the shell).
      await desktop.speech.waitFor(/frame\./, { what: 'the terminal\'s window' });
      await desktop.type(win, './play');
      await desktop.keys(win, 'Return');
    },
    key: (...names) => desktop.keys(win, ...names),
    type: (text) => desktop.type(win, text),
    passKeys: null, // a terminal passes every key on
    async end() {
      await desktop.keys(win, 'q');
      await waitUntil(() => fs.existsSync(status), { failure: () => new Error('the game did not end at Q') });
      const code = fs.readFileSync(status, 'utf8').trim();
      if (code !== '0') throw new Error(`the game ended with status ${code}: ${fs.readFileSync(path.join(desktop.tmp, 'stderr'), 'utf8')}`);
    },
  });
} finally {
  // What Orca logged and the screen as it was at the end, where asked for (to see why).
  if (process.env.VANTABORNE_ORCA_TRANSCRIPT) fs.copyFileSync(desktop.speech.file, process.env.VANTABORNE_ORCA_TRANSCRIPT);
  if (process.env.VANTABORNE_ORCA_SCREEN) desktop.screenshot(process.env.VANTABORNE_ORCA_SCREEN);
  await desktop.close();
}
process.exit(wrong ? 1 : 0);
