// The page's ?bench in headless Chromium with the page's thread slowed down as DevTools
// slows it to stand for a phone (Emulation.setCPUThrottlingRate: Lighthouse's mid-range
// phone is a desktop core slowed 4 times), and optionally a sampling profile of that run
// (the Profiler domain): the functions that took the most samples, by their own time,
// printed under the table, and the whole profile written as a .cpuprofile that Chromium's
// DevTools opens. The throttling slows the page's thread only, not the threaded program's
// workers. scripts/web-bench.sh runs it.
//   node throttled_bench.mjs SITE_URL RATE [--profile FILE] [--from MS --to MS]
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [siteUrl, rateText] = process.argv.slice(2);
const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const rate = Number(rateText);
if (!siteUrl || !(rate >= 1)) {
  console.error('throttled_bench: usage: node throttled_bench.mjs SITE_URL RATE [--profile FILE] [--from MS --to MS]');
  process.exit(2);
}
const profileFile = option('--profile');
const from = option('--from'), to = option('--to');
const range = from !== undefined && to !== undefined ? `&from=${Number(from)}&to=${Number(to)}` : '';

// The profile's samples summed by function (its own time, not its callees'), largest first.
function topFunctions(profile, count) {
  const byNode = new Map(profile.nodes.map((node) => [node.id, node]));
  const selfTime = new Map();
  let total = 0;
  profile.samples.forEach((id, i) => {
    const frame = byNode.get(id).callFrame;
    const name = frame.functionName || `(${frame.url ? 'anonymous' : 'program'})`;
    const dt = profile.timeDeltas[i] ?? 0;
    selfTime.set(name, (selfTime.get(name) ?? 0) + dt);
    total += dt;
  });
  return [...selfTime.entries()].sort((a, b) => b[1] - a[1]).slice(0, count)
    .map(([name, time]) => `${(100 * time / total).toFixed(1).padStart(5)} %  ${(time / 1000).toFixed(0).padStart(7)} ms  ${name}`);
}

const profileDir = mkdtempSync(join(tmpdir(), 'hollowmere-throttled-'));
let browser = null;
try {
  browser = await puppeteer.launch({
    headless: true, protocolTimeout: 3600000, userDataDir: profileDir, executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const page = await browser.newPage();
  await page.setBypassServiceWorker(true);
  const session = await page.createCDPSession();
  // Set on the page before it loads: the bench starts as soon as the program is up.
  await session.send('Emulation.setCPUThrottlingRate', { rate });
  if (profileFile) {
    await session.send('Profiler.enable');
    await session.send('Profiler.setSamplingInterval', { interval: 1000 });  // µs
    await session.send('Profiler.start');
  }
  await page.goto(`${siteUrl}index.html?bench${range}`);
  await page.waitForFunction(() => document.title === 'bench done' || document.title === 'failed',
                             { timeout: 3600000, polling: 1000 });
  console.log(`browser --bench, CPU slowed ${rate}x (headless Chromium):`);
  console.log(await page.$eval('#bench', (element) => element.textContent));
  if (profileFile) {
    const { profile } = await session.send('Profiler.stop');
    writeFileSync(profileFile, JSON.stringify(profile));
    console.log(`the profile's top functions by own time (${profileFile}):`);
    for (const line of topFunctions(profile, 25)) console.log(line);
  }
} catch (error) {
  console.error(`throttled_bench: ${error.message}`);
  process.exitCode = 1;
} finally {
  await browser?.close();
  rmSync(profileDir, { recursive: true, force: true });
}
