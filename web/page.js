// The page's side of Kelvo in the browser, put at the head of kelvo.js: the
// canvas that shows the picture, the text mirror that screen readers
// follow, the keyboard and mouse, the beep, the kept folder of SOLK.* files
// (IndexedDB) with its export and import, and window.kelvo for scripts and
// tests. The program (web.cpp) calls Module.kelvoPage; the page calls the
// program's kelvo_web_* functions, which only queue or read, so they are
// safe while the program is yielded.
'use strict';

(function () {
  const FOLDER = '/kelvo';
  const ROWS = 25;
  const GAMES_FILE = FOLDER + '/SOLK.PAR';

  const picture = document.getElementById('picture');
  const mirror = document.getElementById('mirror');
  const status = document.getElementById('status');
  const rows = [];
  for (let i = 0; i < ROWS; ++i) {
    const row = document.createElement('div');
    mirror.appendChild(row);
    rows.push(row);
  }

  let started = false;
  let ended = false;
  let beeps = 0;

  // --- the picture ----------------------------------------------------------
  // The program's pixels go onto a canvas of their own size; the visible
  // canvas shows them enlarged by whole factors without smoothing, then
  // brought to its size with smoothing, so the picture stays sharp at any
  // size ("sharp bilinear").
  const source = document.createElement('canvas');
  const enlarged = document.createElement('canvas');
  let sourceWidth = 640, sourceHeight = 350;

  function render() {
    const bounds = picture.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(bounds.width * ratio));
    const height = Math.max(1, Math.round(bounds.height * ratio));
    if (picture.width !== width || picture.height !== height) {
      picture.width = width;
      picture.height = height;
    }
    const factorX = Math.max(1, Math.ceil(width / sourceWidth));
    const factorY = Math.max(1, Math.ceil(height / sourceHeight));
    if (enlarged.width !== sourceWidth * factorX || enlarged.height !== sourceHeight * factorY) {
      enlarged.width = sourceWidth * factorX;
      enlarged.height = sourceHeight * factorY;
    }
    const big = enlarged.getContext('2d');
    big.imageSmoothingEnabled = false;
    big.drawImage(source, 0, 0, enlarged.width, enlarged.height);
    const shown = picture.getContext('2d');
    shown.imageSmoothingEnabled = true;
    shown.imageSmoothingQuality = 'high';
    shown.drawImage(enlarged, 0, 0, width, height);
  }
  window.addEventListener('resize', render);

  // The pointer over the picture in the program's pixels.
  function pointerPixel(event) {
    const bounds = picture.getBoundingClientRect();
    const x = Math.floor((event.clientX - bounds.left) * sourceWidth / bounds.width);
    const y = Math.floor((event.clientY - bounds.top) * sourceHeight / bounds.height);
    return [Math.min(Math.max(x, 0), sourceWidth - 1), Math.min(Math.max(y, 0), sourceHeight - 1)];
  }

  // --- waking the program -----------------------------------------------------
  let wakeUp = null;
  function wake() {
    if (wakeUp !== null) {
      const resolve = wakeUp;
      wakeUp = null;
      resolve();
    }
  }
  const channel = new MessageChannel();
  const yielded = [];
  channel.port1.onmessage = () => { const resolve = yielded.shift(); if (resolve) resolve(); };

  // --- the beep ---------------------------------------------------------------
  let audio = null;
  function unlockAudio() {
    // Browsers allow sound only after the user did something on the page.
    if (audio === null && window.AudioContext) audio = new AudioContext();
    if (audio !== null && audio.state === 'suspended') audio.resume();
  }
  function beep() {
    ++beeps;
    if (audio === null || audio.state !== 'running') return;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    volume.gain.value = 0.08;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.12);
  }

  // --- keyboard and mouse -----------------------------------------------------
  function modifiers(event) {
    return (event.altKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.shiftKey ? 4 : 0) |
           (event.getModifierState && event.getModifierState('AltGraph') ? 8 : 0) |
           (event.metaKey ? 16 : 0);
  }

  document.addEventListener('keydown', (event) => {
    unlockAudio();
    if (!started || ended || event.isComposing) return;
    // The page's own controls keep their keys.
    const target = event.target;
    if (target && (target.tagName === 'BUTTON' || target.tagName === 'INPUT' ||
                   target.tagName === 'LABEL')) return;
    const taken = Module.ccall('kelvo_web_key', 'number', ['string', 'string', 'number'],
                               [event.key, event.code, modifiers(event)]);
    if (taken) {
      event.preventDefault();
      wake();
    }
  });

  function mouse(event) {
    if (!started || ended) return;
    const [x, y] = pointerPixel(event);
    Module._kelvo_web_mouse(x, y, event.buttons & 7);
    wake();
  }
  picture.addEventListener('mousedown', (event) => {
    unlockAudio();
    picture.focus();
    event.preventDefault();
    mouse(event);
  });
  picture.addEventListener('mousemove', mouse);
  // A button let go outside the picture is still let go.
  window.addEventListener('mouseup', mouse);
  picture.addEventListener('contextmenu', (event) => event.preventDefault());

  // --- the folder ---------------------------------------------------------------
  function say(text) { status.textContent = text; }

  function exportGames() {
    let bytes;
    try {
      bytes = FS.readFile(GAMES_FILE);
    } catch (e) {
      say('There is no games file yet.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'SOLK.PAR';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The program takes the file at its next wait, checks it as it checks a
  // slot it loads, stores it only when it is sound, and answers with the
  // sentence to show; the promise gives that sentence.
  let importAnswered = null;
  function importGames(bytes) {
    if (!started || ended) return Promise.resolve('Kelvo is not running.');
    const data = new Uint8Array(bytes);
    const at = Module._malloc(Math.max(1, data.length));
    Module.HEAPU8.set(data, at);
    const taken = Module._kelvo_web_import(at, data.length);
    Module._free(at);
    if (!taken) return Promise.resolve('Kelvo is not running.');
    say('Importing…');
    const answer = new Promise((resolve) => { importAnswered = resolve; });
    wake();
    return answer;
  }

  document.getElementById('export').addEventListener('click', () => {
    exportGames();
    picture.focus();
  });
  const chooser = document.getElementById('import');
  chooser.addEventListener('change', async () => {
    const file = chooser.files && chooser.files[0];
    chooser.value = '';
    if (file) say(await importGames(await file.arrayBuffer()));
    picture.focus();
  });

  // --- what the program calls -----------------------------------------------------
  Module.kelvoPage = {
    showPicture(rgba, width, height) {
      if (source.width !== width || source.height !== height) {
        source.width = width;
        source.height = height;
      }
      sourceWidth = width;
      sourceHeight = height;
      source.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width,
                                                         height), 0, 0);
      render();
    },
    showRow(row, text) {
      // A blank row still takes its line, so the mirror keeps 25 rows.
      rows[row - 1].textContent = text.length > 0 ? text : ' ';
    },
    bell: beep,
    showPointer(on) { picture.style.cursor = on ? 'default' : 'none'; },
    waitForEvent(milliseconds) {
      return new Promise((resolve) => {
        wakeUp = resolve;
        setTimeout(wake, milliseconds);
      });
    },
    yieldBriefly() {
      return new Promise((resolve) => { yielded.push(resolve); channel.port2.postMessage(0); });
    },
    writeBackFolder() {
      return new Promise((resolve) => {
        FS.syncfs(false, (error) => {
          if (error) say('Saving in the browser failed: ' + error);
          resolve();
        });
      });
    },
    imported(answer) {
      const resolve = importAnswered;
      importAnswered = null;
      if (resolve) resolve(answer);
    },
    ended() {
      ended = true;
      say('Kelvo has ended. Reload the page to play again.');
      if (releaseTab !== null) releaseTab();
    },
  };

  // The kept folder is mounted and loaded before the program starts. Each
  // tab works on its own copy of the folder and writes all of it back, so
  // two tabs at once would undo each other's saves: the program runs in one
  // tab of the browser at a time, and a second one starts, with what the
  // first saved, once the first is closed or has ended.
  let releaseTab = null;
  Module.preRun = (Module.preRun || []).concat([function () {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    addRunDependency('kelvo-folder');
    const load = () => FS.syncfs(true, (error) => {
      if (error) say('The saved files could not be read: ' + error);
      else say('');
      removeRunDependency('kelvo-folder');
    });
    if (!navigator.locks) {
      load();
      return;
    }
    let waiting = true;
    navigator.locks.request('kelvo-files', { ifAvailable: true }, (lock) => {
      if (lock !== null) return holdTab(load);
      say('Kelvo is open in another tab of this browser; it starts here once that tab is closed.');
      return navigator.locks.request('kelvo-files', () => holdTab(load));
    });
    function holdTab(then) {
      if (!waiting) return undefined;
      waiting = false;
      then();
      return new Promise((resolve) => { releaseTab = resolve; });
    }
  }]);
  Module.onRuntimeInitialized = () => { started = true; picture.focus(); };
  Module.onAbort = (what) => {
    ended = true;
    say('Kelvo stopped on an error: ' + what);
    if (releaseTab !== null) releaseTab();
  };
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.error(text);

  // --- for scripts and tests ----------------------------------------------------
  window.kelvo = {
    // The 25 rows of the screen, trailing blanks removed.
    screen() {
      return started ? Module.UTF8ToString(Module._kelvo_web_screen()).split('\n') : [];
    },
    // The game as the key: value lines of kelvo-script's `state`.
    state() { return started ? Module.UTF8ToString(Module._kelvo_web_state()) : ''; },
    // The rows of the text mirror as a screen reader gets them.
    mirror() { return rows.map((row) => (row.textContent === ' ' ? '' : row.textContent)); },
    // The size of the program's picture: 640 x 350 graphics, or the
    // console drawn at 640 x 200.
    pictureSize() { return [sourceWidth, sourceHeight]; },
    exportGames,
    importGames,
    get started() { return started; },
    // The text of the page's status line.
    status() { return status.textContent; },
    get ended() { return ended; },
    get beeps() { return beeps; },
  };
})();
