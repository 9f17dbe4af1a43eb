// Times the browser build in headless Chromium (software WebGL: for comparing builds, not absolute):
// navigation to the first drawn frame (median of 5), and frames per second while grinding by
// touch and while the bot's cut plays. Run after ./whetstone web: node tests/web/measure.js
'use strict';
const web = require('./page.js');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Frames per second over `seconds` of wall time while `keepGoing` holds.
async function rate(page, seconds, keepGoing = async () => true) {
  const first = await web.state(page);
  const start = Date.now();
  let last = first;
  while (Date.now() - start < seconds * 1000 && await keepGoing(last)) {
    await page.waitForTimeout(100);
    last = await web.state(page);
  }
  return (last.frames - first.frames) / ((Date.now() - start) / 1000);
}

(async () => {
  const { server, url } = await web.serve();
  const browser = await web.launch();
  try {
    const firstFrames = [];
    for (let i = 0; i < 5; ++i) {
      const context = await web.phone(browser);
      const page = await context.newPage();
      // The game stamps its first frame with the page's clock, which starts at navigation.
      await context.addInitScript(() =>
        window.addEventListener('whetstone-frame', (e) => { window.firstFrameAt = Number(e.detail); }, { once: true }));
      await page.goto(url);
      firstFrames.push(await (await page.waitForFunction(() => window.firstFrameAt, null, { timeout: 60000 })).jsonValue());
      await context.close();
    }
    console.log(`first frame after navigation: median ${median(firstFrames).toFixed(0)} ms of ${firstFrames.map((t) => t.toFixed(0)).join(', ')}`);

    const context = await web.phone(browser);
    const page = await context.newPage();
    await web.open(page, url);
    await page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._whetstone_state())).time > 1.5);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 560 }] });
    let i = 0;
    const grind = setInterval(() => {
      ++i;
      cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
        touchPoints: [{ x: 195 + 60 * Math.sin(i / 10), y: Math.max(560 - i * 3, 330) }] }).catch(() => {});
    }, 16);
    const grinding = await rate(page, 5);
    clearInterval(grind);
    console.log(`grinding by touch: ${grinding.toFixed(1)} frames per second`);
    await context.close();

    const botContext = await web.phone(browser);
    const bot = await botContext.newPage();
    await web.open(bot, url + '?autoplay=1&levels=1&seed=3');
    await bot.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._whetstone_state())).stage === 'Cut',
                              null, { timeout: 120000, polling: 50 });
    const cut = await rate(bot, 5, async (now) => now.stage === 'Cut');
    console.log(`the cut (the bot's swing): ${cut.toFixed(1)} frames per second`);
    await botContext.close();
  } finally {
    await browser.close();
    server.close();
  }
})();
