// The browser build's checks in three browsers, Debian's Chromium and Firefox ESR headless
// (driven by puppeteer-core: Chromium through the DevTools protocol, Firefox through WebDriver
// BiDi) and WebKitGTK, Safari's engine (its MiniBrowser on a virtual display, driven through
// W3C WebDriver by webdriver.mjs, which gives it the same calls), one after the other. In each, each of the build's two programs in a browser context
// of its own (no service worker from another): the site served plainly (the page loads the
// single-thread program) and with the COOP and COEP headers (crossOriginIsolated: the
// threaded one). For each: the program the page picked; the ?from=&to= hook's picture
// against the native player's --frames PNG, pixel by pixel through its palette, at a point
// of every slot; a live run of 20 s whose presents come every 40 ms with no error on the
// console; a bench of a range. Once in each: the title card on a 360-pixel-wide phone; a
// show file missing on the server. In Chromium and WebKit (see Browsers for why not in
// Firefox): a link to a moment, the control bar's seek to a slot's mark and a hidden tab in
// one live run. In Chromium, for each program, every frame of the whole show against the
// native frame digest. Once in Chromium: an iPhone's page upright and turned (its chapters, no full
// screen API, its audio session), a browser without wasm's vectors or WebAssembly, the plain
// host's first visit (Play at once: no reload, one thread; left alone: one reload onto the
// threaded build) and a second visit offline through the service worker.
//   node web_checks.mjs SITE_URL ISOLATED_SITE_URL REFERENCE_DIR BROKEN_SITE_URL [--bench]
// (HOLLOWMERE_BENCH_RANGE='&from=F&to=T' benches a range instead of the whole show; web-check.sh sets it;
// HOLLOWMERE_BROWSERS=WebKit,Chromium runs only those browsers' checks, while working on them)
// Screenshots to look at go to build-web/shots/BROWSER/ (the title card, the loading
// screen, one frame of each slot for each program, a phone's title card; in Chromium's and
// WebKit's also a link's title card, the control bar and the keys' list; in Chromium's the
// iPhone upright with its chapters, filling the window, in landscape, and the title card
// without vectors or WebAssembly).
// REFERENCE_DIR holds frame-TTTTTT.png from `hollowmere --frames` and show_digests.txt
// from tests/data; BROKEN_SITE_URL serves
// the site without data/scene7.camera. Prints one line per check, naming its browser, and
// ends with "web: N passed, M failed"; exits non-zero on any failure.
import puppeteer from 'puppeteer-core';
import { launch as launchWebDriver } from './webdriver.mjs';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';

const [siteUrl, isolatedSiteUrl, referenceDir, brokenSiteUrl] = process.argv.slice(2);
const benchToo = process.argv.includes('--bench');
// The two programs and the server that makes the page pick each.
const Programs = [
  { name: 'single-thread', site: siteUrl, script: 'hollowmere.js' },
  { name: 'threaded', site: isolatedSiteUrl, script: 'hollowmere-threads.js' },
];
const SlotStarts = [0, 21785, 43570, 87140, 130710, 174280, 217850, 261420, 304990, 348560];
let passed = 0, failed = 0;
// The browser the checks run in now (runChecks sets it): it names their lines and the
// folder of their screenshots.
let currentKind = null;
let browserName = '';
let browserLabel = '';  // how the bench names it: headless or on a virtual display
let shots = '';

function report(ok, line) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${browserName}: ${line}`);
  if (ok) passed++; else failed++;
}

// A PNG's pixels as RGB: 8-bit indexed (through PLTE), RGB or RGBA, not interlaced.
function decodePng(bytes) {
  let at = 8, width = 0, height = 0, type = 0, palette = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9]; }
    if (kind === 'PLTE') palette = body;
    if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const channels = { 2: 3, 3: 1, 6: 4 }[type];
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + x] = (value + predictor) & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; i++) {
    for (let k = 0; k < 3; k++) {
      rgb[i * 3 + k] = type === 3 ? palette[rows[i] * 3 + k] : rows[i * channels + k];
    }
  }
  return { width, height, rgb };
}

// Pixels of the 640x480 top-left corner of `shot` that differ from `reference`.
function differingPixels(shot, reference) {
  let count = 0;
  for (let y = 0; y < 480; y++) {
    for (let x = 0; x < 640; x++) {
      const s = (y * shot.width + x) * 3, r = (y * 640 + x) * 3;
      if (shot.rgb[s] !== reference.rgb[r] || shot.rgb[s + 1] !== reference.rgb[r + 1] ||
          shot.rgb[s + 2] !== reference.rgb[r + 2]) count++;
    }
  }
  return count;
}

// A page's size. Firefox 140 ESR (Debian 12's without its security updates) has no
// emulation.setScreenOrientationOverride, which puppeteer-core sends beside the viewport:
// the viewport is set by the command sent with it, so only that refusal is let pass (the
// phone's check would see a viewport not set).
async function setViewport(page, viewport) {
  await page.setViewport(viewport).catch((error) => {
    if (!error.message.includes('unknown command emulation.setScreenOrientationOverride')) throw error;
  });
}

// A page of the site. Only the first-visit and offline check lets the site have a service
// worker: the worker adds the isolation headers, which would turn the plain server's pages
// into the threaded program's (and the page reloads itself to have them). Elsewhere the
// page sees a browser without service workers, as Firefox and WebKit run here (Browsers),
// and Chromium bypasses any worker page by page, which WebDriver has no command for.
async function newPage(browser, { serviceWorker = false } = {}) {
  const page = await browser.newPage();
  if (page.browser().protocol === 'cdp') await page.setBypassServiceWorker(!serviceWorker);
  if (!serviceWorker && page.evaluateOnNewDocument) await page.evaluateOnNewDocument(() => { delete Navigator.prototype.serviceWorker; });
  return page;
}

async function openPage(browser, query, consoleLines, site = siteUrl, { serviceWorker = false } = {}) {
  const page = await newPage(browser, { serviceWorker });
  await setViewport(page, { width: 800, height: 600, deviceScaleFactor: 1 });
  page.on('console', (message) => consoleLines.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => consoleLines.push({ type: 'error', text: String(error) }));
  await page.goto(`${site}index.html${query}`);
  return page;
}

// The page picks the program its server allows, and the threaded one paints on as many
// threads as the machine has cores (up to 4).
async function checkProgram(browser, program) {
  const page = await openPage(browser, '', [], program.site);
  await page.evaluate(() => { loadProgram(); });  // the title card loads it on Play
  await page.waitForFunction(() => Module.calledRun === true, { timeout: 120000 });
  const { isolated, script, threads, cores } = await page.evaluate(() => ({
    isolated: self.crossOriginIsolated, ...Module.page.program, cores: navigator.hardwareConcurrency }));
  const wanted = program.script === 'hollowmere.js' ? 1 : Math.min(cores, 4);
  report(script === program.script && threads === wanted,
         `${program.name}: crossOriginIsolated ${isolated}, the page runs ${script} on ${threads} painting threads (${cores} cores)`);
  await page.close();
}

// The page that rendered frame `to`, or null when it hung. WebKitGTK's threaded program
// hangs now and then here (the 1.0.0 build as well as this one, about one frame in fifty
// on a 15-core machine, with SharedArrayBuffer forced on through a JavaScriptCore option,
// which Safari does not need): where the browser allows for it, a hung page is
// closed and the frame rendered once more in a fresh one, and the retry is said.
async function renderedFrame(browser, program, from, to, attempts) {
  for (let attempt = 1; attempt <= attempts; attempt++) {
    const page = await openPage(browser, `?from=${from}&to=${to}`, [], program.site);
    try {
      await page.waitForFunction((t) => document.title === `frame ${t}`, { timeout: 120000 }, to);
      if (attempt > 1) console.log(`note ${browserName}: ${program.name}: frame ${to} hung once and was rendered on attempt ${attempt}`);
      return page;
    } catch (error) {
      // A hung page may not close either: after 30 s the next attempt goes ahead anyway.
      await Promise.race([page.close().catch(() => {}), pause(30000)]);
      if (attempt === attempts) throw error;
    }
  }
}

async function checkFrame(browser, program, from, to) {
  const attempts = program.name === 'threaded' ? currentKind.threadedFrameAttempts ?? 1 : 1;
  const page = await renderedFrame(browser, program, from, to, attempts);
  const png = Buffer.from(await page.screenshot({ type: 'png' }));
  writeFileSync(join(shots, `${program.name}-frame-${to}.png`), png);
  const shot = decodePng(png);
  const reference = decodePng(readFileSync(join(referenceDir, `frame-${String(to).padStart(6, '0')}.png`)));
  const differing = differingPixels(shot, reference);
  report(differing === 0, `${program.name}: frame ${to} (from ${from}): ${differing} of 307200 pixels differ from the native frame`);
  await page.close();
}

async function checkLive(browser, program) {
  const lines = [];
  const page = await openPage(browser, '', lines, program.site);
  await page.screenshot({ path: join(shots, `${program.name}-title-card.png`) });
  await page.click('#play');
  await page.waitForFunction(() => Module.page.presents.length > 0, { timeout: 120000 });
  await page.screenshot({ path: join(shots, `${program.name}-loading.png`) });
  // The show's frames begin after the files have loaded and the loading screen's 7 s hold.
  await page.waitForFunction(() => Module.page.presents.some(([, time]) => time > 0), { timeout: 120000 });
  await new Promise((resolve) => setTimeout(resolve, 20000));
  const [presents, memory] = await page.evaluate(() => [Module.page.presents, Module.HEAP8.buffer.byteLength]);
  const frames = presents.slice(presents.findIndex(([, time]) => time > 0));
  const gaps = frames.slice(1).map(([at], i) => at - frames[i][0]);
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  const worst = Math.max(...gaps);
  // The mean is the pacing; one late frame on a loaded machine is not a fault, so the
  // latest is only reported.
  report(gaps.length >= 400 && Math.abs(mean - 40) <= 1,
         `${program.name}: live: ${gaps.length + 1} frames in 20 s, every ${mean.toFixed(2)} ms on average (the latest after ${worst.toFixed(1)} ms); memory ${memory / 2 ** 20} MiB`);
  const errors = lines.filter((line) => line.type === 'error');
  report(errors.length === 0, `${program.name}: live: ${errors.length} errors on the console${errors.length ? ': ' + errors[0].text : ''}`);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#title:not([hidden])', { timeout: 5000 });
  report(true, `${program.name}: live: Esc returns to the title card`);
  await page.close();
}

// The picture on the page's canvas (640x480 RGBA) as decodePng's RGB.
async function canvasPixels(page) {
  const rgba = await page.evaluate(() => Array.from(document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data));
  const rgb = Buffer.alloc(640 * 480 * 3);
  for (let i = 0; i < 640 * 480; i++) for (let k = 0; k < 3; k++) rgb[i * 3 + k] = rgba[i * 4 + k];
  return { width: 640, height: 480, rgb };
}

// The mean absolute difference of two pictures' RGB levels. The live show's first frame
// after a seek holds the afterimage with the weight its real elapsed time gives (as on
// the desktop), so it matches the native frame exactly only when its hold ended on time.
function meanDifference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.rgb.length; i++) sum += Math.abs(a.rgb[i] - b.rgb[i]);
  return sum / a.rgb.length;
}
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One live run from a link to a moment: the title card names the moment, Play starts the
// show there (the first frame's show time), a pause writes the moment into the address;
// then a click on a slot's mark on the control bar seeks there (the show clock reads the
// slot's start and the picture is the native frame started there); then the tab is hidden
// (the show and its music pause) and shown again (both go on from where they were).
async function checkMomentAndControls(browser) {
  const lines = [];
  const page = await openPage(browser, '#t=2:14.5', lines);
  const startNote = await page.$eval('#start-note', (element) => element.textContent);
  report(startNote === 'From 2:14.5, the cloister of lamps', `link #t=2:14.5: the title card says "${startNote}"`);
  await page.screenshot({ path: join(shots, 'title-card-link.png') });
  await page.click('#play');
  // The program loads on Play: its entry points answer once it has presented.
  await page.waitForFunction(() => Module.page.presents.length > 0, { timeout: 120000 });
  await page.waitForFunction(() => Module._hm_live_time() >= 0, { timeout: 20000, polling: 50 });
  await page.waitForFunction(() => Module.page.presents.at(-1)[1] > 0, { timeout: 5000, polling: 10 });
  const first = await page.evaluate(() => Module.page.presents.find(([, time]) => time > 0)[1]);
  report(first >= 134500 && first < 134540, `link #t=2:14.5: the first frame is at ${first} ms`);
  await page.waitForFunction(() => Module.page.music.positionMs() >= 0, { timeout: 10000 });
  const [musicMs, showMs, title] = await page.evaluate(() => [Module.page.music.positionMs(), Module._hm_live_time(), navigator.mediaSession?.metadata?.title]);
  report(Math.abs(musicMs - showMs) < 500 && title === 'the cloister of lamps',
         `link #t=2:14.5: the music at ${musicMs.toFixed(0)} ms with the show at ${showMs.toFixed(0)} ms; the media session names "${title}"`);

  await page.keyboard.press('Space');
  await page.waitForFunction(() => Module._hm_live_paused() === 1, { timeout: 5000 });
  const pausedAt = await page.evaluate(() => Module._hm_live_time());
  const hash = await page.evaluate(() => location.hash);
  report(hash === `#t=${(Math.round(pausedAt) / 1000).toFixed(3).replace(/\.?0+$/, '')}`,
         `pause at ${pausedAt.toFixed(1)} ms: the address ends with ${hash}`);

  const slot = 9, slotStart = SlotStarts[slot];  // the finale: its first frame is unlike the others'
  const mark = await page.$$eval('#seek-marks .mark', (marks, i) => {
    const box = marks[i].getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  }, slot);
  await page.mouse.move(mark.x, mark.y - 200);
  await page.mouse.move(mark.x, mark.y);
  await page.screenshot({ path: join(shots, 'controls.png') });
  await page.mouse.click(mark.x, mark.y);
  const clock = await page.evaluate(() => Module._hm_live_time());
  await page.waitForFunction((t) => Module.page.presents.at(-1)[1] === t, { timeout: 5000, polling: 10 }, slotStart);
  const shown = await canvasPixels(page);
  const likeness = SlotStarts.map((start) => meanDifference(shown, decodePng(readFileSync(join(referenceDir, `frame-${String(start).padStart(6, '0')}.png`)))));
  const closestOther = Math.min(...likeness.filter((_, i) => i !== slot));
  report(clock === slotStart && likeness[slot] <= 8 && likeness[slot] * 3 < closestOther,
         `seek bar, slot ${slot}'s mark: the show clock reads ${clock} ms; the picture differs from the native frame started there by ${likeness[slot].toFixed(2)} levels on average (from the other slots' first frames by ${closestOther.toFixed(2)} or more)`);
  await page.keyboard.press('?');
  await page.screenshot({ path: join(shots, 'key-list.png') });
  await page.keyboard.press('Escape');
  await pause(2500);
  await page.screenshot({ path: join(shots, 'controls-hidden.png') });
  const barShown = await page.$eval('#controls', (element) => element.classList.contains('shown'));
  report(!barShown, `the control bar ${barShown ? 'stays' : 'hides'} after two idle seconds`);

  await page.keyboard.press('Space');
  await page.waitForFunction(() => Module._hm_live_paused() === 0, { timeout: 5000 });
  await pause(500);
  const other = await browser.newPage();
  await other.bringToFront();
  const hiddenAndPaused = await page.waitForFunction(() => document.visibilityState === 'hidden' &&
    Module._hm_live_paused() === 1 && Module.page.music.context.state === 'suspended', { timeout: 5000, polling: 100 })
    .then(() => true, () => false);
  const hiddenAt = await page.evaluate(() => [document.visibilityState, Module._hm_live_time(), Module._hm_live_paused(), Module.page.music.context.state]);
  await pause(2000);
  const stillAt = await page.evaluate(() => Module._hm_live_time());
  report(hiddenAndPaused && stillAt === hiddenAt[1],
         `hidden tab: ${hiddenAt[0]}, paused ${hiddenAt[2] === 1}, music ${hiddenAt[3]}, the show clock at ${hiddenAt[1].toFixed(1)} and 2 s later ${stillAt.toFixed(1)} ms`);
  // The show time just after the page's own handler has seen the tab shown again.
  await page.evaluate(() => document.addEventListener('visibilitychange', () => { window.shownAtMs = Module._hm_live_time(); }));
  await page.bringToFront();
  await other.close();
  await page.waitForFunction(() => Module._hm_live_paused() === 0, { timeout: 5000, polling: 50 });
  const resumedAt = await page.evaluate(() => window.shownAtMs);
  await pause(1000);
  const shownAt = await page.evaluate(() => [Module._hm_live_time(), Module.page.music.context.state]);
  const gap = resumedAt - hiddenAt[1], moved = shownAt[0] - resumedAt;
  report(gap >= 0 && gap < 100 && moved > 500 && shownAt[1] === 'running',
         `shown again: the show goes on ${gap.toFixed(1)} ms after where it was hidden, music ${shownAt[1]}, ${moved.toFixed(0)} ms played since`);
  const errors = lines.filter((line) => line.type === 'error');
  report(errors.length === 0, `controls: ${errors.length} errors on the console${errors.length ? ': ' + errors[0].text : ''}`);
  await page.close();
}

// A phone held upright: the title card fits 360 pixels; a bad link time is said and Play
// starts at 0.
async function checkPhone(browser) {
  const lines = [];
  const page = await newPage(browser);
  await setViewport(page, { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(`${siteUrl}index.html#t=-3`);
  await page.evaluate(() => document.fonts.ready);
  const overflow = await page.evaluate(() => [...document.querySelectorAll('#title *')]
    .filter((element) => { const box = element.getBoundingClientRect(); return box.left < 0 || box.right > 360; })
    .map((element) => element.tagName + (element.id ? '#' + element.id : '')));
  const note = await page.$eval('#start-note', (element) => element.textContent);
  await page.screenshot({ path: join(shots, 'phone-title-card.png') });
  report(overflow.length === 0 && note.startsWith('The link\'s time "-3" is not a time in the show'),
         `phone 360x740: ${overflow.length ? overflow.join(', ') + ' run off the screen' : 'the title card fits'}; "${note}"`);
  await page.close();
}

// A first full visit on the plain host: the title card reloads itself once under the
// service worker, which isolates it, so that Play runs the threaded build; then Play, which
// fetches the show's files. Then a second visit with the network cut, for the page and its
// service worker: the site comes from the worker's cache (an uncached address fails), a
// frame of the finale is the native one, and Play starts the show (the loading screen is
// presented).
async function checkOffline(browser) {
  const lines = [];
  const page = await openPage(browser, '', lines, siteUrl, { serviceWorker: true });
  const worker = await browser.waitForTarget((target) => target.type() === 'service_worker' && target.url().startsWith(siteUrl), { timeout: 10000 });
  const isolated = await page.waitForFunction(() => self.crossOriginIsolated, { timeout: 20000 }).then(() => true, () => false);
  const loads = await page.evaluate(() => performance.getEntriesByType('navigation')[0].type);
  await page.click('#play');
  await page.waitForFunction(() => Module.page.program !== undefined, { timeout: 120000 });
  const script = await page.evaluate(() => Module.page.program.script);
  await pause(3000);  // a second reload would come by now
  const stillSame = await page.evaluate(() => Module.page?.program?.script);
  report(isolated && loads === 'reload' && script === 'hollowmere-threads.js' && stillSame === script,
         `first visit on the plain host: ${isolated ? 'reloaded once, isolated by the service worker' : 'not isolated'}; Play runs ${script}`);
  await page.waitForFunction(() => Module.page.presents.length > 0, { timeout: 120000 });
  await page.keyboard.press('Escape');
  const workerSession = await worker.createCDPSession();
  await workerSession.send('Network.enable');
  await workerSession.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.setOfflineMode(true);
  const uncached = await page.evaluate(() => fetch('show/files.json?offline').then(() => 'answered', () => 'failed'));
  const to = SlotStarts[9] + 1000;
  await page.goto(`${siteUrl}index.html?from=${SlotStarts[9]}&to=${to}`);
  await page.waitForFunction((t) => document.title === `frame ${t}` || document.title === 'failed', { timeout: 120000 }, to);
  const shot = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
  const differing = differingPixels(shot, decodePng(readFileSync(join(referenceDir, `frame-${String(to).padStart(6, '0')}.png`))));
  await page.goto(`${siteUrl}index.html`);
  await page.click('#play');
  const started = await page.waitForFunction(() => Module.page.presents.length > 0, { timeout: 30000 }).then(() => true, () => false);
  report(uncached === 'failed' && differing === 0 && started,
         `offline second visit: an uncached address ${uncached}; frame ${to}: ${differing} of 307200 pixels differ from the native frame; the show ${started ? 'starts' : 'does not start'}`);
  await page.close();
}

// A first visit on the plain host where Play comes at once, within the quiet spell the
// title card waits out before its reload: the page stays as it is and the single-thread
// program plays, with no reload later (in a context of its own: no worker yet).
async function checkPlayBeforeReload(browser) {
  const context = await browser.createBrowserContext();
  const lines = [];
  const page = await openPage(context, '', lines, siteUrl, { serviceWorker: true });
  await page.click('#play');
  const started = await page.waitForFunction(() => Module.page.presents.length > 0, { timeout: 120000 }).then(() => true, () => false);
  await pause(8000);  // past the quiet spell and its idle moment: a reload would have come
  const { loads, script, presenting } = await page.evaluate(() => ({
    loads: performance.getEntriesByType('navigation')[0].type, script: Module.page.program?.script,
    presenting: Module.page.presents.length > 0 && performance.now() - Module.page.presents.at(-1)[0] < 1000 }));
  const errors = lines.filter((line) => line.type === 'error').length;
  report(started && presenting && loads === 'navigate' && script === 'hollowmere.js' && errors === 0,
         `Play at once on the plain host's first visit: ${loads === 'navigate' ? 'no reload' : 'reloaded'}; ${script} ${presenting ? 'plays' : 'does not play'}; ${errors} errors on the console`);
  await context.close();
}

// An iPhone held upright, as its documented ways are (no iPhone is here): no full screen for
// anything but video (requestFullscreen removed), an audio session the page must set to
// 'playback' (a stand-in). From a #t= link: Play says what it downloads; under the picture
// the show's page names the show and the playing scene and lists the ten chapters; a tap
// on a chapter seeks there; the full screen control fills the window instead; turned to
// landscape, the picture fills the page and the show's page is set aside.
async function checkPortrait(browser) {
  const lines = [];
  const page = await newPage(browser);
  page.on('console', (message) => lines.push({ type: message.type(), text: message.text() }));
  await page.evaluateOnNewDocument(() => {
    for (const name of ['requestFullscreen', 'webkitRequestFullscreen']) delete Element.prototype[name];
    Object.defineProperty(Navigator.prototype, 'audioSession', { value: { type: 'auto' }, configurable: true });
  });
  await setViewport(page, { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await page.goto(`${siteUrl}index.html#t=2:14.5`);
  const label = await page.waitForFunction(() => /^Play · \d+ MB$/.test(document.getElementById('play').textContent) &&
    document.getElementById('play').textContent, { timeout: 10000 }).then((handle) => handle.jsonValue(), () => '');
  await page.click('#play');
  await page.waitForFunction(() => Module.page.presents.some(([, time]) => time > 0), { timeout: 120000 });
  const session = await page.evaluate(() => navigator.audioSession.type);
  report(label !== '' && session === 'playback', `iPhone: the title card's button says "${label}"; the audio session plays as "${session}"`);
  const layout = await page.evaluate(() => {
    const stage = document.getElementById('stage').getBoundingClientRect(), about = document.getElementById('about').getBoundingClientRect();
    return { stageBottom: stage.bottom, aboutTop: about.top, aboutBottom: about.bottom, scene: document.getElementById('now-scene').textContent,
             chapters: [...document.querySelectorAll('.chapter')].map((button) => button.textContent) };
  });
  await page.screenshot({ path: join(shots, 'portrait-chapters.png') });
  report(Math.abs(layout.aboutTop - layout.stageBottom) <= 1 && layout.aboutBottom <= 844 && layout.chapters.length === 10 &&
         layout.chapters[4] === '2:10the cloister of lamps' && layout.scene === 'the cloister of lamps',
         `iPhone upright: the show's page from ${layout.aboutTop.toFixed(0)} px (the picture ends at ${layout.stageBottom.toFixed(0)}): "${layout.scene}", ${layout.chapters.length} chapters`);
  const chapter = (await page.$$('.chapter'))[5];
  await chapter.click();
  await page.waitForFunction(() => Module._hm_live_time() >= 174280 && document.querySelector('.chapter[aria-current]')?.textContent.endsWith('the harbour'), { timeout: 5000 })
    .catch(() => {});
  const [clock, current] = await page.evaluate(() => [Module._hm_live_time(), document.querySelector('.chapter[aria-current]')?.textContent]);
  report(clock >= 174280 && clock < 176000 && current === '2:54the harbour', `iPhone: a tap on chapter 6 seeks to ${clock.toFixed(0)} ms; the list marks "${current}"`);
  await page.evaluate(() => document.getElementById('full-screen').click());
  const filled = await page.evaluate(() => ({ fill: document.body.classList.contains('fill-window'), label: document.getElementById('full-screen').getAttribute('aria-label'),
    about: getComputedStyle(document.getElementById('about')).display, top: document.getElementById('stage').getBoundingClientRect().top }));
  await page.screenshot({ path: join(shots, 'portrait-fill-window.png') });
  report(filled.fill && filled.about === 'none' && filled.top > 200 && filled.label === 'Leave full window',
         `iPhone without requestFullscreen: the full screen control fills the window (the picture from ${filled.top.toFixed(0)} px, the show's page ${filled.about}), labelled "${filled.label}"`);
  await page.evaluate(() => document.getElementById('full-screen').click());
  await setViewport(page, { width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const landscape = await page.evaluate(() => ({ about: getComputedStyle(document.getElementById('about')).display,
    stage: [document.getElementById('stage').getBoundingClientRect().width, document.getElementById('stage').getBoundingClientRect().height] }));
  await page.screenshot({ path: join(shots, 'landscape.png') });
  report(landscape.about === 'none' && landscape.stage[1] === 390 && landscape.stage[0] === 520,
         `iPhone in landscape: the picture ${landscape.stage.join('x')}, the show's page ${landscape.about}`);
  const errors = lines.filter((line) => line.type === 'error');
  report(errors.length === 0, `iPhone: ${errors.length} errors on the console${errors.length ? ': ' + errors[0].text : ''}`);
  await page.close();
}

// A browser without wasm's 128-bit vectors (Safari before 16.4), or without WebAssembly:
// one line on the title card says so and Play is off, rather than a blank page.
async function checkOldBrowsers(browser) {
  const cases = [
    { name: 'no-vectors', hide: () => { const validate = WebAssembly.validate; WebAssembly.validate = (bytes) => !bytes.includes(253) && validate(bytes); },
      says: 'it lacks WebAssembly\'s 128-bit vectors (' },
    { name: 'no-webassembly', hide: () => { delete globalThis.WebAssembly; }, says: 'it lacks WebAssembly (' },
  ];
  for (const { name, hide, says } of cases) {
    const page = await newPage(browser);
    await page.evaluateOnNewDocument(hide);
    await setViewport(page, { width: 360, height: 740, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.goto(`${siteUrl}index.html`);
    const [line, disabled] = await page.evaluate(() => [document.getElementById('cannot-play').textContent, document.getElementById('play').disabled]);
    await page.screenshot({ path: join(shots, `${name}.png`) });
    report(line.includes(says) && disabled, `${name}: the title card says "${line}"; Play ${disabled ? 'off' : 'on'}`);
    await page.close();
  }
}

// A file missing on the server: a line on the title card, the desktop's warning on the
// console, and the show goes on to its frames.
async function checkMissingFile(browser) {
  const lines = [];
  const page = await openPage(browser, '', lines, brokenSiteUrl);
  await page.click('#play');
  await page.waitForFunction(() => Module.page.presents.length > 0, { timeout: 120000 });
  const notes = await page.$eval('#notes', (element) => element.textContent);
  report(notes.includes('data/scene7.camera: could not be loaded'), `missing file: the title card says "${notes.split('\n')[0]}"`);
  const warning = lines.find((line) => line.text.startsWith('hollowmere: data/scene7.camera'));
  report(warning !== undefined, `missing file: the console says "${warning ? warning.text : 'nothing'}"`);
  await page.close();
}

// ?bench with a range benches that range: a table whose whole line counts its frames, under
// the program's name.
async function checkBenchRange(browser, program) {
  const page = await openPage(browser, '?bench&from=43600&to=43680', [], program.site);
  await page.waitForFunction(() => document.title === 'bench done', { timeout: 120000, polling: 500 });
  const table = await page.$eval('#bench', (element) => element.textContent);
  const whole = table.split('\n').find((line) => line.startsWith('whole')) ?? '';
  report(table.startsWith(`program: ${program.script}\n`) && /^whole\s+3\s/.test(whole),
         `${program.name}: bench of 43600..43680: "${whole.replace(/\s+/g, ' ').trim()}"`);
  await page.close();
}

// Every frame of the whole show hashed slot by slot (?digests) against the native digest the
// test suite holds (REFERENCE_DIR/show_digests.txt): the browser's arithmetic and painting
// threads give the same bytes in every frame, not only in the ten frames above.
async function checkDigests(browser, program) {
  const page = await openPage(browser, '?digests', [], program.site);
  await page.waitForFunction(() => document.title === 'digests done', { timeout: 1800000, polling: 1000 });
  const lines = (await page.$eval('#bench', (element) => element.textContent)).split('\n');
  const expected = readFileSync(join(referenceDir, 'show_digests.txt'), 'latin1').split('\n');
  const first = expected.findIndex((line, i) => line !== lines[i]);
  report(first < 0, first < 0 ? `${program.name}: the whole show's ${expected.length - 1} slot digests are the native ones`
    : `${program.name}: the show's digest differs from the native one first at "${expected[first]}": "${lines[first]}"`);
  await page.close();
}

// The bench runs in one call that holds the page's thread for minutes: the title is asked
// for once a second (a check per animation frame would wait on a page that draws none).
async function bench(browser, program) {
  const page = await openPage(browser, `?bench${process.env.HOLLOWMERE_BENCH_RANGE ?? ''}`, [], program.site);
  await page.waitForFunction(() => document.title === 'bench done', { timeout: 1800000, polling: 1000 });
  console.log(`browser --bench, ${program.name} (${browserLabel}):`);
  console.log(await page.$eval('#bench', (element) => element.textContent));
  await page.close();
}

// The browsers, Debian's, headless, and the page's checks each runs. Firefox's preferences:
// service workers off (see openPage); sound may start without a click, as Chromium's
// autoplay flag allows; no slow-script warning, since a bench holds the page's thread for
// minutes. Firefox leaves out two page checks: headless, on a machine without a sound
// device, its Web Audio never starts (the AudioContext stays suspended and resume() never
// settles; headless Chromium plays into a stand-in output), so the music's place and its
// pause and resume with the tab cannot be checked there; and the offline visit cuts the
// service worker's network through the DevTools protocol, which WebDriver BiDi does not have.
// WebKit: service workers off (as Firefox; WebDriver classic cannot bypass them); sound
// allowed without a click; SharedArrayBuffer on, which WebKitGTK leaves to a JavaScriptCore
// option where Safari gives it to every isolated page (without it the page runs the
// single-thread build there, see canShareMemory). The iPhone's checks need scripts run
// before the page's own, which WebDriver classic has not: they run in Chromium.
const Browsers = [
  {
    name: 'Chromium',
    launch: {
      executablePath: '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
             '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
    },
    pageChecks: [checkMomentAndControls, checkPhone, checkPortrait, checkOldBrowsers, checkPlayBeforeReload, checkOffline, checkMissingFile],
    wholeShowDigests: true,
  },
  {
    name: 'Firefox',
    launch: {
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: '/usr/bin/firefox-esr',
      defaultViewport: null,  // each page sets its own (setViewport)
      extraPrefsFirefox: { 'dom.serviceWorkers.enabled': false, 'media.autoplay.default': 0,
                           'media.autoplay.block-webaudio': false, 'dom.max_script_run_time': 0 },
    },
    pageChecks: [checkPhone, checkMissingFile],
  },
  {
    name: 'WebKit',
    driver: launchWebDriver,
    launch: {
      executablePath: '/usr/bin/WebKitWebDriver',
      args: ['--features=-ServiceWorkers', '--autoplay-policy=allow'],
      env: { JSC_useSharedArrayBuffer: '1' },
    },
    pageChecks: [checkMomentAndControls, checkPhone, checkMissingFile],
    threadedFrameAttempts: 2,  // see renderedFrame
  },
];

// One browser's checks: both programs', then the page's, then the benches.
async function runChecks(kind) {
  currentKind = kind;
  browserName = kind.name;
  browserLabel = kind.driver ? `${kind.name}GTK on a virtual display` : `headless ${kind.name}`;
  shots = join('build-web/shots', kind.name.toLowerCase());
  mkdirSync(shots, { recursive: true });
  const profile = mkdtempSync(join(tmpdir(), `hollowmere-${kind.name.toLowerCase()}-`));
  let browser = null;
  try {
    browser = kind.driver ? await kind.driver(kind.launch)
      : await puppeteer.launch({ headless: true, protocolTimeout: 1800000, userDataDir: profile, ...kind.launch });
    for (const program of Programs) {
      const context = await browser.createBrowserContext();
      await checkProgram(context, program);
      for (const start of SlotStarts) await checkFrame(context, program, start, start + 1000);
      await checkLive(context, program);
      await checkBenchRange(context, program);
      if (kind.wholeShowDigests) await checkDigests(context, program);
      await context.close();
    }
    for (const check of kind.pageChecks) await check(browser);
    for (const program of benchToo ? Programs : []) {
      const context = await browser.createBrowserContext();
      await bench(context, program);
      await context.close();
    }
  } catch (error) {
    report(false, `the checks stopped: ${error.message}`);
  } finally {
    await browser?.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const chosen = process.env.HOLLOWMERE_BROWSERS?.split(',');
for (const kind of Browsers.filter((b) => !chosen || chosen.includes(b.name))) await runChecks(kind);
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
