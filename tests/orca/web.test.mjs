// The page (the web build's site, served on a local port) in a real browser with Orca: the
// player opens it and plays the whole walk (walk.mjs) by ear, with the keys typed on the X
// keyboard, where Orca sees them first (in its browse mode it keeps most of them). Skips (77)
// where the browser or Orca cannot start.
//
//   VANTABORNE_SITE=build/web/site node tests/orca/web.test.mjs firefox|chromium
import fs from 'node:fs';
import path from 'node:path';
import { serve } from '../../web/serve.mjs';
import { skip, startDesktop } from './lib.mjs';
import { TABLE_FILE, harbourVolume, walk } from './walk.mjs';

const SITE = process.env.VANTABORNE_SITE;
if (!SITE) throw new Error('VANTABORNE_SITE (the web build\'s site) is not set');
const BROWSERS = {
  // Firefox ESR, a profile that asks nothing at its first start.
  firefox: {
    program: 'firefox-esr',
    windowClass: 'firefox',
    args(profile, url) {
      fs.writeFileSync(path.join(profile, 'user.js'), [
        ['browser.shell.checkDefaultBrowser', false],
        ['browser.startup.homepage_override.mstone', '"ignore"'],
        ['browser.aboutwelcome.enabled', false],
        ['datareporting.policy.dataSubmissionEnabled', false],
        ['toolkit.telemetry.reportingpolicy.firstRun', false],
        ['app.update.disabledForTesting', true],
      ].map(([name, value]) => `user_pref("${name}", ${value});\n`).join(''));
      return ['--no-remote', '--new-instance', '--profile', profile, '--width', '1024', '--height', '768', url];
    },
  },
  // Debian's Chromium, its accessibility on from the start (as it is when it finds a screen
  // reader running).
  chromium: {
    program: 'chromium',
    windowClass: 'chromium',
    args(profile, url) {
      const args = [`--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check',
        '--force-renderer-accessibility', '--disable-gpu', '--window-size=1024,768'];
      // Chromium's sandbox refuses to run as root; nowhere else is it turned off.
      if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
      return [...args, url];
    },
  },
};
const browser = BROWSERS[process.argv[2]];
if (!browser) throw new Error(`which browser: ${Object.keys(BROWSERS).join(' or ')}`);
if (!(process.env.PATH || '').split(':').some((dir) => fs.existsSync(path.join(dir, browser.program)))) {
  skip(`${browser.program} is not installed`);
}

const desktop = await startDesktop(process.argv[2]);
let wrong = 1;
let server = null;
try {
  // A copy of the site with the walk's volume and high-score table.
  const site = path.join(desktop.tmp, 'site');
  fs.cpSync(SITE, site, { recursive: true });
  fs.writeFileSync(path.join(site, 'questions.toml'), harbourVolume());
  fs.writeFileSync(path.join(site, 'game', 'highscor.sys'), TABLE_FILE, 'latin1');
  server = await serve(site, 0);
  const profile = path.join(desktop.tmp, 'profile');
  fs.mkdirSync(profile);
  let win;
  wrong = await walk({
    name: process.argv[2],
    desktop,
    async start() {
      desktop.run(browser.program, browser.args(profile, `http://localhost:${server.address().port}/`));
      win = await desktop.window({ cls: browser.windowClass });
    },
    key: (...names) => desktop.keys(win, ...names),
    type: (text) => desktop.type(win, text),
    // Orca+A (Orca's key is Insert): Orca passes keys on until it is pressed again.
    async passKeys() {
      const mark = desktop.speech.mark();
      await desktop.keys(win, 'Insert+a');
      await desktop.speech.waitFor(/focus mode/i, { from: mark, what: 'Focus mode' });
    },
    async end() {},
  });
} finally {
  // What Orca logged and the screen as it was at the end, where asked for (to see why).
  if (process.env.VANTABORNE_ORCA_TRANSCRIPT) fs.copyFileSync(desktop.speech.file, process.env.VANTABORNE_ORCA_TRANSCRIPT);
  if (process.env.VANTABORNE_ORCA_SCREEN) desktop.screenshot(process.env.VANTABORNE_ORCA_SCREEN);
  await desktop.close();
  if (server) await new Promise((resolve) => server.close(resolve));
}
process.exit(wrong ? 1 : 0);
