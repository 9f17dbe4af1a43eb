// What the browser tests share: a static server for build/web and a phone-shaped page in Debian's Chromium.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require(process.env.WHETSTONE_PLAYWRIGHT || 'playwright-core');

const root = path.resolve(__dirname, '../../build/web');
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves build/web on a free port of 127.0.0.1; resolves to the server and its address.
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                              'Content-Length': body.length, 'Cache-Control': 'no-cache' });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ server, url: `http://127.0.0.1:${server.address().port}/` })));
}

async function launch() {
  return chromium.launch({
    executablePath: process.env.WHETSTONE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
           '--autoplay-policy=no-user-gesture-required'],
  });
}

// A phone: 390 x 844 CSS pixels at twice the density, with touch.
async function phone(browser) {
  return browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
}

// The game's own view of itself, through its test hook.
async function state(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._whetstone_state())));
}

// Polls the game's state until `test` holds; fails naming `what` with the last state seen.
async function until(page, test, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const now = await state(page);
    if (test(now)) return now;
    if (Date.now() > end) throw new Error(`no ${what} within ${timeout} ms: ${JSON.stringify(now)}`);
    await page.waitForTimeout(30);
  }
}

// Opens `address` and waits for the game's first drawn frame; resolves to the ms it took.
async function open(page, address, timeout = 60000) {
  const start = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById('loading').style.display === 'none' ||
                                   document.getElementById('loading').className === 'failed', null, { timeout });
  const failed = await page.evaluate(() => document.getElementById('loading').className === 'failed' &&
                                            document.getElementById('message').textContent);
  if (failed) throw new Error('the page says: ' + failed);
  return Date.now() - start;
}

// How many distinct colours a screenshot holds (sampled on a grid): a blank frame has one or two.
async function colours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let y = 0; y < image.height; y += 7)
      for (let x = 0; x < image.width; x += 7) {
        const i = 4 * (y * image.width + x);
        seen.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
      }
    return seen.size;
  }, png.toString('base64'));
}

module.exports = { root, serve, launch, phone, state, until, open, colours };
