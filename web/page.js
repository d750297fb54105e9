// The page around the game: the canvas, the loading bar, lasting storage for
// the player's progress, sound unlocked by the first touch, the screen's
// safe area (notches) for the game to keep clear of, and the address's
// options (?seed=7&fixed-dt=0.0166667&script=FILE ...) passed on as the
// game's command line, the script fetched into the page's files first.
// The first download holds only what the first board needs: the level
// pictures follow once the game is up, the solver's tables when a board first
// needs them, and then a service worker keeps the build for offline starts.
'use strict';

(function () {
  const DATA_FOLDER = '/data';
  const SCRIPT_FILE = '/automation/script.txt';
  // Options the address may pass on; each becomes --NAME [VALUE].
  const ADDRESS_OPTIONS = [
    'seed', 'fixed-dt', 'level', 'free', 'daily', 'date', 'theme', 'offline', 'demo', 'ads', 'ad-seconds'];

  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const status = loading.querySelector('.status');
  const canvas = document.getElementById('canvas');
  // The game draws only what changed from one frame to the next, into the
  // canvas itself: its WebGL picture must stay as drawn between frames instead
  // of being cleared each time the browser shows it.
  const getContext = canvas.getContext.bind(canvas);
  canvas.getContext = (type, attributes) =>
    getContext(type, /^webgl/.test(type) ? { ...attributes, preserveDrawingBuffer: true } : attributes);
  const query = new URLSearchParams(location.search);
  // Every file of a build is asked for under the build's version, so the
  // service worker and the browser's cache never mix two builds.
  const BUILD = document.documentElement.dataset.build || 'dev';
  const versioned = (file) => file + '?v=' + encodeURIComponent(BUILD);
  const RESOURCE_FOLDER = '/resources';

  // What a test (or a curious player) can read back: the game's output, its exit code, timings.
  const page = (window.tessalyPage = {
    output: [],
    exitCode: null,
    firstFrameAt: null,
    gameFirstFrameAt: null,  // the first frame of the game scene, past the loading screen
    frames: { count: 0, totalMs: 0, worstMs: 0 },
    savesWanted: 0,  // the game's writes so far
    savedUpTo: 0,    // how many of them IndexedDB holds
    sharedData: false,  // another tab has the game: this one only reads the progress
    backPresses: 0,  // the browser's Backs handed to the game
    errors: [],
    // CSS pixels covered at each edge (left, right, top, bottom), read by the game every frame.
    safeArea: [0, 0, 0, 0],
    build: BUILD,
    picturesIn: false,    // the level pictures are in the page's files
    offlineReady: false,  // a service worker holds this build for starts without a network
    copies: [],  // what the game put on the clipboard: { text, state: 'copying' | 'copied' | 'refused' }
    pastes: [],  // what the game asked of the clipboard: { text, state: 'waiting' | 'pasted' | 'refused' }
  });

  // The online services' addresses may come from the address too, but only on
  // the page's own host: a link cannot send a player's events elsewhere.
  const SERVICE_OPTIONS = ['remote-config', 'collector'];
  function serviceAddress(name) {
    let target = null;
    try {
      target = new URL(query.get(name), location.href);
    } catch (error) {
      target = null;
    }
    if (target && /^https?:$/.test(target.protocol) && target.hostname === location.hostname) return target.href;
    console.warn(`The ${name} address "${query.get(name)}" is not on this page's host; it is not used.`);
    return null;
  }

  // env(safe-area-inset-*) reaches script only through a style: the probe's padding holds it.
  const safeAreaProbe = document.getElementById('safe-area');
  function measureSafeArea() {
    const style = getComputedStyle(safeAreaProbe);
    page.safeArea = ['paddingLeft', 'paddingRight', 'paddingTop', 'paddingBottom'].map(
      (side) => parseFloat(style[side]) || 0);
  }

  function commandLine() {
    const args = ['--data-dir', DATA_FOLDER];
    for (const name of SERVICE_OPTIONS) {
      const address = query.has(name) && serviceAddress(name);
      if (address) args.push('--' + name, address);
    }
    for (const name of ADDRESS_OPTIONS) {
      if (!query.has(name)) continue;
      args.push('--' + name);
      const value = query.get(name);
      if (value !== '') args.push(value);
    }
    if (query.has('script')) args.push('--script', SCRIPT_FILE);
    return args;
  }

  function showFailure(message) {
    loading.style.display = 'flex';
    loading.classList.add('failed');
    status.textContent = message;
  }

  // The data folder lives in IndexedDB between visits. Copies run one at a
  // time; writes made during a copy are taken by the next one.
  let copying = false;
  function saveDataFolder() {
    // A tab that only reads must not copy its older files over the other tab's.
    if (page.sharedData) return;
    page.savesWanted += 1;
    if (!copying) copyDataFolder();
  }
  function copyDataFolder() {
    copying = true;
    const upTo = page.savesWanted;
    FS.syncfs(false, (error) => {
      copying = false;
      if (error) page.errors.push('saving progress: ' + error);
      else page.savedUpTo = upTo;
      if (page.savesWanted > upTo) copyDataFolder();
    });
  }

  function loadDataFolder() {
    FS.mkdir(DATA_FOLDER);
    FS.mount(IDBFS, {}, DATA_FOLDER);
    Module.addRunDependency('data-folder');
    FS.syncfs(true, (error) => {
      if (error) page.errors.push('reading progress: ' + error);
      Module.removeRunDependency('data-folder');
    });
  }

  // One tab at a time keeps the progress, as one game per data folder does on a
  // desktop: the lock is held for the page's life; a second tab only reads.
  function holdDataFolder() {
    if (!navigator.locks) return;
    Module.addRunDependency('data-lock');
    navigator.locks.request('tessaly-data-folder', { ifAvailable: true }, (lock) => {
      if (!lock) {
        page.sharedData = true;
        gameArguments.push('--read-only-data');
      }
      Module.removeRunDependency('data-lock');
      return lock ? new Promise(() => {}) : undefined;
    });
  }

  function fetchScript() {
    if (!query.has('script')) return;
    Module.addRunDependency('script');
    fetch(query.get('script'), { cache: 'no-store' })
      .then((response) => {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.text();
      })
      .then((text) => {
        FS.mkdirTree(SCRIPT_FILE.substring(0, SCRIPT_FILE.lastIndexOf('/')));
        FS.writeFile(SCRIPT_FILE, text);
        Module.removeRunDependency('script');
      })
      .catch((error) => showFailure('Cannot load the script: ' + error.message));
  }

  // Files the game asks for late (the solver's tables), by their place in the
  // page's files: 'arriving', 'ready' or 'missing'.
  const deferredFiles = new Map();
  function fetchDeferredFile(path, destination) {
    deferredFiles.set(destination, 'arriving');
    fetch(versioned('deferred/' + path))
      .then((response) => {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        FS.mkdirTree(destination.substring(0, destination.lastIndexOf('/')));
        FS.writeFile(destination, new Uint8Array(bytes));
        deferredFiles.set(destination, 'ready');
      })
      .catch((error) => {
        console.warn('Cannot load ' + path + ': ' + error.message);
        deferredFiles.set(destination, 'missing');
      });
  }
  const DEFERRED_STATES = { arriving: 0, ready: 1, missing: 2 };
  const deferredFileState = (destination) => DEFERRED_STATES[deferredFiles.get(destination) || 'missing'];

  // Text the game puts on the clipboard. The browser's clipboard may answer late
  // or refuse (no permission, no recent tap, an insecure page); the older
  // copy command is tried before the game is told it was refused.
  const copies = new Map();
  function copyWithCommand(text) {
    const field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.style.position = 'fixed';
    field.style.opacity = '0';
    document.body.appendChild(field);
    field.select();
    let copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (error) {
      copied = false;
    }
    field.remove();
    canvas.focus();
    return copied;
  }
  function copyText(text, ticket) {
    const copy = { text, state: 'copying' };
    page.copies.push(copy);
    copies.set(ticket, copy);
    const settle = (copied) => {
      copy.state = copied ? 'copied' : 'refused';
    };
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      settle(copyWithCommand(text));
      return;
    }
    navigator.clipboard.writeText(text).then(
      () => settle(true),
      (error) => {
        console.warn('The clipboard refused the text: ' + error.message);
        settle(copyWithCommand(text));
      });
  }
  const COPY_STATES = { copying: 0, copied: 1, refused: 2 };
  const copyState = (ticket) => (copies.has(ticket) ? COPY_STATES[copies.get(ticket).state] : 2);

  // Text the game reads from the clipboard (a board to play). The browser asks the
  // player's leave, or refuses outright; either way the game is told.
  const pastes = new Map();
  function pasteText(ticket) {
    const paste = { text: '', state: 'waiting' };
    page.pastes.push(paste);
    pastes.set(ticket, paste);
    if (!navigator.clipboard || !navigator.clipboard.readText) {
      paste.state = 'refused';
      return;
    }
    navigator.clipboard.readText().then(
      (text) => {
        paste.text = text;
        paste.state = 'pasted';
      },
      (error) => {
        console.warn('The clipboard would not be read: ' + error.message);
        paste.state = 'refused';
      });
  }
  const PASTE_STATES = { waiting: 0, pasted: 1, refused: 2 };
  const pasteState = (ticket) => (pastes.has(ticket) ? PASTE_STATES[pastes.get(ticket).state] : 2);
  const pastedText = (ticket) => (pastes.has(ticket) ? pastes.get(ticket).text : '');

  // The level pictures, one package (pictures.json lists where each file lies in pictures.data).
  async function loadPictures() {
    const [index, data] = await Promise.all([
      fetch(versioned('pictures.json')).then((response) => response.json()),
      fetch(versioned('pictures.data')).then((response) => {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      }),
    ]);
    // A file at a time between the game's frames, so no frame waits for them all.
    for (const { path, start, end } of index.files) {
      const file = RESOURCE_FOLDER + '/' + path;
      FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      FS.writeFile(file, new Uint8Array(data, start, end - start));
      await new Promise((resolve) => setTimeout(resolve));
    }
    page.picturesIn = true;
  }

  // The service worker keeps this build (sw.js lists its files) for starts without a network.
  async function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    await navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
    await navigator.serviceWorker.ready;
    page.offlineReady = true;
  }

  // Once the player sees the game: the rest of the build, without holding up the first board.
  function afterFirstFrame() {
    loadPictures()
      .catch((error) => console.warn('Cannot load the level pictures: ' + error.message))
      .then(keepForOffline)
      .catch((error) => console.warn('No offline start: ' + error.message));
  }

  // The page keeps one history entry of its own above the one the player came
  // in on. The browser's Back (a phone's Back button or gesture) lands on the
  // lower one: the page steps up again at once and the game hears its Back key
  // (the top popup closes, a level leaves for the menu, the menu asks first).
  // Only a quit the player confirmed goes back past the page.
  const OWN_ENTRY = 'tessaly';
  let leaving = false;
  function keepBackForTheGame() {
    if (!history.state || history.state.page !== OWN_ENTRY) history.pushState({ page: OWN_ENTRY }, '');
    window.addEventListener('popstate', () => {
      if (leaving) return;
      history.pushState({ page: OWN_ENTRY }, '');
      if (!Module._tessaly_press_back) return;
      page.backPresses += 1;
      Module._tessaly_press_back();
    });
  }

  // The game quit: back to where the player came from, past the page's own entry.
  // A page opened first in its tab has nowhere to go back to; it says goodbye.
  function leavePage() {
    leaving = true;
    showFailure('Tessaly has closed. Reload the page to play again.');
    history.go(-2);
  }

  // The game's "Choose a photo" opens the phone's gallery or camera; the chosen
  // photo is written into the page's files and handed to the game, which reads
  // it as a desktop game reads a file dropped on its window.
  const PHOTO_FILE = '/tmp/chosen-photo';
  const photoInput = document.getElementById('photo-input');
  function choosePhoto() {
    photoInput.value = '';
    photoInput.click();
  }
  photoInput.addEventListener('change', async () => {
    const file = photoInput.files && photoInput.files[0];
    if (!file) return;
    try {
      FS.writeFile(PHOTO_FILE, new Uint8Array(await file.arrayBuffer()));
      Module._tessaly_photo_chosen();
    } catch (error) {
      page.errors.push('reading the photo: ' + error);
    }
  });

  // Phones keep sound off until the player touches the page.
  function unlockAudioOnFirstGesture() {
    const unlock = () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (context && context.state !== 'running') context.resume();
    };
    for (const type of ['touchstart', 'touchend', 'pointerdown', 'keydown']) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    }
  }

  // The same array the game is started with, so a late option still reaches it.
  const gameArguments = commandLine();
  window.Module = {
    canvas,
    locateFile: (file, prefix) => prefix + versioned(file),
    arguments: gameArguments,
    preRun: [holdDataFolder, loadDataFolder, fetchScript],
    print(line) {
      page.output.push(line);
      console.log(line);
    },
    printErr(line) {
      console.warn(line);
    },
    setStatus(text) {
      const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (progress) fill.style.width = (100 * Number(progress[1])) / Number(progress[2]) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '').replace('Downloading data...', 'Loading…');
    },
    onRuntimeInitialized() {
      fill.style.width = '100%';
    },
    onAbort(reason) {
      showFailure('The game stopped: ' + reason);
    },
    // Called by the game.
    saveDataFolder,
    choosePhoto,
    fetchDeferredFile,
    deferredFileState,
    copyText,
    copyState,
    pasteText,
    pasteState,
    pastedText,
    frameDone(milliseconds, gameShown) {
      if (page.firstFrameAt === null) {
        page.firstFrameAt = performance.now();
        loading.style.display = 'none';
        afterFirstFrame();
      }
      if (gameShown && page.gameFirstFrameAt === null) page.gameFirstFrameAt = performance.now();
      page.frames.count += 1;
      page.frames.totalMs += milliseconds;
      page.frames.worstMs = Math.max(page.frames.worstMs, milliseconds);
    },
    onGameExit(code) {
      page.exitCode = code;
      console.log('tessaly: exit ' + code);
      // A script ends the game when it is done; the page stays for whoever reads its output.
      if (!query.has('script')) leavePage();
    },
  };
  keepBackForTheGame();
  unlockAudioOnFirstGesture();
  measureSafeArea();
  window.addEventListener('resize', measureSafeArea);
  window.addEventListener('orientationchange', measureSafeArea);
  window.addEventListener('error', (event) => page.errors.push(String(event.message)));
})();
