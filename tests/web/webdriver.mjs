// WebKit for the browser checks: a W3C WebDriver (classic, over HTTP) client for Debian's
// WebKitWebDriver, which drives WebKitGTK's MiniBrowser, giving the checks the few
// puppeteer-core calls they make (launch, newPage, and on a page goto, evaluate,
// waitForFunction, waitForSelector, screenshot, click, $eval, keyboard.press, mouse,
// setViewport, close), so that one list of checks runs in all three browsers. Each browser context is a session of
// its own (a MiniBrowser with a fresh, ephemeral profile), as puppeteer's contexts keep
// pages apart; its pages, one after another, are its window's (a session takes seconds to
// start); a page opened while another is open is a second window, and bringing a page to
// the front minimizes the others (which hides them, as a tab behind another is hidden). MiniBrowser's window is never narrower than its toolbar (447 pixels): a
// narrower viewport (a phone) is an iframe of that size, which the page's commands then
// address. What WebDriver classic has no way to give: the console as it happens. The page's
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
  // session: {id, first: its first window's handle, current: the one its commands go to
  // now}; handle: this page's window; context: the WebDriverContext it belongs to
  constructor(driver, session, handle, context) {
    this.driver = driver;
    this.session = session;
    this.handle = handle;
    this.context = context;
    this.frame = null;  // {width, height, element} of the phone's iframe, when there is one
    this.minimized = null;  // the window's size before another page came to the front
    this.listeners = { console: [], pageerror: [] };
    this.keyboard = { press: (key) => this.press(key) };
    this.mouse = { move: (x, y) => this.pointer(x, y, false), click: (x, y) => this.pointer(x, y, true) };
  }

  browser() { return { protocol: 'webdriver' }; }

  async command(method, path, body) {
    if (this.session.current !== this.handle) {
      await this.driver.request('POST', `/session/${this.session.id}/window`, { handle: this.handle });
      this.session.current = this.handle;
    }
    return this.driver.request(method, `/session/${this.session.id}${path}`, body);
  }

  on(event, listener) { this.listeners[event].push(listener); }

  async goto(url) {
    if (this.frame) {
      const { width, height } = this.frame;
      await this.command('POST', '/url', { url: `data:text/html,<body style="margin:0"><iframe style="border:0;width:${width}px;height:${height}px"></iframe>` });
      this.frame.element = await this.command('POST', '/element', { using: 'css selector', value: 'iframe' });
      await this.command('POST', '/execute/sync', { script: 'arguments[0].src = arguments[1];', args: [this.frame.element, url] });
      await this.command('POST', '/frame', { id: this.frame.element });
      await this.waitForFunction(() => document.readyState === 'complete' && location.href !== 'about:blank');
    } else {
      await this.command('POST', '/url', { url });
    }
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

  waitForSelector(selector, { timeout = 30000 } = {}) {
    return this.waitForFunction((wanted) => document.querySelector(wanted) !== null, { timeout }, selector);
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...rest) => (${fn})(document.querySelector(selector), ...rest)`, selector, ...args);
  }

  $$eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...rest) => (${fn})([...document.querySelectorAll(selector)], ...rest)`, selector, ...args);
  }

  async screenshot({ path } = {}) {
    let shot;
    if (this.frame?.element) {
      await this.command('POST', '/frame/parent', {});
      shot = await this.command('GET', `/element/${Object.values(this.frame.element)[0]}/screenshot`);
      await this.command('POST', '/frame', { id: this.frame.element });
    } else {
      shot = await this.command('GET', '/screenshot');
    }
    const png = Buffer.from(shot, 'base64');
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
    this.frame = null;
    for (let tries = 0; tries < 3; tries++) {
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === width && inner[1] === height) return;
      const rect = await this.command('GET', '/window/rect');
      await this.command('POST', '/window/rect', { width: rect.width + width - inner[0], height: rect.height + height - inner[1] });
    }
    const inner = await this.evaluate(() => [innerWidth, innerHeight]);
    if (inner[0] > width) this.frame = { width, height, element: null };
  }

  async bringToFront() {
    for (const other of this.context.pages) {
      if (other === this || other.minimized) continue;
      other.minimized = await other.command('GET', '/window/rect');
      await other.command('POST', '/window/minimize', {});
    }
    if (!this.minimized) return this.command('POST', '/window', { handle: this.handle });
    const { width, height } = this.minimized;
    this.minimized = null;
    await this.command('POST', '/window/rect', { width, height });
  }

  // The first window is left blank for the context's next page; a second one closes.
  async close() {
    this.context.pages.delete(this);
    if (this.handle === this.session.first) await this.command('POST', '/url', { url: 'about:blank' });
    else await this.command('DELETE', '/window');
    this.session.current = null;
  }
}

// A browser context: one session, started with its first page, ended with the context.
class WebDriverContext {
  constructor(driver) {
    this.driver = driver;
    this.session = null;
    this.pages = new Set();
  }

  async newPage() {
    if (!this.session) this.session = await this.driver.newSession();
    const handle = this.pages.size === 0 ? this.session.first
      : (await this.driver.request('POST', `/session/${this.session.id}/window/new`, { type: 'tab' })).handle;
    const page = new WebDriverPage(this.driver, this.session, handle, this);
    this.pages.add(page);
    return page;
  }

  async close() {
    this.pages.clear();
    if (this.session) await this.driver.request('DELETE', `/session/${this.session.id}`).catch(() => {});
    this.session = null;
  }
}

// One WebKitWebDriver and its sessions; launch() starts it, close() ends it (and any
// session left open).
class WebDriverBrowser {
  constructor(options) {
    this.options = options;
    this.contexts = [];
  }

  async start() {
    const port = await freePort();
    this.base = `http://127.0.0.1:${port}`;
    this.process = spawn(this.options.executablePath, [`--port=${port}`], { stdio: 'ignore', env: { ...process.env, ...this.options.env } });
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

  // A page of the browser's own context.
  async newPage() {
    if (this.contexts.length === 0) this.contexts.push(new WebDriverContext(this));
    return this.contexts[0].newPage();
  }

  async createBrowserContext() {
    const context = new WebDriverContext(this);
    this.contexts.push(context);
    return context;
  }

  // A session: {id, first: its window's handle, current: the window its commands go to}.
  // WebKitWebDriver keeps one session at a time: another context's, with no page open, ends.
  async newSession() {
    for (const context of this.contexts) if (context.session && context.pages.size === 0) await context.close();
    // A bench holds the page's thread for minutes: a script may wait that long to run.
    const { sessionId } = await this.request('POST', '/session', { capabilities: { alwaysMatch: {
      timeouts: { script: 1800000, pageLoad: 120000, implicit: 0 },
      'webkitgtk:browserOptions': { binary: MiniBrowser, args: ['--automation', ...this.options.args] } } } });
    const handle = await this.request('GET', `/session/${sessionId}/window`);
    return { id: sessionId, first: handle, current: handle };
  }

  async close() {
    for (const context of this.contexts) await context.close();
    this.process.kill();
  }
}

export function launch(options) { return new WebDriverBrowser(options).start(); }
