// The browser build played in Debian's headless Chromium with real key
// events, one test a run:
//   node browser_tests.js screens|idle|topten|keys|errors
// Environment: ROTAWORD_WEB_DIR (the built page), ROTAWORD_EXE (the native
// program, for the headless reference runs), ROTAWORD_TEST_TMP (scratch).
// Exit status 77 (skipped) when Chromium or puppeteer-core is missing.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const SKIP = 77;
function skip(why) {
  console.log('SKIPPED: ' + why);
  process.exit(SKIP);
}
let session;
try {
  session = require('./session.js');
} catch (e) {
  skip('puppeteer-core is not installed (scripts/install-deps.sh runs npm ci in tests/frontends/browser)');
}
if (!fs.existsSync(process.env.ROTAWORD_CHROMIUM || '/usr/bin/chromium')) {
  skip('Chromium is not installed (scripts/install-deps.sh installs the Debian package chromium)');
}

const WEB = process.env.ROTAWORD_WEB_DIR;
const EXE = process.env.ROTAWORD_EXE;
const TMP = process.env.ROTAWORD_TEST_TMP || fs.mkdtempSync('/tmp/rotaword-browser-');
const {
  sleep, openGame, waitForText, settle, typeText, waitForScreen, timersOver, startOnePlayer,
} = require('./page_driver.js');

function freshDir(name) {
  const dir = path.join(TMP, name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

// Runs the headless program on `script` in `dir`; the shots land there.
// The sound events go to audio.log.
function headless(dir, script) {
  fs.writeFileSync(path.join(dir, 'keys.script'), script);
  execFileSync(EXE, ['--headless', '--script', 'keys.script', '--audio-log', 'audio.log'],
    { cwd: dir, stdio: 'inherit' });
}

// The opening questions, a spin and a called letter, typed into the page,
// show what the headless run of the same keys and draws shows.
async function screens(browser, url) {
  const ref = freshDir('screens');
  fs.copyFileSync(path.join(WEB, 'ROTAWORD.DAT'), path.join(ref, 'ROTAWORD.DAT'));
  headless(ref, [
    'random 0', 'until "Do you want instructions"', 'shot ref-1.png',
    'key N N 1', 'until "what is your name"', 'shot ref-2.png',
    'type ANN', 'key Enter', 'until "Used Letters:" within 30', 'wait 1', 'shot ref-3.png',
    'random 0.99', 'key F1', 'until "What letter please ?"', 'shot ref-4.png',
    'key T', 'wait 4', 'shot ref-5.png', '',
  ].join('\n'));

  const page = await openGame(browser, url, { dictated: [0] });
  // Text screens: the capture matches in the cursor's off phase.
  await waitForScreen(page, path.join(ref, 'ref-1.png'), 10, 'fail-1.png');
  for (const k of ['KeyN', 'KeyN', 'Digit1']) await page.keyboard.press(k);
  await waitForScreen(page, path.join(ref, 'ref-2.png'), 10, 'fail-2.png');
  await typeText(page, 'ANN');
  await page.keyboard.press('Enter');
  await waitForScreen(page, path.join(ref, 'ref-3.png'), 40, 'fail-3.png');
  await page.evaluate(() => RW.dictated.push(0.99));
  await page.keyboard.press('F1');
  // The letter prompt counts down from 15: its first second is compared.
  await waitForScreen(page, path.join(ref, 'ref-4.png'), 10, 'fail-4.png');
  await page.keyboard.press('KeyT');
  await waitForScreen(page, path.join(ref, 'ref-5.png'), 15, 'fail-5.png');
  // Every tone and click after the first key (which starts the page's
  // sound) reached Web Audio: the opening spin, the wheel, the tunes.
  const log = fs.readFileSync(path.join(ref, 'audio.log'), 'utf8').split('\n').map((l) => l.split(' '));
  const want = {
    tones: log.filter((f) => f[1] === 'tone' && f[2] !== '0').length,
    clicks: log.filter((f) => f[1] === 'click').length,
  };
  assert.ok(want.clicks > 0 && want.tones > 0, 'the headless run sounded nothing');
  assert.deepStrictEqual(await page.evaluate(() => RW.audio.played), want);
  await page.close();
}


// While the game waits for a key, the page sleeps: no timer of its own when
// only a key can end the wait, one to each next blink of the cursor or
// second of the countdown otherwise; a key wakes the program at once.
async function idle(browser, url) {
  const page = await openGame(browser, url, { wantText: true, dictated: [0] });
  await waitForText(page, 'Do you want instructions');
  await sleep(500);
  // The cursor blinks every 16/60 s: one timer a blink, none shorter.
  let seen = await timersOver(page, 2000);
  const blinks = seen.timers.filter(([name, delay]) => name === 'setTimeout' && delay <= 267);
  assert.ok(seen.timers.length >= 5 && seen.timers.length <= 10 && blinks.length === seen.timers.length,
    'at the first question, timers in 2 s: ' + JSON.stringify(seen));
  assert.ok(seen.frames >= 5 && seen.frames <= 9, 'the cursor blinked ' + seen.frames + ' times in 2 s');

  await startOnePlayer(page, 'ANN', 40);
  // The function-key wait: nothing but a key can end it.
  seen = await timersOver(page, 2000);
  assert.deepStrictEqual(seen, { timers: [], frames: 0, waits: 0 },
    'waiting for a function key, the page started something of its own');

  await page.evaluate(() => RW.dictated.push(0.99));
  await page.keyboard.press('F1');
  await waitForText(page, 'What letter please ?');
  await settle(page, 100);
  // The letter prompt: one timer a second of the countdown, to the second.
  seen = await timersOver(page, 3000);
  const delays = seen.timers.map(([name, delay]) => (name === 'setTimeout' ? delay : -1));
  assert.ok(delays.length >= 2 && delays.length <= 4 && delays.every((d) => d > 0 && d <= 1000),
    'at the letter prompt, timers in 3 s: ' + JSON.stringify(seen));
  assert.ok(seen.frames >= 2 && seen.frames <= 4, 'the countdown showed ' + seen.frames + ' frames in 3 s');
  // A key ends the wait: the prompt goes.
  await page.keyboard.press('KeyT');
  await page.waitForFunction(() => !RW.text.includes('What letter please ?'), { timeout: 5000 });
  await page.close();
}

// 60-byte puzzle records: category in 20 bytes, phrase in 40, blank-padded.
function puzzleFile(entries) {
  return Buffer.concat(entries.map(([c, p]) => Buffer.from(c.padEnd(20) + p.padEnd(40), 'latin1')));
}

// Puzzles loaded into the page come back out with "Download puzzles"; a
// game won and ended puts its player in the top ten; the table survives a
// reload of the page (the files live in the browser's storage).
async function topten(browser, url) {
  const dir = freshDir('topten');
  const dat = path.join(dir, 'ONE.DAT');
  fs.writeFileSync(dat, puzzleFile([['PHRASE', 'GOOD MORNING']]));

  let page = await openGame(browser, url, { wantText: true, dictated: [0] });
  // "Load puzzles": the file is checked, stored, and the game starts again.
  const input = await page.$('#load');
  const reloaded = page.waitForNavigation({ timeout: 30000 });
  await input.uploadFile(dat);
  await reloaded;
  await page.waitForFunction(() => window.RW && RW.frames > 0, { timeout: 30000 });
  await waitForText(page, 'Do you want instructions');
  // "Download puzzles" gives back the very file.
  const downloads = freshDir('topten-downloads');
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#download');
  const saved = path.join(downloads, 'ROTAWORD.DAT');
  for (let i = 0; i < 100 && !fs.existsSync(saved); i++) await sleep(50);
  await sleep(100);
  assert.ok(fs.readFileSync(saved).equals(fs.readFileSync(dat)), 'the downloaded puzzles differ from the loaded ones');
  await startOnePlayer(page, 'ANN');
  assert.ok((await page.evaluate(() => RW.text)).includes('PHRASE'), 'the loaded puzzle is dealt');
  // $500 wedge, two Gs: $1000, then solved and banked.
  await page.evaluate(() => RW.dictated.push(0.99));
  await page.keyboard.press('F1');
  await waitForText(page, 'What letter please ?');
  await page.keyboard.press('KeyG');
  await waitForText(page, '$1000');
  await page.keyboard.press('F3');
  await sleep(300);
  await typeText(page, 'GOOD MORNING');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Strike any key to continue...');
  await page.keyboard.press('Space');
  await waitForText(page, 'Round  2');
  await waitForText(page, '▒ ▒ ▒ ▒   ▒'); // the new board
  await settle(page);
  await page.keyboard.press('F6');
  await waitForText(page, 'ANN Wins!!!');
  await page.keyboard.press('Space');
  await waitForText(page, 'ANN');
  await waitForText(page, 'Play again');
  await page.keyboard.press('KeyN');
  await page.waitForFunction(() => RW.status !== null, { timeout: 20000 });
  assert.strictEqual(await page.evaluate(() => RW.status), 0);
  await page.waitForFunction(() => RW.files.settled() && RW.files.syncs > 0, { timeout: 10000 });

  // A reload reads the folder back from IndexedDB.
  await page.reload();
  await page.waitForFunction(() => window.RW && RW.frames > 0, { timeout: 30000 });
  const champ = await page.evaluate(() => Array.from(FS.readFile('/rotaword/CHAMP.DAT')));
  const text = Buffer.from(champ).toString('latin1');
  assert.ok(text.startsWith('ANN'), 'CHAMP.DAT starts with ANN after the reload: ' + JSON.stringify(text.slice(0, 60)));
  // And the game shows it: a new game ended at once ends on the table.
  await waitForText(page, 'Do you want instructions');
  await startOnePlayer(page, 'BOB');
  await page.keyboard.press('F6');
  await waitForText(page, 'BOB Wins!!!');
  await page.keyboard.press('Space');
  await waitForText(page, 'Play again');
  const table = await page.evaluate(() => RW.text);
  assert.match(table, /ANN +1000/, 'the top ten lists ANN with 1000:\n' + table);
  await page.close();
}

// F5, Backspace and every other game key stay with the game: the browser
// neither reloads, nor goes back, nor scrolls.
async function keys(browser, url) {
  const page = await openGame(browser, url + '?first', { wantText: true });
  await page.goto(url + '?second');
  await page.waitForFunction(() => window.RW && RW.frames > 0, { timeout: 30000 });
  await page.evaluate(() => {
    window.stillHere = true;
    window.prevented = {};
    window.addEventListener('keydown', (e) => { window.prevented[e.code] = e.defaultPrevented; });
  });
  const gameKeys = ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F11', 'Backspace', 'ArrowUp', 'ArrowDown',
    'PageDown', 'Space', 'Tab', 'Enter', 'Numpad7', 'Slash', 'Quote', 'KeyN'];
  for (const k of gameKeys) await page.keyboard.press(k);
  await sleep(500);
  const state = await page.evaluate(() => ({ here: window.stillHere === true, href: location.href, prevented: window.prevented }));
  assert.ok(state.here, 'the page was reloaded or left');
  assert.ok(state.href.endsWith('?second'), 'the page went elsewhere: ' + state.href);
  for (const k of gameKeys) assert.strictEqual(state.prevented[k], true, k + ' reached the browser');
  // The keys reached the game: N answered its first question.
  await waitForText(page, 'edit the puzzles');
  // F12 is left to the browser (its tools).
  await page.keyboard.press('F12');
  assert.strictEqual(await page.evaluate(() => window.prevented.F12), false);
  await page.close();
}

// A browser without WebAssembly gets a plain message; one without storage
// plays, without keeping the files, and says so; a broken puzzle file is
// refused.
async function errors(browser, url) {
  let page = await browser.newPage();
  await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('WebAssembly'),
    { timeout: 10000 });
  assert.strictEqual(await page.evaluate(() => typeof window.RW), 'undefined', 'the game was loaded');
  await page.close();

  page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
    window.rotawordTest = { wantText: true };
  });
  await page.goto(url);
  await page.waitForFunction(() => window.RW && RW.frames > 0, { timeout: 30000 });
  await waitForText(page, 'Do you want instructions');
  const message = await page.evaluate(() => document.getElementById('message').textContent);
  assert.match(message, /does not let the page keep files/);
  assert.strictEqual(await page.evaluate(() => RW.files.persistent), false);

  // A file that is no whole number of records is refused, and the game goes on.
  const bad = path.join(freshDir('errors'), 'BAD.DAT');
  fs.writeFileSync(bad, Buffer.alloc(59, 0x41));
  await (await page.$('#load')).uploadFile(bad);
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('not a puzzle file'),
    { timeout: 10000 });
  const before = await page.evaluate(() => Array.from(FS.readFile('/rotaword/ROTAWORD.DAT').slice(0, 60)));
  assert.notDeepStrictEqual(before, Array.from(fs.readFileSync(bad).slice(0, 60)));
  await page.keyboard.press('KeyN');
  await waitForText(page, 'edit the puzzles');
  await page.close();
}

const TESTS = { screens, idle, topten, keys, errors };

(async () => {
  const name = process.argv[2];
  if (!TESTS[name]) {
    console.error('usage: node browser_tests.js ' + Object.keys(TESTS).join('|'));
    process.exit(2);
  }
  assert.ok(WEB && fs.existsSync(path.join(WEB, 'index.html')), 'ROTAWORD_WEB_DIR has no built page');
  const site = await session.serve(path.resolve(WEB));
  const browser = await session.launch(freshDir(name + '-profile'));
  let failed = false;
  try {
    await TESTS[name](browser, site.url);
    console.log(name + ': passed');
  } catch (e) {
    failed = true;
    console.error(name + ': FAILED: ' + (e.stack || e));
  } finally {
    await browser.close();
    await site.close();
  }
  process.exit(failed ? 1 : 0);
})();
