// The page's script: loads one of the two programs (loadProgram), fetches the show's files
// (with progress) into the program's memory file system, and drives the program in one of
// three ways:
//   index.html              the title card; Play runs the live show, one step per timer
//                           (index.html#t=S: from S seconds in, see show-time.js)
//   index.html?from=F&to=T  renders like --frames, draws frame T at 1:1, title "frame T"
//   index.html?bench        renders like --bench (optional from, to) and shows the table
//   index.html?digests      renders the whole show and shows its frame digest, slot by slot
// It also is the program's display (present, keys, overlay) and its Web Audio music; the
// control bar, the keys, the touches and the show's page under the picture are controls.js's.
// On the title card it says what Play will download, says so when the browser cannot run
// the program, and on a host that does not isolate the page, reloads it once under the
// service worker, which does (see isolateThroughServiceWorker).
'use strict';

const ShowFolder = '/show';
const FilesUrl = 'show/';  // the show's files, listed with their sizes in show/files.json

const params = new URLSearchParams(location.search);
// ?bench takes from and to as its range, so it is asked first.
const checkMode = params.has('bench') ? 'bench' : params.has('digests') ? 'digests'
  : params.has('from') || params.has('to') ? 'frames' : null;
const $ = (id) => document.getElementById(id);
const screenCanvas = $('screen');
const context2d = screenCanvas.getContext('2d');
const picture = context2d.createImageData(640, 480);
let fetched = null;  // a promise of the show's files, once asked for
let keyQueue = [];

function note(line) {
  const notes = $('notes');
  notes.textContent += line + '\n';
}

// --- the program's display -------------------------------------------------------------
const page = {
  presents: [],  // [performance.now(), showTime] of every present: the live test reads it
  present(rgba, showTime) {
    picture.data.set(rgba);
    context2d.putImageData(picture, 0, 0);
    page.presents.push([performance.now(), showTime]);
  },
  takeKeys(capacity) {
    const taken = keyQueue.slice(0, capacity);
    keyQueue = keyQueue.slice(capacity);
    return Uint8Array.from(taken);
  },
  showOverlay(text) {
    $('overlay').hidden = text === '';
    $('overlay').textContent = text;
  },
  music: null,
};

// --- the music: the MP3 decoded by Web Audio, played from a point -------------------------
class WebAudioMusic {
  // Made inside the tap on Play: an iPhone lets sound start only there. Its ring switch
  // silences Web Audio unless the page's audio session says it plays media.
  constructor() {
    if (navigator.audioSession) navigator.audioSession.type = 'playback';
    this.context = new AudioContext();
    this.gain = this.context.createGain();  // the volume, 0 when muted
    this.gain.connect(this.context.destination);
    this.decoded = null;  // {bytes, buffer: Promise<AudioBuffer>} of the last MP3 decoded
    this.source = null;
    this.startedAt = 0;   // context time at which the stream's offsetMs played
    this.offsetMs = 0;
    this.playing = false;
  }
  // Starts decoding early (while the loading screen stands), so playing starts at once.
  decode(bytes) {
    const same = this.decoded && this.decoded.bytes.length === bytes.length &&
                 this.decoded.bytes.every((b, i) => b === bytes[i]);
    if (!same) this.decoded = { bytes, buffer: this.context.decodeAudioData(bytes.slice().buffer) };
    return this.decoded.buffer;
  }
  play(bytes, startMs) {
    this.stop();
    this.playing = true;
    const askedAt = this.context.currentTime;
    this.decode(bytes).then((buffer) => {
      if (!this.playing) return;
      // Decoding took its time: the stream starts as far in as the show has gone meanwhile.
      this.startSource(buffer, startMs + (this.context.currentTime - askedAt) * 1000);
    }, () => console.warn('hollowmere: data/qenn_hollow.mp3: cannot be decoded; the show runs without music'));
  }
  startSource(buffer, ms) {
    if (this.source) this.source.stop();
    this.source = this.context.createBufferSource();
    this.source.buffer = buffer;
    this.source.connect(this.gain);
    this.offsetMs = ms;
    this.startedAt = this.context.currentTime;
    this.source.start(0, Math.max(ms, 0) / 1000);
  }
  setVolume(volume) { this.gain.gain.value = volume; }
  pause() { this.context.suspend(); }
  resume() { this.context.resume(); }
  seek(ms) { if (this.source) this.startSource(this.source.buffer, ms); }
  positionMs() {
    if (!this.source) return -1;
    return this.offsetMs + (this.context.currentTime - this.startedAt) * 1000;
  }
  stop() {
    this.playing = false;
    if (this.source) this.source.stop();
    this.source = null;
    this.context.resume();
  }
}

// --- the show's files ------------------------------------------------------------------
// Their list, names and sizes (asked for by the title card first, for Play's words).
let showList = null;  // a promise of files.json's list, once asked for

function fetchShowList() {
  if (!showList) showList = fetchOrSay(FilesUrl + 'files.json').then((r) => r.json()).catch((error) => { showList = null; throw error; });
  return showList;
}

// Fetches every file into the file system, reporting progress. A file the server does not
// have (or sends damaged) is left out with a line: the program then warns as on the
// desktop and the show goes on. No answer at all rejects with the URL.
async function fetchShowFiles(onProgress) {
  const list = await fetchShowList();
  const total = list.reduce((sum, f) => sum + f.size, 0);
  let loaded = 0;
  const files = {};
  for (const file of list) {
    const response = await fetchOrSay(FilesUrl + file.name);
    if (!response.ok) {
      note(`${file.name}: could not be loaded (HTTP ${response.status}); the show goes on without it`);
      loaded += file.size;
      continue;
    }
    const reader = response.body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      loaded += value.length;
      onProgress(loaded / total);
    }
    const bytes = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) { bytes.set(p, at); at += p.length; }
    files[file.name] = bytes;
  }
  onProgress(1);
  return files;
}

async function fetchOrSay(url) {
  try {
    return await fetch(url);
  } catch (error) {
    throw new Error(`The show's files could not be loaded from ${new URL(url, location.href)}`);
  }
}

function writeShowFiles(files) {
  const fs = Module.FS;
  for (const name of Object.keys(files)) {
    const path = `${ShowFolder}/${name}`;
    fs.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    fs.writeFile(path, files[name]);
  }
}

// The program's module: the program loadProgram picks takes it up.
var Module = {
  page,
  print: (line) => console.log(line),
  printErr: (line) => { console.warn(line); if (line.startsWith('hollowmere:')) note(line); },
};
let programReady = null;  // a promise of the program's runtime, once asked for

// Whether the page may share memory with workers. WebKitGTK can isolate a page and still
// give it no SharedArrayBuffer: then it runs on one thread too.
function canShareMemory() {
  return self.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function';
}

function programFiles(threaded) {
  return threaded ? ['hollowmere-threads.js', 'hollowmere-threads.wasm', 'hollowmere-threads.worker.js']
                  : ['hollowmere.js', 'hollowmere.wasm'];
}

// Loads the program when it is first needed (Play, or a check hook), so that the title
// card comes up without it. Which program: the threaded one where the page may share
// memory with workers (it was served with the COOP and COEP headers, or the service worker
// added them, so it is crossOriginIsolated), painting on as many threads as the machine
// has cores, up to 4; the single-thread one anywhere else. page.program says which, for
// the checks and ?bench.
function loadProgram() {
  if (!programReady) {
    const threaded = canShareMemory();
    page.program = threaded
      ? { script: programFiles(true)[0], threads: Math.min(navigator.hardwareConcurrency || 1, 4) }
      : { script: programFiles(false)[0], threads: 1 };
    programReady = new Promise((resolve, reject) => {
      Module.onRuntimeInitialized = () => {
        page.program.threads = Module._hm_set_threads(page.program.threads);
        resolve();
      };
      const script = document.createElement('script');
      script.src = page.program.script;
      script.onerror = () => {
        programReady = null;
        reject(new Error(`The program could not be loaded from ${new URL(script.src, location.href)}`));
      };
      document.body.append(script);
    });
  }
  return programReady;
}

async function showFiles(onProgress) {
  const program = loadProgram();
  if (!fetched) fetched = fetchShowFiles(onProgress);
  const files = await fetched;
  await program;
  return files;
}

// --- the live show ---------------------------------------------------------------------
let live = false;
let cameraLogLength = 0;

// The live show as the controls see it (its entry points are src/web_main.cpp's).
const show = {
  startMs: 0,     // where Play starts the show: the title card's moment
  lastMs: 0,      // the show time at the last step
  started() { return Module._hm_live_time() >= 0; },
  // The show time now, ms; while the loading screen stands, where the show will start.
  timeMs() {
    const ms = Module._hm_live_time();
    return ms < 0 ? show.startMs : ms;
  },
  paused() { return Module._hm_live_paused() === 1; },
  setPaused(paused) { Module._hm_live_set_paused(paused ? 1 : 0); },
  // Moves the show to ms as a start there would play it (picture, afterimage and music).
  seek(ms) {
    const within = Math.min(Math.max(Math.round(ms), 0), ShowLengthMs - 1);
    if (!show.started()) show.startMs = within;
    Module._hm_live_seek(within);
  },
};

// The title card's moment: where the address asks the show to start, said on the card.
function readStartMoment() {
  const moment = momentInAddress();
  show.startMs = moment.ms;
  const line = $('start-note');
  line.hidden = !moment.asked;
  if (moment.bad !== null) {
    line.textContent = `The link's time "${moment.bad}" is not a time in the show (0:00 to ${clockText(ShowLengthMs)}): Play starts at the beginning.`;
  } else {
    line.textContent = `From ${clockText(moment.ms, true)}, ${slotAt(moment.ms).name}`;
  }
}

async function play() {
  playAsked = true;
  $('play').disabled = true;
  $('progress').hidden = false;
  if (!page.music) page.music = new WebAudioMusic();
  page.music.context.resume();
  unlockSound(page.music.context);
  let files;
  try {
    files = await showFiles((share) => { $('progress').value = share; });
  } catch (error) {
    note(error.message);
    console.error(error.message);
    $('play').disabled = false;
    $('progress').hidden = true;
    fetched = null;
    return;
  }
  writeShowFiles(files);
  // The browser has no camera.txt of its own: the program appends to this one in memory,
  // and the page prints each new line.
  Module.FS.writeFile(`${ShowFolder}/camera.txt`, '');
  cameraLogLength = 0;
  const mp3 = files['data/qenn_hollow.mp3'];
  if (mp3) page.music.decode(mp3).catch(() => {});
  $('title').hidden = true;
  keyQueue = [];
  live = true;
  controls.enterShow();
  Module._hm_live_start(show.startMs);
  step();
}

// Runs the show's steps: the next at once when a step asks for no wait; a short wait is
// spun, as the desktop spins the end of a frame's hold (a timer that short fires late: one
// of 0 is held back 4 ms once timers nest); a longer one is left to a timer set TimerLateMs
// early, since timers fire late by a few milliseconds on a busy machine, and the spin then
// ends the frame's 40 ms exactly. The page's own work between steps (the camera log, the
// control bar) counts into the timer's wait.
const TimerLateMs = 8;

function step() {
  for (;;) {
    const waitMs = Module._hm_live_step();
    if (waitMs < 0) {
      printCameraLog();
      return backToTitle();
    }
    if (waitMs > TimerLateMs) {
      const due = performance.now() + waitMs - TimerLateMs;
      printCameraLog();
      show.lastMs = show.timeMs();
      controls.afterStep();
      setTimeout(step, Math.max(due - performance.now(), 0));
      return;
    }
    const until = performance.now() + waitMs;
    while (performance.now() < until) { /* spin */ }
  }
}

function printCameraLog() {
  const log = Module.FS.readFile(`${ShowFolder}/camera.txt`, { encoding: 'utf8' });
  if (log.length > cameraLogLength) console.log(log.slice(cameraLogLength).trimEnd());
  cameraLogLength = log.length;
}

// The show ended by itself (the next Play starts it from the beginning) or by Esc (the
// address keeps the last moment it followed).
function backToTitle() {
  live = false;
  const endedByItself = show.lastMs >= ShowLengthMs - 1000;
  if (endedByItself) leaveAddressUntimed();
  controls.leaveShow();
  $('overlay').hidden = true;
  $('title').hidden = false;
  $('progress').hidden = true;
  $('play').disabled = false;
  readStartMoment();
  sayDownloadSize().catch(() => {});
}

// A moment of silence played inside the tap: older iPhones unlock Web Audio only for a
// sound started there, not for a resume alone.
function unlockSound(context) {
  const silence = context.createBufferSource();
  silence.buffer = context.createBuffer(1, 1, context.sampleRate);
  silence.connect(context.destination);
  silence.start();
}

// --- the title card's words ------------------------------------------------------------
// What Play will download: the show's files and the program, less what the service
// worker's cache holds ("Play · 29 MB"; plain "Play" once everything is there).
async function sayDownloadSize() {
  const list = await fetchShowList();
  const names = [...list.map((file) => FilesUrl + file.name), ...programFiles(canShareMemory())];
  const sizes = new Map(list.map((file) => [FilesUrl + file.name, file.size]));
  let bytes = 0;
  for (const name of names) {
    if (self.caches && await caches.match(name)) continue;
    bytes += sizes.get(name) ?? await fetch(name, { method: 'HEAD' })
      .then((response) => Number(response.headers.get('Content-Length')) || 0, () => 0);
  }
  $('play').textContent = bytes === 0 ? 'Play' : `Play \u00b7 ${sizeText(bytes)}`;
}

function sizeText(bytes) {
  return bytes >= 1e6 ? `${Math.round(bytes / 1e6)} MB` : `${Math.max(1, Math.round(bytes / 1e3))} KB`;
}

// The program needs WebAssembly with its 128-bit vectors, non-trapping float-to-integer
// conversions and bulk memory (every browser since 2021; Safari from 16.4): each is
// checked by validating a tiny module that uses it. Without one, the title card says so
// in one line and Play is off.
const WasmFeatures = {
  '128-bit vectors': [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11],
  'non-trapping conversions': [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 12, 1, 10, 0, 67, 0, 0, 0, 0, 252, 0, 26, 11],
  'bulk memory': [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 5, 3, 1, 0, 1, 10, 14, 1, 12, 0, 65, 0, 65, 0, 65, 0, 252, 10, 0, 0, 11],
};

function missingWasm() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.validate !== 'function') return 'WebAssembly';
  const missing = Object.keys(WasmFeatures).filter((name) => !WebAssembly.validate(new Uint8Array(WasmFeatures[name])));
  return missing.length ? `WebAssembly's ${missing.join(' and ')}` : null;
}

function sayIfCannotPlay() {
  const missing = missingWasm();
  if (missing === null) return false;
  $('cannot-play').textContent = `This browser cannot play the show: it lacks ${missing} (Safari 16.4, Chrome 91, Firefox 89 and later have it).`;
  $('cannot-play').hidden = false;
  $('play').disabled = true;
  return true;
}

// --- threads from the first visit ---------------------------------------------------------
// A host that cannot send the isolation headers serves a page that cannot share memory: the
// service worker (sw.js) adds them, but only to the pages it controls. On such a first
// visit the title card waits for the worker to take control and reloads the page once,
// so that the threaded build runs. The reload waits until the title card has been quiet
// for QuietMs (no input from the visitor, then an idle moment of the browser): it never
// cuts into the page's own loading or the visitor's hand on the page, and a page-load
// measurement (Lighthouse's, which follows the page until it is quiet and then audits it
// for a few seconds) sees one load, not two. Play pressed before then keeps the page as it
// is, on one thread. Never twice: the reload is noted in the tab's session storage first,
// and a page that is still not isolated after it (the browser will not isolate, or a
// reload bypassed the worker) stays as it is; with no service worker or no session storage
// (a private window) there is no reload.
const IsolationReloadKey = 'hollowmere-isolation-reload';
const QuietMs = 5000;
const VisitorInput = ['pointermove', 'pointerdown', 'keydown', 'wheel', 'scroll', 'touchstart'];
let playAsked = false;

async function isolateThroughServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  try {
    await navigator.serviceWorker.register('sw.js');
  } catch {
    return;  // no worker here (a private window, a page opened from a file): one thread
  }
  if (canShareMemory() || reloadNoted()) return;
  if (!navigator.serviceWorker.controller) {
    await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  }
  await quietSpell();
  if (!playAsked && noteReload()) location.reload();
}

// Resolves once the page has gone QuietMs without the visitor's input (each input starts
// the wait again) and the browser then has an idle moment.
function quietSpell() {
  return new Promise((resolve) => {
    let timer = 0;
    const wait = () => { clearTimeout(timer); timer = setTimeout(quiet, QuietMs); };
    const quiet = () => {
      for (const type of VisitorInput) removeEventListener(type, wait, { capture: true });
      if (self.requestIdleCallback) requestIdleCallback(resolve, { timeout: QuietMs });
      else resolve();
    };
    for (const type of VisitorInput) addEventListener(type, wait, { capture: true, passive: true });
    wait();
  });
}

function reloadNoted() {
  try {
    return sessionStorage.getItem(IsolationReloadKey) !== null;
  } catch {
    return true;
  }
}

function noteReload() {
  try {
    sessionStorage.setItem(IsolationReloadKey, String(Date.now()));
    return sessionStorage.getItem(IsolationReloadKey) !== null;
  } catch {
    return false;
  }
}

$('play').addEventListener('click', play);
window.addEventListener('hashchange', () => { if (!live) readStartMoment(); });

// --- the check hooks -------------------------------------------------------------------
function whole(name, fallback) {
  const value = params.get(name);
  return value === null || value === '' ? fallback : parseInt(value, 10);
}

async function runCheck() {
  document.body.classList.add('check');
  $('title').hidden = true;
  try {
    writeShowFiles(await showFiles(() => {}));
  } catch (error) {
    console.error(error.message);
    document.title = 'failed';
    return;
  }
  const from = whole('from', 0), to = whole('to', -1);
  if (checkMode === 'frames') {
    $('stage').hidden = false;
    const time = Module._hm_render_frames(from, to);
    document.title = `frame ${time}`;
  } else if (checkMode === 'digests') {
    $('bench').hidden = false;
    $('bench').textContent = Module.UTF8ToString(Module._hm_show_digests());
    document.title = 'digests done';
  } else {
    const table = Module.UTF8ToString(Module._hm_bench(from, to));
    $('bench').hidden = false;
    $('bench').textContent = `program: ${page.program.script}\n${table}`;
    document.title = 'bench done';
  }
}

if (checkMode) {
  runCheck();
} else {
  readStartMoment();
  if (!sayIfCannotPlay()) sayDownloadSize().catch(() => {});
  // The service worker (sw.js) keeps the site for the next visit and isolates the page; a
  // page without one (opened from a file, or a browser without them) loads everything each
  // time and runs on one thread where the host does not isolate it.
  isolateThroughServiceWorker();
}
