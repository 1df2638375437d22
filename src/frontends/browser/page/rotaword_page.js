// The page side of the browser front end, run before the program: the canvas,
// the wait that a key cuts short, the square-wave speaker, the game folder in
// the browser's storage, and the page's buttons. The program reaches it
// through `RW` (see browser_host.cpp and run_browser.cpp).
var RW = (function () {
  'use strict';
  const FOLDER = '/rotaword';
  const $ = (id) => document.getElementById(id);

  function say(text, kind) {
    const m = $('message');
    if (!m) return;
    m.textContent = text;
    m.className = kind || '';
    m.hidden = !text;
  }

  // ---- screen -------------------------------------------------------------
  const canvas = $('screen');
  const context = canvas.getContext('2d', { alpha: false });

  // The largest 4:3 box in the stage, in whole CSS pixels, centred by the
  // stage's flex layout (the rest is the black border).
  function fit() {
    const stage = $('stage');
    const w = stage.clientWidth, h = stage.clientHeight;
    let cw = Math.min(w, Math.floor(h * 4 / 3));
    let ch = Math.floor(cw * 3 / 4);
    canvas.style.width = Math.max(cw, 1) + 'px';
    canvas.style.height = Math.max(ch, 1) + 'px';
    // Whole pixels while every column of the screen gets one; below that,
    // dropped columns would break letters, so the browser blends instead.
    const dpr = window.devicePixelRatio || 1;
    canvas.classList.toggle('small', cw * dpr < canvas.width);
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      const stage = $('stage');
      if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
    }
  }

  // ---- the program's waits ------------------------------------------------
  // A wait with no deadline (ms is Infinity) starts no timer: only a key
  // ends it. A timer rounds up to whole milliseconds, so that it never ends
  // just short of the deadline and makes the program wait once more.
  const LONGEST_TIMER_MS = 0x7fffffff; // longer ones would fire at once
  let wakeUp = null, timer = 0;
  function wait(ms) {
    rw.waits++;
    return new Promise((resolve) => {
      wakeUp = resolve;
      timer = Number.isFinite(ms) ? setTimeout(wake, Math.min(Math.ceil(ms), LONGEST_TIMER_MS)) : 0;
    });
  }
  function wake() {
    if (timer) clearTimeout(timer);
    timer = 0;
    const w = wakeUp;
    wakeUp = null;
    if (w) w();
  }

  // ---- the speaker --------------------------------------------------------
  // Tones play one after another from when they are queued, as the window's
  // synthesiser plays them; browsers start sound only after a key or a click.
  const audio = {
    context: null,
    master: null,
    end: 0,
    voices: [],
    muted: (() => {
      try { return localStorage.getItem('rotaword-muted') === '1'; } catch (e) { return false; }
    })(),
    volume: 0.2,
    start() {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        this.context = new Context({ latencyHint: 'interactive' });
        this.master = this.context.createGain();
        this.master.gain.value = this.muted ? 0 : this.volume;
        this.master.connect(this.context.destination);
      }
      if (this.context.state === 'suspended') this.context.resume().catch(() => {});
    },
    running() {
      return this.context && this.context.state === 'running';
    },
    voice(source, t0, t1) {
      const edge = 0.001;
      const g = this.context.createGain();
      g.gain.setValueAtTime(0, t0);
      g.gain.linearRampToValueAtTime(1, t0 + edge);
      g.gain.setValueAtTime(1, Math.max(t0 + edge, t1 - edge));
      g.gain.linearRampToValueAtTime(0, t1);
      source.connect(g);
      g.connect(this.master);
      source.start(t0);
      source.stop(t1 + 0.01);
      this.voices.push(source);
      source.onended = () => {
        g.disconnect();
        const i = this.voices.indexOf(source);
        if (i >= 0) this.voices.splice(i, 1);
      };
    },
    // What has reached Web Audio, for tests.
    played: { tones: 0, clicks: 0 },
    tone(hz, seconds) {
      if (!this.running()) return;
      if (hz > 0) this.played.tones++;
      const c = this.context;
      const t0 = Math.max(c.currentTime, this.end);
      this.end = t0 + seconds;
      if (hz <= 0 || hz >= c.sampleRate / 2 || seconds <= 0) return; // a rest
      const osc = c.createOscillator();
      osc.type = 'square';
      osc.frequency.value = hz;
      this.voice(osc, t0, t0 + seconds);
    },
    stop() {
      for (const v of this.voices.slice()) {
        try { v.stop(); } catch (e) { /* not started yet */ }
      }
      this.voices = [];
      this.end = 0;
    },
    click() {
      if (!this.running()) return;
      this.played.clicks++;
      const c = this.context;
      // One short push of the cone: a millisecond at full swing.
      const n = Math.max(1, Math.round(c.sampleRate * 0.001));
      const b = c.createBuffer(1, n, c.sampleRate);
      b.getChannelData(0).fill(1);
      const s = c.createBufferSource();
      s.buffer = b;
      const t = c.currentTime;
      s.connect(this.master);
      s.start(t);
      this.voices.push(s);
      s.onended = () => {
        const i = this.voices.indexOf(s);
        if (i >= 0) this.voices.splice(i, 1);
      };
    },
    setMuted(m) {
      this.muted = m;
      try { localStorage.setItem('rotaword-muted', m ? '1' : '0'); } catch (e) { /* no storage */ }
      if (this.master) this.master.gain.value = m ? 0 : this.volume;
      const b = $('mute');
      if (b) b.textContent = m ? 'Sound: off' : 'Sound: on';
    },
  };
  const startAudio = () => audio.start();
  window.addEventListener('keydown', startAudio, true);
  window.addEventListener('pointerdown', startAudio, true);

  // ---- files --------------------------------------------------------------
  // The game folder lives in IndexedDB; every change is written back to it
  // as soon as the program lets the page run.
  const files = {
    persistent: false,
    syncing: false,
    dirty: false,
    syncs: 0,
    failed: null,
    changed() {
      if (!this.persistent) return;
      if (this.syncing) { this.dirty = true; return; }
      this.syncing = true;
      Promise.resolve().then(() => FS.syncfs(false, (err) => {
        this.syncing = false;
        this.syncs++;
        if (err) {
          this.failed = err;
          say('The browser refused to store the game files: changes from now on are lost when the page closes.', 'error');
        }
        if (this.dirty) { this.dirty = false; this.changed(); }
      }));
    },
    // True once every change has reached the storage.
    settled() {
      return !this.syncing && !this.dirty;
    },
    watch() {
      // The program names its files relative to the folder it works in.
      const inFolder = (p) =>
        typeof p === 'string' && (p.startsWith('/') ? p : FS.cwd() + '/' + p).startsWith(FOLDER + '/');
      const wrap = (name, pathOf) => {
        const original = FS[name];
        if (!original) return;
        FS[name] = function () {
          const result = original.apply(this, arguments);
          if (inFolder(pathOf(arguments))) files.changed();
          return result;
        };
      };
      wrap('write', (a) => a[0] && a[0].path);
      wrap('rename', (a) => a[1]);
      wrap('unlink', (a) => a[0]);
      wrap('truncate', (a) => (typeof a[0] === 'string' ? a[0] : FOLDER + '/'));
      wrap('ftruncate', () => FOLDER + '/');
    },
    read(name) {
      return FS.readFile(FOLDER + '/' + name);
    },
  };

  function storageUsable() {
    try {
      return typeof indexedDB !== 'undefined' && indexedDB !== null;
    } catch (e) {
      return false; // some browsers throw when storage is switched off
    }
  }

  function playsWithoutSaving(why) {
    files.persistent = false;
    say('This browser does not let the page keep files (' + why + '): the game plays, ' +
        'but the top ten and edited puzzles are lost when the page closes.', 'warning');
  }

  // The starter puzzles come with the page; a folder that has puzzles keeps them.
  function seedPuzzles(done) {
    if (FS.analyzePath(FOLDER + '/ROTAWORD.DAT').exists) { done(); return; }
    fetch('ROTAWORD.DAT')
      .then((r) => { if (!r.ok) throw new Error('HTTP ' + r.status); return r.arrayBuffer(); })
      .then((b) => { FS.writeFile(FOLDER + '/ROTAWORD.DAT', new Uint8Array(b)); })
      .catch((e) => say('The starter puzzles could not be loaded (' + e.message + ').', 'error'))
      .finally(done);
  }

  function prepareFolder() {
    FS.mkdir(FOLDER);
    const ready = () => { FS.chdir(FOLDER); removeRunDependency('rotaword-folder'); };
    addRunDependency('rotaword-folder');
    files.watch();
    if (!storageUsable()) {
      playsWithoutSaving('no IndexedDB');
      seedPuzzles(ready);
      return;
    }
    FS.mount(IDBFS, {}, FOLDER);
    files.persistent = true;
    FS.syncfs(true, (err) => {
      if (err) playsWithoutSaving(String(err.message || err.errno || err));
      seedPuzzles(ready);
    });
  }

  // ---- buttons ------------------------------------------------------------
  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // The puzzle tool's check of a file, run by the program's own code.
  function checkPuzzles(path) {
    const n = lengthBytesUTF8(path) + 1;
    const p = _malloc(n + 4);
    stringToUTF8(path, p, n);
    const report = _rw_check_puzzles(p, p + n);
    const status = HEAP32[(p + n) >> 2];
    const text = report ? UTF8ToString(report) : '';
    _free(report);
    _free(p);
    return { status, text };
  }

  function loadPuzzles(file) {
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      if (bytes.length === 0 || bytes.length % 60 !== 0) {
        say(file.name + ' is not a puzzle file: its length is not a whole number of 60-byte records.', 'error');
        return;
      }
      const probe = '/tmp/loaded.DAT';
      FS.writeFile(probe, bytes);
      const result = checkPuzzles(probe);
      FS.unlink(probe);
      if (result.status !== 0 && result.status !== 1) {
        say(result.text, 'error');
        return;
      }
      if (result.status === 1 &&
          !window.confirm('The check found problems:\n\n' + result.text.slice(0, 1500) + '\nLoad these puzzles anyway?')) {
        return;
      }
      FS.writeFile(FOLDER + '/ROTAWORD.DAT', bytes);
      say('Puzzles loaded; the game starts again with them.', '');
      const restart = () => (files.settled() ? location.reload() : setTimeout(restart, 50));
      restart();
    }).catch((e) => say('The file could not be read (' + e.message + ').', 'error'));
  }

  let shots = 0;
  function bindButtons() {
    for (const b of document.querySelectorAll('#keys button')) {
      // Buttons never take the focus: Space and Enter stay the game's.
      b.addEventListener('mousedown', (e) => e.preventDefault());
      b.addEventListener('click', () => {
        const code = b.dataset.key;
        window.dispatchEvent(new KeyboardEvent('keydown', { key: code, code, bubbles: true, cancelable: true }));
      });
    }
    for (const b of document.querySelectorAll('#bar button')) {
      b.addEventListener('mousedown', (e) => e.preventDefault());
    }
    $('fullscreen').addEventListener('click', toggleFullscreen);
    $('mute').addEventListener('click', () => audio.setMuted(!audio.muted));
    audio.setMuted(audio.muted);
    $('download').addEventListener('click', () => {
      try {
        download(files.read('ROTAWORD.DAT'), 'ROTAWORD.DAT', 'application/octet-stream');
      } catch (e) {
        say('There is no puzzle file yet.', 'error');
      }
    });
    const input = $('load');
    input.addEventListener('change', () => {
      if (input.files.length) loadPuzzles(input.files[0]);
      input.value = '';
    });
    $('shot').addEventListener('click', () => {
      canvas.toBlob((blob) => {
        shots++;
        download(blob, 'rotaword-' + String(shots).padStart(3, '0') + '.png', 'image/png');
      }, 'image/png');
    });
  }
  bindButtons();

  // A test sets window.rotawordTest before the page loads to start with
  // these hooks on.
  const preset = window.rotawordTest || {};
  const rw = {
    // For tests and measurements: dictated random draws (as the headless
    // runner's "random"), the shown screen as text when asked for, the
    // program's waits, frames drawn, the time of the first, the program's
    // exit status.
    dictated: preset.dictated || [],
    wantText: !!preset.wantText,
    text: '',
    polling: false, // the program's last wait polled the keyboard
    waits: 0, // the program's waits begun
    frames: 0,
    firstFrameAt: null,
    status: null,
    audio,
    files,
    wait,
    wake,
    toggleFullscreen,
    present(bytes, width, height) {
      context.putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height), 0, 0);
      if (rw.frames++ === 0) {
        rw.firstFrameAt = performance.now();
        // "Loading..." goes; a warning stays.
        if (!$('message').className) say('', '');
      }
    },
    ended(status) {
      rw.status = status;
      say(status === 0
        ? 'The game has ended. Reload the page to play again.'
        : 'The game stopped (status ' + status + '); the screen says why. Reload the page to try again.',
        status === 0 ? '' : 'error');
    },
    prepareFolder,
    say,
  };
  return rw;
})();

Module.preRun = [RW.prepareFolder];
Module.print = (text) => console.log(text);
Module.printErr = (text) => console.warn(text);
Module.onAbort = (what) => RW.say('The game stopped with an internal error: ' + what, 'error');
