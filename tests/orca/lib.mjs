// A blind player's desktop for the Orca tests: a private X server (Xvfb), session bus, at-spi
// and speech-dispatcher (espeak-ng into ALSA's null device), and Orca itself, started by the
// test with everything it speaks captured line by line; keys typed as a player types them (X
// key events through xdotool, which Orca sees and may keep for itself).
//
//   const desktop = await startDesktop('name');     // skips (77) where Orca cannot start
//   const win = await desktop.window({ name: 'title' } | { cls: 'firefox' });
//   const from = desktop.speech.mark();
//   await desktop.keys(win, 'Down');
//   const said = await desktop.speech.waitFor('(I)nstructions', { from });
//   await desktop.close();
//
// Every wait polls for what it expects up to a generous bound (Orca on two busy cores takes
// seconds to start and to follow a page); nothing sleeps a fixed time alone.
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// Debian's own Python, which has Orca's modules (the python3 on PATH may be another).
const SYSTEM_PYTHON = '/usr/bin/python3';

// How long a test waits for what it expects to hear: far past anything a working game and
// screen reader take, so that only a fault fails it.
export const HEARING_DEADLINE = 30000;

export function skip(reason) {
  console.error(`SKIP: ${reason}`);
  process.exit(77);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` (sync or async) every `every` ms until it returns a value other than
// undefined/false/null, or throws `failure()` after `timeout` ms.
export async function waitUntil(probe, { timeout = HEARING_DEADLINE, every = 50, failure }) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value !== undefined && value !== false && value !== null) return value;
    if (Date.now() > end) throw failure();
    await sleep(every);
  }
}

function onPath(program) {
  if (program.startsWith('/')) return fs.existsSync(program);
  return (process.env.PATH || '').split(':').some((dir) => fs.existsSync(path.join(dir, program)));
}

// ---------------------------------------------------------------------------------------------
// What Orca says

// Orca's debug log, read as it grows: every utterance ("SPEECH OUTPUT: '...'" entries), in
// order, with the time Orca gave it to speech-dispatcher.
export class Transcript {
  constructor(file) {
    this.file = file;
    this.offset = 0;
    this.pending = '';
    this.entry = null;
    this.utterances = []; // { time, text }
    this.kept = []; // { key, reason }: the key presses Orca kept for itself, in order
    this.key = null;
    this.pressed = []; // every key press Orca handled, in order
  }

  // Reads what the log gained since the last call.
  poll() {
    let fd;
    try {
      fd = fs.openSync(this.file, 'r');
    } catch {
      return;
    }
    try {
      const buffer = Buffer.alloc(1 << 16);
      for (;;) {
        const n = fs.readSync(fd, buffer, 0, buffer.length, this.offset);
        if (n <= 0) break;
        this.offset += n;
        this.pending += buffer.toString('utf8', 0, n);
      }
    } finally {
      fs.closeSync(fd);
    }
    const lines = this.pending.split('\n');
    this.pending = lines.pop();
    for (const line of lines) {
      // Orca's handling of a key press: the key, then whether Orca keeps it (CONSUME: True).
      const pressed = /^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: '(.*)' \(\d+\) vvvvv$/.exec(line);
      if (pressed) {
        this.key = pressed[1];
        this.pressed.push(pressed[1]);
      }
      // (Only the first verdict after a press is the press's: a release has its own.)
      const consumed = /^\d\d:\d\d:\d\d\.\d+ - CONSUME:\s+(True|False) \((.*)\)$/.exec(line);
      if (consumed && this.key) {
        if (consumed[1] === 'True') this.kept.push({ key: this.key, reason: consumed[2] });
        this.key = null;
      }
      // A new entry starts with its time; its own line ends are continued by an indent.
      if (/^\d\d:\d\d:\d\d\.\d+ - /.test(line)) {
        this.finish();
        this.entry = line;
      } else if (this.entry !== null) {
        this.entry += `\n${line.replace(/^ {18}/, '')}`;
      }
    }
  }

  finish() {
    if (this.entry === null) return;
    const m = /^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '([\s\S]*)'\s*(?:\{[\s\S]*\}|\[[\s\S]*\])\s*$/.exec(this.entry);
    if (m) this.utterances.push({ time: m[1], text: m[2] });
    this.entry = null;
  }

  // Where the next utterance will be: a mark to hear from.
  mark() {
    this.poll();
    return this.utterances.length;
  }

  // The keys Orca kept for itself from the `from`-th on.
  keptSince(from = 0) {
    this.poll();
    return this.kept.slice(from);
  }

  // The utterances from `from` on (to `to`), their texts.
  since(from = 0, to = undefined) {
    this.poll();
    return this.utterances.slice(from, to).map((u) => u.text);
  }

  // Everything said from `from` on as one text, one utterance a line, blanks squeezed: what a
  // player has heard, whichever pieces Orca cut it into.
  heard(from = 0, to = undefined) {
    return this.since(from, to).map((t) => t.replace(/\s+/g, ' ').trim()).filter(Boolean).join('\n');
  }

  // Waits until what was said from `from` on holds `wanted` (a string, a RegExp, or a function
  // of the heard text); returns the mark after the utterance that completed it.
  async waitFor(wanted, { from = 0, timeout = HEARING_DEADLINE, what = String(wanted) } = {}) {
    const test = typeof wanted === 'function' ? wanted
      : wanted instanceof RegExp ? (text) => wanted.test(text) : (text) => text.includes(wanted);
    return waitUntil(() => {
      this.poll();
      for (let to = from + 1; to <= this.utterances.length; to++) {
        if (test(this.heard(from, to))) return to;
      }
      return false;
    }, { timeout, failure: () => new Error(`Orca did not say ${what}; it said:\n${this.quoted(from)}`) });
  }

  quoted(from = 0) {
    const said = this.since(from);
    return said.length ? said.map((t) => `  «${t.replace(/\s+/g, ' ').trim()}»`).join('\n') : '  (nothing)';
  }
}

// ---------------------------------------------------------------------------------------------
// The desktop

export async function startDesktop(name, { orcaSettings = {} } = {}) {
  for (const program of ['Xvfb', 'xdotool', 'dbus-daemon', SYSTEM_PYTHON, 'speech-dispatcher']) {
    if (!onPath(program)) skip(`${program} is not installed`);
  }
  const probe = spawnSync(SYSTEM_PYTHON, ['-c', 'import orca.orca_platform, pyatspi, speechd'], { encoding: 'utf8' });
  if (probe.status !== 0) skip(`Orca's modules do not load in ${SYSTEM_PYTHON}: ${probe.stderr.trim().split('\n').pop()}`);
  if (!fs.existsSync('/usr/lib/speech-dispatcher-modules/sd_espeak-ng')) skip('speech-dispatcher has no espeak-ng module');

  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), `vantaborne-orca-${name}-`));
  const home = path.join(tmp, 'home');
  const runtime = path.join(tmp, 'run');
  for (const dir of [home, runtime, path.join(home, '.config', 'speech-dispatcher'), path.join(tmp, 'orca')]) {
    fs.mkdirSync(dir, { recursive: true, mode: 0o700 });
  }
  // No sound device: speech goes to ALSA's null device (espeak-ng still speaks every word).
  fs.writeFileSync(path.join(home, '.asoundrc'), 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n');
  fs.writeFileSync(path.join(home, '.config', 'speech-dispatcher', 'speechd.conf'), [
    'LogLevel 3',
    'AudioOutputMethod "alsa"',
    'AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"',
    'DefaultModule espeak-ng',
    '',
  ].join('\n'));

  const env = {
    PATH: process.env.PATH,
    LANG: 'C.UTF-8',
    HOME: home,
    USER: process.env.USER || 'root',
    XDG_RUNTIME_DIR: runtime,
    XDG_CONFIG_HOME: path.join(home, '.config'),
    XDG_DATA_HOME: path.join(home, '.local', 'share'),
    XDG_CACHE_HOME: path.join(home, '.cache'),
    // GTK programs and Firefox talk to at-spi whenever a screen reader runs.
    GTK_A11Y: 'atspi',
  };
  const children = [];
  const desktop = {
    tmp, env, children,
    speech: new Transcript(path.join(tmp, 'orca', 'transcript.log')),
    async close() {
      for (const child of children.reverse()) await stop(child);
      fs.rmSync(tmp, { recursive: true, force: true });
    },
  };
  process.on('exit', () => {
    for (const child of children) if (child.exitCode === null) child.kill('SIGKILL');
  });
  try {
    // The X server, which names its display on the descriptor given.
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
      { stdio: ['ignore', 'ignore', fs.openSync(path.join(tmp, 'xvfb.log'), 'w'), 'pipe'] });
    children.push(xvfb);
    const display = await firstLine(xvfb, xvfb.stdio[3], 'Xvfb', path.join(tmp, 'xvfb.log'));
    env.DISPLAY = `:${display}`;
    // The session bus: at-spi's bus and speech-dispatcher are started on it as they are needed.
    const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'],
      { env, stdio: ['ignore', 'pipe', fs.openSync(path.join(tmp, 'dbus.log'), 'w')] });
    children.push(bus);
    env.DBUS_SESSION_BUS_ADDRESS = await firstLine(bus, bus.stdout, 'dbus-daemon', path.join(tmp, 'dbus.log'));

    // Keys are not echoed (the walk checks the game's own words), characters typed into a text
    // are, as the name entry's letters.
    const settings = { enableBraille: false, enableKeyEcho: false, enableEchoByCharacter: true, ...orcaSettings };
    const orca = spawn(SYSTEM_PYTHON, [path.join(here, 'orca_launcher.py'), desktop.speech.file, path.join(tmp, 'orca'),
      ...Object.entries(settings).map(([k, v]) => `${k}=${v === true ? 'True' : v === false ? 'False' : JSON.stringify(v)}`)],
    { env, stdio: ['ignore', fs.openSync(path.join(tmp, 'orca.out'), 'w'), fs.openSync(path.join(tmp, 'orca.err'), 'w')] });
    children.push(orca);
    await waitUntil(() => {
      if (orca.exitCode !== null) skip(`Orca ended at its start (status ${orca.exitCode}): ${tail(path.join(tmp, 'orca.err'))}`);
      return desktop.speech.since().some((t) => t.includes('Screen reader on'));
    }, { timeout: 90000, failure: () => skip(`Orca did not start in 90 s: ${tail(path.join(tmp, 'orca.err'))}`) });
  } catch (error) {
    await desktop.close();
    throw error;
  }
  desktop.display = env.DISPLAY;

  // The first visible window whose title is `name` or whose class is `cls`, given the
  // keyboard as a window manager gives it to a new window.
  desktop.window = async ({ name: title, cls }, timeout = 60000) => {
    const win = await waitUntil(() => {
      const args = title ? ['search', '--onlyvisible', '--name', `^${title}$`] : ['search', '--onlyvisible', '--class', cls];
      const found = spawnSync('xdotool', args, { env, encoding: 'utf8' });
      return found.stdout.trim().split('\n').filter(Boolean)[0] || false;
    }, { timeout, every: 100, failure: () => new Error(`no window ${title || cls} came`) });
    execFileSync('xdotool', ['windowfocus', win], { env });
    return win;
  };

  // Gives the window the keyboard (there is no window manager to do it), then types the keys
  // (xdotool names: space, Down, Return, a, 1) as a player does, one by one, 40 ms apart.
  desktop.keys = async (win, ...keys) => {
    execFileSync('xdotool', ['windowfocus', win], { env });
    execFileSync('xdotool', ['key', '--delay', '40', ...keys], { env });
  };
  desktop.type = async (win, text) => {
    execFileSync('xdotool', ['windowfocus', win], { env });
    execFileSync('xdotool', ['type', '--delay', '120', text], { env });
  };

  // The whole X screen as an xwd picture in `file`.
  desktop.screenshot = (file) => spawnSync('xwd', ['-root', '-silent', '-out', file], { env });

  // Starts a program on this desktop; ended by close().
  desktop.run = (command, args, options = {}) => {
    const log = fs.openSync(path.join(tmp, `${path.basename(command)}.log`), 'a');
    const child = spawn(command, args, { env: { ...env, ...(options.env || {}) }, cwd: options.cwd, stdio: ['ignore', log, log] });
    children.push(child);
    return child;
  };
  return desktop;
}

function tail(file, lines = 3) {
  try {
    return fs.readFileSync(file, 'utf8').trim().split('\n').slice(-lines).join(' | ');
  } catch {
    return '';
  }
}

// The first line a starting program writes on `stream`.
function firstLine(child, stream, name, log) {
  return new Promise((resolve) => {
    let text = '';
    const early = (status) => skip(`${name} did not start (status ${status}): ${tail(log)}`);
    stream.setEncoding('utf8');
    stream.on('data', (chunk) => {
      text += chunk;
      if (!text.includes('\n')) return;
      child.off('exit', early);
      resolve(text.split('\n')[0].trim());
    });
    child.once('exit', early);
  });
}

async function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const ended = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
  await ended;
  clearTimeout(timer);
}
