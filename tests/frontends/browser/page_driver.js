// Driving a page of the game as a player and watching it as a test: open it,
// wait for a text or a screen, type, and count the timers the page starts.
'use strict';
const fs = require('fs');
const path = require('path');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of the game on a fresh profile; `preset` becomes window.rotawordTest.
async function openGame(browser, url, preset) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.setViewport({ width: 1024, height: 768 });
  await page.evaluateOnNewDocument((p) => { window.rotawordTest = p; }, preset || {});
  await page.goto(url);
  await page.waitForFunction(() => window.RW && RW.frames > 0, { timeout: 30000 });
  return page;
}

async function waitForText(page, text, seconds = 30) {
  try {
    await page.waitForFunction((t) => RW.text.includes(t), { timeout: seconds * 1000, polling: 20 }, text);
  } catch (e) {
    const shown = await page.evaluate(() => RW.text);
    throw new Error(`"${text}" did not appear in ${seconds} s; the screen:\n${shown}`);
  }
}

// Waits until the program polls the keyboard and the screen has not changed
// for `ms` (keys pressed while a round is laid out or a tune plays are
// dropped, as on the PC).
async function settle(page, ms = 1500) {
  let frames = -1, since = Date.now();
  for (;;) {
    const [now, polling] = await page.evaluate(() => [RW.frames, RW.polling]);
    if (now !== frames || !polling) { frames = now; since = Date.now(); }
    if (Date.now() - since >= ms) return;
    await sleep(50);
  }
}

async function typeText(page, text) {
  for (const ch of text) {
    if (ch === ' ') await page.keyboard.press('Space');
    else await page.keyboard.press(/[A-Z]/.test(ch) ? 'Key' + ch : ch);
  }
}

// Waits until the canvas equals the PNG at `pngPath` pixel for pixel.
// Chromium decodes the PNG (it carries no colour profile: no conversion);
// the page compares after every frame it draws.
async function waitForScreen(page, pngPath, seconds, failName) {
  const data = 'data:image/png;base64,' + fs.readFileSync(pngPath).toString('base64');
  await page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const ref = document.createElement('canvas');
    ref.width = img.width;
    ref.height = img.height;
    const rc = ref.getContext('2d');
    rc.drawImage(img, 0, 0);
    const want = rc.getImageData(0, 0, img.width, img.height).data;
    const screen = document.getElementById('screen');
    window.screenDifference = () => {
      if (screen.width !== img.width || screen.height !== img.height) return -1;
      const got = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
      let differ = 0;
      for (let i = 0; i < got.length; i += 4) {
        if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) differ++;
      }
      return differ;
    };
    window.screenMatched = false;
    window.lastFrameCompared = -1;
  }, data);
  try {
    await page.waitForFunction(() => {
      if (RW.frames !== window.lastFrameCompared) {
        window.lastFrameCompared = RW.frames;
        window.screenMatched = window.screenDifference() === 0;
      }
      return window.screenMatched;
    }, { timeout: seconds * 1000, polling: 10 });
  } catch (e) {
    const differ = await page.evaluate(() => window.screenDifference());
    const fail = path.join(path.dirname(pngPath), failName);
    await (await page.$('#screen')).screenshot({ path: fail });
    throw new Error(`the canvas never equalled ${pngPath} (${differ} pixels differ at the end; see ${fail})`);
  }
}

// Counts what the page starts over `ms` while the test only sleeps: the
// timers (setTimeout, setInterval, requestAnimationFrame, with their delays)
// and the program's waits.
async function timersOver(page, ms) {
  await page.evaluate(() => {
    window.timers = [];
    if (window.timersWrapped) return;
    window.timersWrapped = true;
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
      const original = window[name];
      window[name] = function (f, delay) {
        window.timers.push([name, delay]);
        return original.apply(this, arguments);
      };
    }
  });
  const [frames0, waits0] = await page.evaluate(() => [RW.frames, RW.waits]);
  await sleep(ms);
  const [timers, frames1, waits1] = await page.evaluate(() => [window.timers, RW.frames, RW.waits]);
  return { timers, frames: frames1 - frames0, waits: waits1 - waits0 };
}

// From the first question to the first round of a one-player game by
// `name`: dealt, and the program polling the keyboard.
async function startOnePlayer(page, name, seconds = 30) {
  for (const k of ['KeyN', 'KeyN', 'Digit1']) await page.keyboard.press(k);
  await waitForText(page, 'what is your name');
  await typeText(page, name);
  await page.keyboard.press('Enter');
  await waitForText(page, 'Used Letters:', seconds);
  await settle(page);
}

module.exports = {
  sleep, openGame, waitForText, settle, typeText, waitForScreen, timersOver, startOnePlayer,
};
