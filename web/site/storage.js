// The game folder in the browser's storage: IndexedDB, in the layout the page has always kept
// it in (a database named after the folder, one record a file, as emscripten's IDBFS wrote
// it), loaded into and stored from the program's file system (Module.FS). Each tab holds the
// folder in its own memory: a save takes a lock that all tabs of the site share, loads the
// stored folder again, and stores what changed before it lets the lock go. Every outcome of
// the browser's storage is answered (an aborted transaction too) and every wait has an end.
// page.js hands these functions to the program.
'use strict';

window.vantaborneStorage = (function () {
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

  const STORAGE_WAIT_MS = 5000;
  const DATABASE_VERSION = 21;
  const FILE_STORE = 'FILE_DATA';
  const LOCK_NAME = 'vantaborne-game-folder';
  const storage = {
    folder: null, database: null, trouble: null, release: null,
    stored: new Map(), // path -> the contents the store holds (null for a folder), as last seen
  };

  // What went wrong with the storage, in a player's words.
  function troubleIn(error) {
    const name = error && error.name;
    if (name === 'QuotaExceededError') return 'its storage for this site is full';
    if (error && error.missing) return 'it has no storage for web pages (IndexedDB)';
    if (name === 'SecurityError' || name === 'InvalidStateError' || name === 'NotAllowedError' || name === 'UnknownError') {
      return 'it refuses this page its storage (private windows and blocked site data do that)';
    }
    if (error && /did not answer/.test(error.message)) return 'its storage did not answer';
    return `its storage failed (${(error && (error.message || name)) || 'no reason given'})`;
  }
  function isFull(error) {
    return Boolean(error && error.name === 'QuotaExceededError');
  }

  function openDatabase(name) {
    return new Promise((resolve, reject) => {
      const factory = window.indexedDB;
      if (!factory) {
        const missing = new Error('no IndexedDB');
        missing.missing = true;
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
  // A store as the program asks for it, through `storeGameFolder(done)` (which a test may
  // replace): 0 stored, 1 failed, 2 the storage is full.
  async function storeGame(storeGameFolder) {
    try {
      await withEnd(new Promise((resolve, reject) => {
        storeGameFolder((error) => (error ? reject(error) : resolve()));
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
  window.addEventListener('pagehide', letGo);


  return {
    // (folder, lockMs) -> Promise<bool>: takes the lock, opens the storage, loads the folder.
    open: openStorage,
    // (ms) -> Promise<bool>: takes the lock, waiting at most `ms`.
    lock: lockStorage,
    // Lets the lock go, if this tab holds it.
    unlock: letGo,
    // () -> Promise<bool>: loads the stored folder again, over this tab's copy.
    reload: reloadGame,
    // (storeGameFolder) -> Promise<0 | 1 | 2>: stores through that function, with an end.
    store: storeGame,
    // () -> Promise: stores what of the folder differs from the store.
    storeFolder,
    // What went wrong last, in a player's words.
    trouble: () => troubleIn(storage.trouble),
  };
})();
