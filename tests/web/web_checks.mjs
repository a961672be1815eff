// The browser build's checks in headless Chromium (Debian's, driven by puppeteer-core):
// the ?from=&to= hook's picture against the native player's --frames PNG, pixel by pixel
// through its palette, at a point of every slot; a live run of 20 s whose presents come
// every 40 ms with no error on the console; a show file missing on the server; a bench of a
// range.
//   node web_checks.mjs SITE_URL REFERENCE_DIR BROKEN_SITE_URL [--bench]
// (HOLLOWMERE_BENCH_RANGE='&from=F&to=T' benches a range instead of the whole show; web-check.sh sets it)
// Screenshots to look at go to build-web/shots/ (the title card, the loading screen, one
// frame of each slot). REFERENCE_DIR holds frame-TTTTTT.png from `hollowmere --frames`; BROKEN_SITE_URL serves
// the site without data/scene7.camera. Prints one line per
// check and ends with "web: N passed, M failed"; exits non-zero on any failure.
import puppeteer from 'puppeteer-core';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';

const [siteUrl, referenceDir, brokenSiteUrl] = process.argv.slice(2);
const benchToo = process.argv.includes('--bench');
const shots = 'build-web/shots';
mkdirSync(shots, { recursive: true });
const SlotStarts = [0, 21785, 43570, 87140, 130710, 174280, 217850, 261420, 304990, 348560];
let passed = 0, failed = 0;

function report(ok, line) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${line}`);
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

async function openPage(browser, query, consoleLines, site = siteUrl) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
  page.on('console', (message) => consoleLines.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => consoleLines.push({ type: 'error', text: String(error) }));
  await page.goto(`${site}index.html${query}`);
  return page;
}

async function checkFrame(browser, from, to) {
  const lines = [];
  const page = await openPage(browser, `?from=${from}&to=${to}`, lines);
  await page.waitForFunction((t) => document.title === `frame ${t}`, { timeout: 120000 }, to);
  const png = Buffer.from(await page.screenshot({ type: 'png' }));
  writeFileSync(join(shots, `frame-${to}.png`), png);
  const shot = decodePng(png);
  const reference = decodePng(readFileSync(join(referenceDir, `frame-${String(to).padStart(6, '0')}.png`)));
  const differing = differingPixels(shot, reference);
  report(differing === 0, `frame ${to} (from ${from}): ${differing} of 307200 pixels differ from the native frame`);
  await page.close();
}

async function checkLive(browser) {
  const lines = [];
  const page = await openPage(browser, '', lines);
  await page.screenshot({ path: join(shots, 'title-card.png') });
  await page.click('#play');
  await page.waitForFunction(() => Module.page.presents.length > 0, { timeout: 120000 });
  await page.screenshot({ path: join(shots, 'loading.png') });
  // The show's frames begin after the files have loaded and the loading screen's 7 s hold.
  await page.waitForFunction(() => Module.page.presents.some(([, time]) => time > 0), { timeout: 120000 });
  await new Promise((resolve) => setTimeout(resolve, 20000));
  const presents = await page.evaluate(() => Module.page.presents);
  const frames = presents.slice(presents.findIndex(([, time]) => time > 0));
  const gaps = frames.slice(1).map(([at], i) => at - frames[i][0]);
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  const worst = Math.max(...gaps);
  // The mean is the pacing; one late frame on a loaded machine is not a fault, so the
  // latest is only reported.
  report(gaps.length >= 400 && Math.abs(mean - 40) <= 1,
         `live: ${gaps.length + 1} frames in 20 s, every ${mean.toFixed(2)} ms on average (the latest after ${worst.toFixed(1)} ms)`);
  const errors = lines.filter((line) => line.type === 'error');
  report(errors.length === 0, `live: ${errors.length} errors on the console${errors.length ? ': ' + errors[0].text : ''}`);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#title:not([hidden])', { timeout: 5000 });
  report(true, 'live: Esc returns to the title card');
  await page.close();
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

// ?bench with a range benches that range: a table whose whole line counts its frames.
async function checkBenchRange(browser) {
  const lines = [];
  const page = await openPage(browser, '?bench&from=43600&to=43680', lines);
  await page.waitForFunction(() => document.title === 'bench done', { timeout: 120000, polling: 500 });
  const table = await page.$eval('#bench', (element) => element.textContent);
  const whole = table.split('\n').find((line) => line.startsWith('whole')) ?? '';
  report(/^whole\s+3\s/.test(whole), `bench of 43600..43680: "${whole.replace(/\s+/g, ' ').trim()}"`);
  await page.close();
}

// The bench runs in one call that holds the page's thread for minutes: the title is asked
// for once a second (a check per animation frame would wait on a page that draws none).
async function bench(browser) {
  const lines = [];
  const page = await openPage(browser, `?bench${process.env.HOLLOWMERE_BENCH_RANGE ?? ''}`, lines);
  await page.waitForFunction(() => document.title === 'bench done', { timeout: 1800000, polling: 1000 });
  console.log('browser --bench (headless Chromium):');
  console.log(await page.$eval('#bench', (element) => element.textContent));
  await page.close();
}

const profile = mkdtempSync(join(tmpdir(), 'hollowmere-chromium-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  protocolTimeout: 1800000,
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
});
try {
  for (const start of SlotStarts) await checkFrame(browser, start, start + 1000);
  await checkLive(browser);
  await checkMissingFile(browser);
  await checkBenchRange(browser);
  if (benchToo) await bench(browser);
} catch (error) {
  report(false, `the checks stopped: ${error.message}`);
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
