// The browser build played in Debian's Chromium, headless, on a phone-sized touch screen.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const zlib = require('node:zlib');
const web = require('./page.js');

const shots = path.resolve(__dirname, '../../build/web-tests');
fs.mkdirSync(shots, { recursive: true });

let served, browser;
test.before(async () => {
  served = await web.serve();
  browser = await web.launch();
});
test.after(async () => {
  await browser?.close();
  served?.server.close();
});

// A touch screen finger through the browser's own input pipeline.
async function finger(context, page) {
  const cdp = await context.newCDPSession(page);
  return (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
}

test('the page loads and draws a first frame that is not blank', async () => {
  const context = await web.phone(browser);
  const page = await context.newPage();
  await web.open(page, served.url);
  await page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._whetstone_state())).frames >= 30);
  const png = await page.screenshot({ path: path.join(shots, 'first-frame.png') });
  assert.ok(await web.colours(page, png) > 50, 'the first frame should show the scene, not one colour');
  const now = await web.state(page);
  assert.equal(now.stage, 'Grind');
  assert.deepEqual(now.screen, [780, 1387], 'a 390 x 844 phone at 2x keeps the portrait play area');
  await context.close();
});

test('a touch drag up onto the wheel grinds the first stage', async () => {
  const context = await web.phone(browser);
  const page = await context.newPage();
  await web.open(page, served.url);
  const touch = await finger(context, page);
  assert.deepEqual((await web.state(page)).bars, [0, 0, 0]);
  // The blade comes in first; a finger down during its entrance is not yet steering.
  await page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._whetstone_state())).time > 1.5);
  await touch('touchStart', 195, 560);
  let bars = [0];
  for (let i = 0; i < 400 && bars[0] < 0.3; ++i) {
    await touch('touchMove', 195 + 60 * Math.sin(i / 10), Math.max(560 - i * 3, 330));
    await page.waitForTimeout(16);
    if (i % 10 === 0) bars = (await web.state(page)).bars;
  }
  await page.screenshot({ path: path.join(shots, 'grinding.png') });
  await touch('touchEnd');
  assert.ok(bars[0] >= 0.3, `the first stage's bar should move, it stands at ${bars[0]}`);
  await context.close();
});

// The middle of a place the state gives as [left, top, width, height].
const middle = (place) => [place[0] + place[2] / 2, place[1] + place[3] / 2];

// The finger held down and moved a frame's worth at a time, as a hand would.
function hand(touch, page, at) {
  let [x, y] = at;
  return {
    down: () => touch('touchStart', x, y),
    up: () => touch('touchEnd'),
    // To (tx, ty) over `steps` frames; resolves to the game's state when there.
    glide: async (tx, ty, steps) => {
      const [fx, fy] = [x, y];
      for (let i = 1; i <= steps; ++i) {
        [x, y] = [fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps];
        await touch('touchMove', x, y);
        await page.waitForTimeout(16);
      }
      return web.state(page);
    },
    at: () => [x, y],
  };
}

test('level 1 plays by touch from the brick to the cut', async () => {
  const context = await web.phone(browser);
  const page = await context.newPage();
  await web.open(page, served.url);
  const touch = await finger(context, page);
  const cssPerPixel = 390 / (await web.state(page)).screen[0];
  const sweep = 100 / 540 * 390;  // the desktop's 100 px of a 540 px-wide play area

  for (const wheel of [0, 1]) {
    let now = await web.until(page, (s) => s.stage === 'Grind' && s.input && !s.release && s.bars[wheel] === 0,
                              `wheel ${wheel + 1} ready`);
    const held = hand(touch, page, middle(now.blade));
    await held.down();
    // Up until the wheel stops the blade.
    for (let still = 0, top = now.blade[1]; still < 4;) {
      const [x, y] = held.at();
      assert.ok(y > 10, `the blade never stopped on wheel ${wheel + 1}: ${JSON.stringify(now)}`);
      now = await held.glide(x, y - 8, 1);
      still = Math.abs(now.blade[1] - top) < 1 ? still + 1 : 0;
      top = now.blade[1];
    }
    const [x0, y0] = held.at();
    for (let pass = 0; !now.release; ++pass) {
      assert.ok(pass < 12, `wheel ${wheel + 1} is not done after ${pass} sweeps: ${JSON.stringify(now)}`);
      now = await held.glide(x0 + (pass % 2 ? -sweep : sweep), y0, 12);
    }
    await page.screenshot({ path: path.join(shots, `level-1-wheel-${wheel + 1}.png`) });
    assert.equal(now.bars[wheel], 1);
    await held.up();
  }

  // The stone rubbed down and up along the ground edge, the right side of the standing blade.
  let now = await web.until(page, (s) => s.stage === 'Sharpen' && s.input, 'the sharpener ready');
  const blade = now.blade;
  // Held by its middle, the stone's middle follows the finger.
  const stone = hand(touch, page, middle(now.sharpener));
  await stone.down();
  now = await stone.glide(blade[0] + blade[2] * 0.8, blade[1], 20);
  for (let pass = 0; !now.release; ++pass) {
    assert.ok(pass < 12, `the edge is not sharp after ${pass} strokes: ${JSON.stringify(now)}`);
    now = await stone.glide(blade[0] + blade[2] * (0.8 - 0.1 * (pass % 6)), blade[1] + (pass % 2 ? 0 : blade[3]), 30);
  }
  await page.screenshot({ path: path.join(shots, 'level-1-sharpened.png') });
  await stone.up();

  // A swipe across the item, corner to corner, a quarter of the screen either side of its middle.
  now = await web.until(page, (s) => s.stage === 'Cut' && s.input && s.item, 'the item to cut');
  const [cx, cy] = middle(now.item);
  const reach = 0.25 * now.screen[1] * cssPerPixel;
  const swipe = hand(touch, page, [cx - reach, cy - reach]);
  await swipe.down();
  await swipe.glide(cx + reach, cy + reach, 12);
  await swipe.up();
  now = await web.until(page, (s) => s.stage === 'Win', 'the swing to end', 15000);
  assert.ok(now.pieces > 0, `the swing should cut the item: ${JSON.stringify(now)}`);
  await page.screenshot({ path: path.join(shots, 'level-1-cut.png') });
  await context.close();
});

test('the bot plays two levels, posts its report, and a reload resumes the saved progress, offline too', async () => {
  const context = await web.phone(browser);
  const page = await context.newPage();
  await web.open(page, served.url + '?autoplay=1&levels=2&seed=3');
  await page.waitForFunction(() => window.whetstoneReport && window.whetstoneReport.levels &&
                                   window.whetstoneReport.levels.length >= 2, null, { timeout: 150000, polling: 500 });
  const report = await page.evaluate(() => window.whetstoneReport);
  assert.equal(report.levels.length, 2);
  const analytics = await page.evaluate(() => (localStorage.getItem('whetstone-analytics') || '').split('\n').filter(Boolean));
  assert.ok(analytics.length > 0 && analytics.length <= 1000, `${analytics.length} analytics lines kept`);
  assert.ok(analytics.some((line) => JSON.parse(line).type === 'progression'), 'the levels\' progression is logged');
  await page.screenshot({ path: path.join(shots, 'after-two-levels.png') });
  const played = (await web.state(page)).level;
  assert.ok(played > 1, `two levels played should move the progress on, the game is on level ${played}`);

  await web.open(page, served.url);
  assert.equal((await web.state(page)).level, played, 'a reload starts where the progress was saved');

  // The offline copy is in place once the service worker controls the page.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  await context.setOffline(true);
  await web.open(page, served.url);
  const offline = await web.state(page);
  assert.equal(offline.level, played);
  await page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._whetstone_state())).frames >= 30);
  await page.screenshot({ path: path.join(shots, 'offline.png') });
  await context.close();
});

test('a hidden page stops the game\'s time and its sound, and a shown one goes on from there', async () => {
  const context = await web.phone(browser);
  const page = await context.newPage();
  await web.open(page, served.url);
  await page.touchscreen.tap(20, 820);  // the touch that lets sound start
  const sound = () => page.evaluate(() => AL.currentCtx.audioCtx.state);
  const hide = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running');

  await hide(true);
  const away = await web.state(page);
  await page.waitForTimeout(1500);
  const later = await web.state(page);
  assert.equal(later.time, away.time, 'game time stands still while hidden');
  assert.equal(await sound(), 'suspended');

  await hide(false);
  await page.waitForFunction((t) => JSON.parse(Module.UTF8ToString(Module._whetstone_state())).time > t, away.time);
  const back = await web.state(page);
  assert.ok(back.time - away.time < 0.5, `the time away is not played: ${back.time - away.time} s passed`);
  await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running');
  await context.close();
});

test('the page says why when the game cannot start, in place of a blank page', async () => {
  const cases = [
    { why: 'no WebGL 2', expect: /WebGL 2/,
      prepare: (context) => context.addInitScript(() => {
        const real = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return type === 'webgl2' ? null : real.call(this, type, ...rest);
        };
      }) },
    { why: 'the wasm does not arrive', expect: /whetstone\.wasm/,
      prepare: (context) => context.route('**/whetstone.wasm', (route) => route.fulfill({ status: 404, body: '' })) },
    // The address's query is the command line: what it refuses, the page says in its words.
    { why: 'no level to play', query: '?levels=0', expect: /cannot start: --levels needs a whole number from 1 up, got '0'\.$/ },
    { why: 'an ad network setting that is not one', query: '?autoplay=1&ads=bogus', expect: /--ads: 'bogus' is not KEY=VALUE/ },
  ];
  for (const { why, expect, prepare, query = '' } of cases) {
    const context = await web.phone(browser);
    if (prepare) await prepare(context);
    const page = await context.newPage();
    await assert.rejects(web.open(page, served.url + query, 20000), expect, why);
    assert.ok(await page.isVisible('#message'), `${why}: the message shows`);
    await context.close();
  }
});

test('the page can be installed: its manifest names the game, portrait, with icons that are PNGs of their sizes', async () => {
  const context = await web.phone(browser);
  const page = await context.newPage();
  await page.goto(served.url);
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const response = await fetch(link.href);
    const manifest = await response.json();
    const icons = [];
    for (const icon of manifest.icons) {
      const file = await fetch(new URL(icon.src, link.href));
      const image = await createImageBitmap(await file.blob());  // rejects what is not an image
      icons.push({ sizes: icon.sizes, type: icon.type, served: file.headers.get('Content-Type'),
                   drawn: `${image.width}x${image.height}` });
    }
    return { manifest, icons, type: response.headers.get('Content-Type'),
             theme: document.querySelector('meta[name=theme-color]').content };
  });
  assert.equal(found.type, 'application/manifest+json');
  assert.equal(found.manifest.name, 'Whetstone');
  assert.equal(found.manifest.orientation, 'portrait');
  assert.match(found.manifest.theme_color, /^#[0-9a-f]{6}$/i);
  assert.equal(found.manifest.theme_color, found.theme, 'the page and the installed app share their colour');
  assert.deepEqual(found.icons.map((i) => i.sizes).sort(), ['192x192', '512x512']);
  for (const icon of found.icons) {
    assert.equal(icon.drawn, icon.sizes, `the ${icon.sizes} icon is drawn at its size`);
    assert.equal(icon.type, 'image/png');
    assert.equal(icon.served, 'image/png');
  }
  await context.close();
});

test('the offline copy holds every file of the build, as built', async () => {
  const context = await web.phone(browser);
  const page = await context.newPage();
  await web.open(page, served.url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const files = {};
    for (const name of names) {
      const cache = await caches.open(name);
      for (const request of await cache.keys())
        files[name + ' ' + new URL(request.url).pathname] = (await (await cache.match(request)).arrayBuffer()).byteLength;
    }
    return { names, files };
  });
  assert.equal(cached.names.length, 1, `one copy: ${cached.names}`);
  const [name] = cached.names;
  assert.match(name, /^whetstone-[0-9a-f]{16}$/, 'the copy is named by the build\'s hash');
  // The worker's own script is the browser's to keep; the page is cached under its address too.
  const expected = { [`${name} /`]: fs.statSync(path.join(web.root, 'index.html')).size };
  for (const file of fs.readdirSync(web.root).filter((f) => f !== 'sw.js'))
    expected[`${name} /${file}`] = fs.statSync(path.join(web.root, file)).size;
  assert.deepEqual(cached.files, expected);
  await context.close();
});

test('the download stays within its budget, compressed as gzip -9', () => {
  const budget = 1.5 * 1024 * 1024;
  let total = 0;
  for (const file of ['index.html', 'whetstone.js', 'whetstone.wasm', 'whetstone.data'])
    total += zlib.gzipSync(fs.readFileSync(path.join(web.root, file)), { level: 9 }).length;
  assert.ok(total <= budget, `${total} bytes over the budget of ${budget}`);
});
