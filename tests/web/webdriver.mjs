// WebKit for the browser checks: a W3C WebDriver (classic, over HTTP) client for Debian's
// WebKitWebDriver, which drives WebKitGTK's MiniBrowser, giving the checks the few
// puppeteer-core calls they make (launch, newPage, and on a page goto, evaluate,
// waitForFunction, screenshot, click, $eval, keyboard.press, mouse, setViewport, close), so
// that one list of checks runs in all three browsers. Each page is a session of its own (a
// MiniBrowser with a fresh, ephemeral profile), as puppeteer's browser contexts keep pages
// apart. What WebDriver classic has no way to give: the console as it happens. The page's
// console.error and console.warn and its uncaught errors are recorded from the moment goto
// has loaded the page and handed to the page's 'console' and 'pageerror' listeners at the
// next call.
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { createServer } from 'node:net';

const MiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const Keys = { Escape: '\uE00C', Space: ' ', Enter: '\uE007', Tab: '\uE004', ArrowLeft: '\uE012', ArrowRight: '\uE014' };
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => { const { port } = server.address(); server.close(() => resolve(port)); });
    server.on('error', reject);
  });
}

// The page's console, recorded for the checks (see the top of this file).
const RecordConsole = `
  if (!window.__checkConsole) {
    window.__checkConsole = [];
    for (const type of ['error', 'warn']) {
      const original = console[type].bind(console);
      console[type] = (...args) => { window.__checkConsole.push({ type: type === 'warn' ? 'warning' : type, text: args.join(' ') }); original(...args); };
    }
    window.addEventListener('error', (event) => window.__checkConsole.push({ type: 'pageerror', text: String(event.error ?? event.message) }));
    window.addEventListener('unhandledrejection', (event) => window.__checkConsole.push({ type: 'pageerror', text: String(event.reason) }));
  }`;

class WebDriverPage {
  constructor(driver, sessionId) {
    this.driver = driver;
    this.session = sessionId;
    this.listeners = { console: [], pageerror: [] };
    this.keyboard = { press: (key) => this.press(key) };
    this.mouse = { move: (x, y) => this.pointer(x, y, false), click: (x, y) => this.pointer(x, y, true) };
  }

  browser() { return { protocol: 'webdriver' }; }

  command(method, path, body) { return this.driver.request(method, `/session/${this.session}${path}`, body); }

  on(event, listener) { this.listeners[event].push(listener); }

  async goto(url) {
    await this.command('POST', '/url', { url });
    await this.command('POST', '/execute/sync', { script: RecordConsole, args: [] });
  }

  // The page's function called with args in the page (a promise it returns is awaited);
  // the console lines recorded since the last call go to the listeners.
  async evaluate(fn, ...args) {
    const script = `const result = await (${fn}).apply(null, arguments);
      const lines = (window.__checkConsole ?? []).splice(0);
      return { result: result === undefined ? null : result, lines };`;
    const { result, lines } = await this.command('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
        (async function () { ${script} }).apply(null, Array.from(arguments).slice(0, -1)).then(done, (error) => done({ result: null, lines: [{ type: 'pageerror', text: String(error) }] }));`,
      args,
    });
    for (const line of lines) {
      if (line.type === 'pageerror') this.listeners.pageerror.forEach((listener) => listener(line.text));
      else this.listeners.console.forEach((listener) => listener({ type: () => line.type, text: () => line.text }));
    }
    return result;
  }

  async waitForFunction(fn, { timeout = 30000, polling = 100 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > until) throw new Error(`waiting for ${String(fn).slice(0, 80)} timed out after ${timeout} ms`);
      await pause(typeof polling === 'number' ? polling : 100);
    }
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...rest) => (${fn})(document.querySelector(selector), ...rest)`, selector, ...args);
  }

  $$eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...rest) => (${fn})([...document.querySelectorAll(selector)], ...rest)`, selector, ...args);
  }

  async screenshot({ path } = {}) {
    const png = Buffer.from(await this.command('GET', '/screenshot'), 'base64');
    if (path) writeFileSync(path, png);
    return png;
  }

  async click(selector) {
    const element = await this.command('POST', '/element', { using: 'css selector', value: selector });
    await this.command('POST', `/element/${Object.values(element)[0]}/click`, {});
  }

  async press(key) {
    const value = Keys[key] ?? key;
    await this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
      { type: 'keyDown', value }, { type: 'keyUp', value }] }] });
  }

  async pointer(x, y, click) {
    const move = { type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) };
    const press = click ? [{ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] : [];
    await this.command('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [move, ...press] }] });
  }

  // The window sized so that the page's viewport is width x height (MiniBrowser's window
  // has no bars in automation, but its size and the viewport's are asked rather than known).
  async setViewport({ width, height }) {
    for (let tries = 0; tries < 3; tries++) {
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === width && inner[1] === height) return;
      const rect = await this.command('GET', '/window/rect');
      await this.command('POST', '/window/rect', { width: rect.width + width - inner[0], height: rect.height + height - inner[1] });
    }
  }

  async bringToFront() {}

  async close() { await this.command('DELETE', ''); }
}

// One WebKitWebDriver and its sessions; launch() starts it, close() ends it (and any
// session left open).
class WebDriverBrowser {
  constructor(options) {
    this.options = options;
    this.pages = new Set();
  }

  async start() {
    const port = await freePort();
    this.base = `http://127.0.0.1:${port}`;
    this.process = spawn(this.options.executablePath, [`--port=${port}`], { stdio: 'ignore' });
    for (let tries = 0; ; tries++) {
      try {
        await this.request('GET', '/status');
        return this;
      } catch (error) {
        if (tries > 50) throw new Error(`${this.options.executablePath} does not answer on port ${port}`);
        await pause(100);
      }
    }
  }

  async request(method, path, body) {
    const response = await fetch(this.base + path, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${answer.value?.error}: ${answer.value?.message}`);
    return answer.value;
  }

  async newPage() {
    // A bench holds the page's thread for minutes: a script may wait that long to run.
    const { sessionId } = await this.request('POST', '/session', { capabilities: { alwaysMatch: {
      timeouts: { script: 1800000, pageLoad: 120000, implicit: 0 },
      'webkitgtk:browserOptions': { binary: MiniBrowser, args: ['--automation', ...this.options.args] } } } });
    const page = new WebDriverPage(this, sessionId);
    const close = page.close.bind(page);
    page.close = async () => { this.pages.delete(page); await close(); };
    this.pages.add(page);
    return page;
  }

  // Each page is a context of its own already.
  async createBrowserContext() { return { newPage: () => this.newPage(), close: async () => {} }; }

  async close() {
    for (const page of [...this.pages]) await page.close().catch(() => {});
    this.process.kill();
  }
}

export function launch(options) { return new WebDriverBrowser(options).start(); }
