// Measures the browser build in headless Chromium: the size of the wasm,
// the time from navigation to the first frame, and the CPU the page uses
// while the game waits for a key (the page's main thread as Chromium counts
// it, and every Chromium process together from /proc), with the timers the
// page starts (setTimeout, requestAnimationFrame) a second.
//   node measure.js WEB_DIR [SECONDS]
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launch } = require('./session.js');

const web = path.resolve(process.argv[2] || 'build-web');
const seconds = Number(process.argv[3] || 10);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const TICK = 100; // clock ticks a second (USER_HZ on Linux)

// CPU seconds of a process and all its descendants.
function treeCpu(pid) {
  let total = 0;
  const children = {};
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      (children[f[1]] = children[f[1]] || []).push({ pid: d, cpu: (Number(f[11]) + Number(f[12])) / TICK });
    } catch (e) { /* the process has gone */ }
  }
  const walk = (p) => { for (const c of children[p] || []) { total += c.cpu; walk(c.pid); } };
  walk(String(pid));
  return total;
}

// Counts the page's timers from the start of the document.
function countTimers() {
  window.timersStarted = 0;
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
    const original = window[name];
    window[name] = function () {
      window.timersStarted++;
      return original.apply(this, arguments);
    };
  }
}

async function measure(browser, page, what) {
  const counts = () => page.evaluate(() => [RW.frames, window.timersStarted]);
  const m0 = await page.metrics();
  const c0 = treeCpu(browser.process().pid);
  const [f0, t0] = await counts();
  await sleep(seconds * 1000);
  const m1 = await page.metrics();
  const c1 = treeCpu(browser.process().pid);
  const [f1, t1] = await counts();
  const pct = (s) => (100 * s / seconds).toFixed(2).padStart(6);
  const rate = (n) => (n / seconds).toFixed(1).padStart(5);
  console.log(`${what.padEnd(34)} main thread ${pct(m1.TaskDuration - m0.TaskDuration)} %, ` +
    `all of Chromium ${pct(c1 - c0)} % of one core, ${rate(t1 - t0)} timers/s, ${rate(f1 - f0)} frames/s`);
}

(async () => {
  const wasm = fs.statSync(path.join(web, 'rotaword.wasm')).size;
  const js = fs.statSync(path.join(web, 'rotaword.js')).size;
  console.log(`${'rotaword.wasm'.padEnd(34)} ${(wasm / 1024).toFixed(0)} KiB (rotaword.js ${(js / 1024).toFixed(0)} KiB)`);
  const site = await serve(web);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    await page.evaluateOnNewDocument(countTimers);
    await page.goto(site.url);
    await page.waitForFunction(() => window.RW && RW.frames > 0, { timeout: 60000 });
    const first = await page.evaluate(() => RW.firstFrameAt);
    console.log(`${'navigation to first frame'.padEnd(34)} ${(first / 1000).toFixed(3)} s`);
    await sleep(2000);
    await measure(browser, page, 'first question (cursor blinks)');
    for (const k of ['KeyN', 'KeyN', 'Digit1', 'KeyA', 'KeyN', 'KeyN', 'Enter']) await page.keyboard.press(k);
    await sleep(12000); // set-up, opening spin, deal
    await measure(browser, page, 'game, waiting for a function key');
    // The letter prompt counts 15 seconds down; the spin takes two.
    // The spin stops on a money wedge, so that the letter prompt comes.
    await page.evaluate(() => RW.dictated.push(0.99));
    await page.keyboard.press('F1');
    await sleep(3000);
    await measure(browser, page, 'letter prompt, counting down');
    const latency = await page.evaluate(() => {
      const c = RW.audio.context;
      return c ? [c.baseLatency || 0, c.outputLatency || 0] : null;
    });
    if (latency) {
      console.log(`${'sound latency (base + output)'.padEnd(34)} ${(1000 * latency[0]).toFixed(1)} + ` +
        `${(1000 * latency[1]).toFixed(1)} ms`);
    }
    await page.reload();
    await page.waitForFunction(() => window.RW && RW.frames > 0, { timeout: 60000 });
    for (const k of ['KeyN', 'KeyY']) await page.keyboard.press(k);
    await sleep(2000);
    await measure(browser, page, 'editor main menu');
  } finally {
    await browser.close();
    await site.close();
  }
})();
