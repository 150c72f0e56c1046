// What the browser tests of the game do with the page: serve build/web, run headless Chromium
// drawing with SwiftShader, press keys and read back what the page shows. scripts/web-test installs
// puppeteer-core into build/web-test.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const laneDir = path.join(root, 'build/web-test');
const puppeteer = createRequire(path.join(laneDir, 'package.json'))('puppeteer-core');

// Small, because SwiftShader draws every pixel on the CPU.
export const VIEWPORT = { width: 640, height: 480 };
// The folder the page keeps in IndexedDB (web/pre.js), which is also the database's name.
export const SAVES = '/home/web_user/.local/share/brine-dart';
// What a frame that shows nothing new may still differ by: SwiftShader and the PNG round trip are
// exact, but a game may shimmer a little from frame to frame.
const CHANNEL_TOLERANCE = 16;
export const CHANGED_SHARE = 0.01;
const WEBGL_ERROR = /WebGL: |GL_INVALID|GL ERROR/;

export function startServer() {
  const server = spawn(path.join(root, 'scripts/play-web'), [], { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error(`scripts/play-web stopped (exit code ${code})`)));
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (line) => resolve(line.match(/http:\S+/)[0]));
  });
  return { address, stop: () => server.kill() };
}

export async function launchBrowser(extraArgs = [], viewport = VIEWPORT) {
  const profile = mkdtempSync(path.join(laneDir, 'profile-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
    `--window-size=${viewport.width},${viewport.height}`, ...extraArgs];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args, defaultViewport: viewport,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page in a context of its own, so that no case sees what another kept. It notes every uncaught
// exception, every file the server did not give, every WebGL error the browser logs and the line
// emscripten's runtime writes when it aborts; `console` holds all console lines.
export async function openPage(browser, url, { beforeLoad } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.problems = [];
  page.console = [];
  page.on('pageerror', (error) => page.problems.push(`uncaught: ${error.stack ?? error.message}`));
  page.on('response', (response) => {
    if (response.status() >= 400) page.problems.push(`${response.status()} for ${response.url()}`);
  });
  page.on('console', (message) => {
    page.console.push({ type: message.type(), text: message.text() });
    if (WEBGL_ERROR.test(message.text())) page.problems.push(`WebGL error: ${message.text()}`);
    if (message.text().startsWith('Aborted(')) page.problems.push(`the game aborted: ${message.text()}`);
  });
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(url);
  return page;
}

export function assertNoProblems(page) {
  assert.deepEqual(page.problems, [], 'the page had uncaught exceptions or WebGL errors');
}

// Waits until the page has drawn `count` more frames; the game draws in the same frames.
export function frames(page, count) {
  return page.evaluate((left) => new Promise((resolve) => {
    const step = () => (left-- > 0 ? requestAnimationFrame(step) : resolve());
    step();
  }), count);
}

export async function press(page, key) {
  await page.keyboard.press(key);
  await frames(page, 3);
}

// Holds `key` for `count` frames and returns the picture taken just before letting it go.
export async function hold(page, key, count) {
  await page.keyboard.down(key);
  await frames(page, count);
  const held = await picture(page);
  await page.keyboard.up(key);
  return held;
}

// The canvas as the page shows it, as RGBA rows: a WebGL canvas made without preserveDrawingBuffer
// reads back blank from within the page, so this is a screenshot of its place on the page, taken
// with the page's note out of the way.
export async function picture(page) {
  const box = await page.$eval('#canvas', (canvas) => {
    document.getElementById('page-note').style.visibility = 'hidden';
    const { x, y, width, height } = canvas.getBoundingClientRect();
    return { x, y, width, height };
  });
  const png = await page.screenshot({ clip: box, optimizeForSpeed: true });
  await page.$eval('#page-note', (note) => { note.style.visibility = ''; });
  return decodePng(png);
}

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const [toLeft, toUp, toUpLeft] = [left, up, upLeft].map((value) => Math.abs(estimate - value));
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// Reads the 8-bit RGB or RGBA, non-interlaced PNG that Chromium's screenshots are.
function decodePng(png) {
  let offset = 8;
  let header;
  const compressed = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
    if (type === 'IDAT') compressed.push(body);
    offset += 12 + length;
  }
  assert.ok(header.depth === 8 && (header.colour === 2 || header.colour === 6) && header.interlace === 0,
    `screenshot PNG of a kind this reader does not know: ${JSON.stringify(header)}`);
  const channels = header.colour === 6 ? 4 : 3;
  const stride = header.width * channels;
  const filtered = zlib.inflateSync(Buffer.concat(compressed));
  const rows = Buffer.alloc(header.height * stride);
  for (let y = 0; y < header.height; y++) {
    const filter = filtered[y * (stride + 1)];
    const line = filtered.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const at = y * stride + i;
      const left = i >= channels ? rows[at - channels] : 0;
      const up = y > 0 ? rows[at - stride] : 0;
      const upLeft = y > 0 && i >= channels ? rows[at - stride - channels] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      rows[at] = (line[i] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(header.width * header.height * 4, 0xff);
  for (let pixel = 0; pixel < header.width * header.height; pixel++) {
    rows.copy(rgba, pixel * 4, pixel * channels, pixel * channels + 3);
  }
  return { width: header.width, height: header.height, rgba };
}

// The share of pixels in which some colour channel differs by more than the tolerance.
export function difference(a, b) {
  assert.equal(`${a.width}x${a.height}`, `${b.width}x${b.height}`, 'pictures of different sizes');
  let changed = 0;
  for (let at = 0; at < a.rgba.length; at += 4) {
    if ([0, 1, 2].some((channel) => Math.abs(a.rgba[at + channel] - b.rgba[at + channel]) > CHANNEL_TOLERANCE)) changed++;
  }
  return changed / (a.width * a.height);
}

// The part of a picture inside `box` ({ x, y, width, height }, in the page's pixels).
export function region({ width, rgba }, box) {
  const part = Buffer.alloc(box.width * box.height * 4);
  for (let y = 0; y < box.height; y++) {
    rgba.copy(part, y * box.width * 4, ((box.y + y) * width + box.x) * 4, ((box.y + y) * width + box.x + box.width) * 4);
  }
  return { width: box.width, height: box.height, rgba: part };
}

// The mean red, green and blue of a picture, 0 to 255 each.
export function meanColour({ width, height, rgba }) {
  const sums = [0, 0, 0];
  for (let at = 0; at < rgba.length; at += 4) {
    for (const channel of [0, 1, 2]) sums[channel] += rgba[at + channel];
  }
  return sums.map((sum) => sum / (width * height));
}

// A file of the saves' folder as IndexedDB holds it now, or null: what a reload would find.
export function keptFile(page, name) {
  return page.evaluate((folder, file) => new Promise((resolve, reject) => {
    const request = indexedDB.open(folder);
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const database = request.result;
      const read = database.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      read.onsuccess = () => {
        database.close();
        resolve(read.result ? new TextDecoder().decode(read.result.contents) : null);
      };
      read.onerror = () => reject(read.error);
    };
  }), SAVES, `${SAVES}/${name}`);
}

// Waits until the kept file `name` passes `check`; a reload before that could lose the save.
export async function waitUntilKept(page, name, check) {
  while (!check((await keptFile(page, name)) ?? '')) {
    assertNoProblems(page);
    await frames(page, 2);
  }
}

export function isOneColour({ rgba }) {
  for (let at = 4; at < rgba.length; at += 4) {
    if (rgba.readUInt32BE(at) !== rgba.readUInt32BE(0)) return false;
  }
  return true;
}

// Until the game has drawn, the canvas is blank: one colour. Its scene is never that.
async function waitForDrawing(page) {
  for (;;) {
    const shot = await picture(page);
    if (!isOneColour(shot)) return shot;
    assertNoProblems(page);
    await frames(page, 5);
  }
}

// Clicks the start card and waits for the game's first picture, which it returns.
export async function start(page) {
  await page.click('#start-card');
  while (!(await page.$eval('#start-card', (card) => card.hidden))) {
    assertNoProblems(page);
    await frames(page, 5);
  }
  assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas', 'the canvas has the keyboard focus');
  return waitForDrawing(page);
}

export async function note(page) {
  return page.$eval('#page-note', (element) => (element.hidden ? null : element.textContent));
}
