// The web build in Debian's chromium, headless: the page, the game in it, its saves, its bad
// inputs, its shapes, and the scenario harness against the desktop program.
//   VELQUORA_WEB=build/web VELQUORA_DESKTOP=build/test-release/velquora node --test tests/web/web_test.mjs
// VELQUORA_WEB_SHOTS=DIR keeps the screenshots the tests take.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from './server.js';
import { launch, open, firstFrame } from './browser.js';
import { regions, difference, viewBox, toPage } from './pictures.js';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');
const webDir = path.resolve(process.env.VELQUORA_WEB || path.join(root, 'build/web'));
const desktop = process.env.VELQUORA_DESKTOP ? path.resolve(process.env.VELQUORA_DESKTOP) : null;
const shots = process.env.VELQUORA_WEB_SHOTS || null;
if (shots) fs.mkdirSync(shots, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A text of the game's text table in one of its languages: the page's own words come from there.
function tableText(language, id) {
  const file = fs.readFileSync(path.join(root, 'src/text/lang', language + '.inc'), 'utf8');
  const line = file.split('\n').find((l) => new RegExp('^' + id + ' +:').test(l));
  assert.ok(line, `text ${id} is in ${language}.inc`);
  return line.slice(line.indexOf(':') + 1);
}

let server;
let base;
let browser;
// Set by a test to fail or damage what the server sends.
let alter = null;

before(async () => {
  server = await serve(webDir, 0, (p, body) => (alter ? alter(p, body) : null), { '/tests/': here + '/' });
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

async function shot(page, name) {
  const png = await page.screenshot();
  if (shots) fs.writeFileSync(path.join(shots, name + '.png'), png);
  return png;
}

// Each test its own profile: its own IndexedDB, so every test starts as a first start.
async function fresh(options = {}, query = '') {
  const context = await browser.createBrowserContext();
  const page = await open(context, base + query, options);
  page.context_ = context;
  return page;
}

const saveFile = '/libsdl/Velquora/Velquora/save_data.ini';
const readSave = (page) =>
  page.evaluate((f) => { try { return Module.FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return null; } }, saveFile);

async function tapView(page, vx, vy, { touch = false } = {}) {
  const { w, h } = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  const p = toPage(viewBox(w, h), vx, vy);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y, { delay: 40 });
}

// Plays the intro by taps as a new player would, until the first start's gift is in the save:
// a tap finishes a page's typing or turns the page, and on the page of the first cars it lands
// on the second car's button (at 65% of the view's width).
async function playIntro(page, opts = {}) {
  const { w, h } = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  for (let i = 0; i < 60; i++) {
    await sleep(400);
    const save = await readSave(page);
    if (save && /tokens = /.test(save)) {
      // The last page: its typing, then the way to the main menu.
      for (let k = 0; k < 3; k++) {
        await sleep(600);
        await tapView(page, 640, 650, opts);
      }
      return save;
    }
    await tapView(page, viewBox(w, h).viewW * 0.65, 200, opts);
  }
  return readSave(page);
}

// A player who has been here before: the first start's save is in this profile's IndexedDB.
let returning = null;

// Opens the page in the returning player's profile and waits past the maker's logo.
async function again(options) {
  const page = await open(returning, base, options);
  await firstFrame(page);
  await sleep(7000);
  return page;
}

test('the page loads and draws the game with no console error, its bar moving while the game starts', async () => {
  // The bar's widths the page showed while it said it was starting, each seen once the page
  // had its thread back: the start must give it back between pieces.
  const page = await fresh({ width: 1280, height: 720, before: (p) => p.evaluateOnNewDocument((starting) => {
    window.startWidths = [];
    document.addEventListener('DOMContentLoaded', () => {
      const fill = document.getElementById('fill');
      const message = document.getElementById('message');
      new MutationObserver(() => {
        if (message.textContent.startsWith(starting)) window.startWidths.push(fill.style.width);
      }).observe(fill, { attributes: true });
    });
  }, tableText('english', 841)) });
  await firstFrame(page);
  const widths = [...new Set(await page.evaluate(() => window.startWidths))].filter((w) => w !== '0%' && w !== '100%');
  assert.ok(widths.length >= 3, 'the bar moved while the game started: ' + JSON.stringify(widths));
  await sleep(1500);
  const [whole] = await regions(page, await shot(page, 'first_frames_1280x720'), [[0, 0, 1280, 720]]);
  assert.ok(whole.colours > 50, 'the canvas shows a picture: ' + JSON.stringify(whole));
  assert.equal(await page.$eval('#loading', (e) => getComputedStyle(e).display), 'none');
  assert.deepEqual(page.log.errors, []);
  await page.context_.close();
});

test('a first start plays through the logo, the intro and the first car to the main menu, and the save survives a reload', async () => {
  const page = await fresh({ width: 1280, height: 720 });
  await firstFrame(page);
  await sleep(6000);  // the maker's logo
  await shot(page, 'intro');
  const save = await playIntro(page);
  assert.match(save || '', /car0 = \S+/, 'the first car is saved: ' + save);
  // The copy into IndexedDB has returned once the count moved past the commit.
  await page.waitForFunction(() => Module.velquoraSaveSyncs > 0, { timeout: 5000 });
  await sleep(1500);
  const menu = await shot(page, 'main_menu_1280x720');
  await page.reload();
  await firstFrame(page);
  // The game counts the start at once; the first car and the gift are as they were.
  const back = (await readSave(page)) || '';
  for (const key of ['tokens', 'car0', 'active_car']) {
    const line = save.split('\n').find((l) => l.startsWith(key + ' = '));
    assert.ok(line && back.includes(line + '\n'), `the save came back from IndexedDB with ${key}: ${back}`);
  }
  await sleep(7000);  // the logo again, then the main menu: no intro this time
  const later = await shot(page, 'main_menu_after_reload');
  assert.ok((await difference(page, menu, later)) < 0.2, 'the main menu shows again after the reload, not the intro');
  assert.deepEqual(page.log.errors, []);
  await page.close();
  returning = page.context_;
});

// A run on a phone held sideways, just after the car drove in (its single health point rarely
// lasts long without a driver, so each check starts its own run).
async function startRun() {
  assert.ok(returning, 'needs the first start');
  const page = await again({ width: 844, height: 390, touch: true });
  const box = viewBox(844, 390);
  await tapView(page, box.viewW * 0.725, 195, { touch: true });  // PLAY
  // The menu slides away and the car drives in for 2 s: counted in game frames, as a slow
  // browser runs them at its own pace.
  await frames(page, 300);
  return { page, box };
}

async function frames(page, n) {
  const from = await page.evaluate(() => Module.velquoraFrames);
  await page.waitForFunction((to) => Module.velquoraFrames >= to, { timeout: 60000, polling: 50 }, from + n);
}

async function isStill(page, name) {
  const a = await shot(page, name);
  await sleep(600);
  return difference(page, a, await shot(page, name + '_later'));
}

test('a run steered by touch', async () => {
  const { page, box } = await startRun();
  const steer = async (vy) => {
    const from = toPage(box, 500, 360);
    const to = toPage(box, 500, vy);
    await page.touchscreen.touchStart(from.x, from.y);
    for (let k = 1; k <= 8; k++) await page.touchscreen.touchMove(from.x, from.y + ((to.y - from.y) * k) / 8);
    await sleep(600);
    await page.touchscreen.touchEnd();
    await sleep(200);
  };
  // The car's part of the road, at the left: the band of the top lane and the band of the lane
  // it drove in on. Where the car is the colours are many; the road alone is a few greys.
  const topLane = [box.x, box.y + 150 * box.scale, 400 * box.scale, 130 * box.scale];
  const startLane = [box.x, box.y + 300 * box.scale, 400 * box.scale, 120 * box.scale];
  const before = await regions(page, await shot(page, 'run_before_touch_844x390'), [topLane, startLane]);
  // One move only: with a single health point the car's next meeting with the traffic ends it.
  await steer(210);
  const after = await regions(page, await shot(page, 'run_touch_up_844x390'), [topLane, startLane]);
  assert.ok(after[0].colours > before[0].colours * 1.5 && after[1].colours < before[1].colours,
    'the car follows the finger to the top lane: ' + JSON.stringify({ before, after }));
  // The page's full-screen button keeps clear of the pause button and the speed panel, which sit
  // in the run's bottom corners.
  const button = await page.$eval('#fullscreen', (b) => {
    const r = b.getBoundingClientRect();
    return { shown: getComputedStyle(b).display !== 'none', left: r.left, right: r.right };
  });
  assert.ok(button.shown, 'the full-screen button is offered');
  assert.ok(button.left > toPage(box, 120, 0).x && button.right < toPage(box, box.viewW - 260, 0).x,
    'the full-screen button lies between the run\'s bottom corners: ' + JSON.stringify(button));
  assert.deepEqual(page.log.errors, []);
  await page.close();
});

test('the back gesture pauses a run and the page stays', async () => {
  const { page } = await startRun();
  assert.ok((await isStill(page, 'running')) > 0.01, 'the run moves');
  await page.goBack();
  await sleep(1500);
  const still = await isStill(page, 'paused_by_back');
  assert.ok(still < 0.01, `the run is paused after the back gesture (${still} of the picture moved)`);
  assert.ok(page.url().startsWith(base), 'the page stays');
  // Back again closes the pause menu and the run goes on.
  await page.goBack();
  await sleep(1500);
  assert.ok((await isStill(page, 'running_again')) > 0.01, 'the run goes on');
  assert.deepEqual(page.log.errors, []);
  await page.close();
});

test('leaving the tab pauses a run', async () => {
  const { page } = await startRun();
  // The browser says the page is hidden, then shown again.
  await page.evaluate(() => {
    const set = (hidden) => {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    };
    set(true);
    setTimeout(() => set(false), 300);
  });
  await sleep(1800);
  const still = await isStill(page, 'paused_by_hiding');
  assert.ok(still < 0.01, `the run is paused after the tab was hidden (${still} of the picture moved)`);
  assert.deepEqual(page.log.errors, []);
  await page.close();
});

test('phone landscape, tablet and phone portrait draw by the view rule', async () => {
  assert.ok(returning, 'needs the first start');
  for (const [w, h, touch] of [[844, 390, true], [1024, 768, false], [390, 844, true]]) {
    const page = await again({ width: w, height: h, touch });
    const png = await shot(page, `main_menu_${w}x${h}`);
    const box = viewBox(w, h);
    const inside = [box.x + 2, box.y + 2, box.w - 4, box.h - 4];
    // The bars are black but for what the page lays over them: the hint to turn the phone at the
    // top and the full-screen button at the bottom.
    const [hintBottom, buttonTop] = await page.evaluate(() => {
      const shown = (e) => getComputedStyle(e).display !== 'none';
      const hint = document.getElementById('turn');
      const button = document.getElementById('fullscreen');
      return [shown(hint) ? hint.getBoundingClientRect().bottom : 0,
        shown(button) ? button.getBoundingClientRect().top : innerHeight];
    });
    const bars = [];
    if (box.y >= 4) {
      if (box.y - 2 - hintBottom >= 4) bars.push([0, hintBottom, w, box.y - 2 - hintBottom]);
      const below = box.y + box.h + 2;
      if (Math.min(h, buttonTop - 2) - below >= 4) bars.push([0, below, w, Math.min(h, buttonTop - 2) - below]);
    }
    if (box.x >= 4) bars.push([0, 0, box.x - 2, h], [box.x + box.w + 2, 0, w - box.x - box.w - 2, h]);
    const measured = await regions(page, png, [inside, ...bars]);
    assert.ok(measured[0].colours > 50, `${w}x${h}: the view is drawn`);
    for (const bar of measured.slice(1)) assert.ok(bar.lit < 0.02, `${w}x${h}: the letterbox bars are black`);
    // The menu's buttons, at the right of the view, lie inside the drawn picture.
    const buttons = [box.x + box.w * 0.6, box.y + box.h * 0.2, box.w * 0.3, box.h * 0.6];
    assert.ok((await regions(page, png, [buttons]))[0].colours > 50, `${w}x${h}: the buttons are on screen`);
    const turn = await page.$eval('#turn', (e) => getComputedStyle(e).display);
    assert.equal(turn, h > w ? 'block' : 'none', `${w}x${h}: the hint to turn the phone`);
    // The canvas fills the window.
    const canvas = await page.$eval('#canvas', (c) => [c.clientWidth, c.clientHeight]);
    assert.deepEqual(canvas, [w, h]);
    assert.deepEqual(page.log.errors, []);
    await page.close();
  }
});

test('refused storage: a clear message, and the game plays on', async () => {
  const page = await fresh({ width: 1280, height: 720, before: (p) => p.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused by the test', 'SecurityError'); } });
  }) });
  await firstFrame(page);
  const notice = await page.$eval('#notice', (e) => [getComputedStyle(e).display, e.textContent]);
  assert.equal(notice[0], 'block');
  assert.ok(notice[1].includes(tableText('english', 846)), notice[1]);
  await sleep(1000);
  const [whole] = await regions(page, await shot(page, 'storage_refused'), [[0, 0, 1280, 720]]);
  assert.ok(whole.colours > 50, 'the game draws');
  await page.context_.close();
});

test('a failed or damaged data download shows a message with a retry that works', async () => {
  for (const [name, damage, language] of [
    ['missing', () => ({ status: 404 }), 'italian'],
    ['damaged', (body) => { const b = Buffer.from(body); b[b.length >> 1] ^= 0xff; return { body: b }; }, 'english'],
    ['cut short', (body) => ({ body: body.subarray(0, body.length >> 1) }), 'spanish'],
  ]) {
    alter = (p, body) => (/^\/velquora\.data(\.gz)?$/.test(p) ? damage(body) : null);
    const code = language.slice(0, 2) === 'sp' ? 'es' : language.slice(0, 2);
    const page = await fresh({ width: 1280, height: 720, before: (p) => p.evaluateOnNewDocument((c) => {
      Object.defineProperty(navigator, 'language', { get: () => c });
    }, code) });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('retry')).display !== 'none', { timeout: 20000 });
    const [message, retry] = await page.evaluate(() => [document.getElementById('message').textContent,
      document.getElementById('retry').textContent]);
    assert.ok(message.startsWith(tableText(language, 842)), `${name}: ${message}`);
    assert.equal(retry, tableText(language, 843));
    await shot(page, `data_${name.replace(' ', '_')}`);
    alter = null;
    await page.click('#retry');
    await firstFrame(page);
    await page.context_.close();
  }
});

test('without WebGL the software renderer draws into a 2D canvas', async () => {
  const plain = await launch(['--disable-3d-apis']);
  try {
    const page = await open(plain, base, { width: 1280, height: 720 });
    assert.equal(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl')), false);
    await firstFrame(page);
    await sleep(1500);
    const [whole] = await regions(page, await shot(page, 'no_webgl'), [[0, 0, 1280, 720]]);
    assert.ok(whole.colours > 50, 'the canvas shows a picture: ' + JSON.stringify(whole));
    assert.deepEqual(page.log.errors, []);
  } finally {
    await plain.close();
  }
});

// The scenario harness in the page prints what the desktop program prints, line for line.
const scripts = fs.readdirSync(path.join(here, 'scripts')).filter((f) => f.endsWith('.txt'));
for (const script of scripts) {
  test(`the script ${script} gives the desktop program's lines in the page`, { skip: !desktop && 'VELQUORA_DESKTOP is not set' }, async () => {
    const args = ['--seed', '7', '--date', '2026-03-01', '--locale', 'en_US'];
    const expected = execFileSync(desktop, ['--headless', '--script', path.join(here, 'scripts', script), ...args],
      { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, maxBuffer: 64 << 20 }).toString();
    const page = await fresh({}, `?script=/tests/scripts/${script}&seed=7&date=2026-03-01&locale=en_US`);
    await page.waitForFunction(() => window.velquoraExit !== undefined, { timeout: 120000, polling: 100 });
    assert.equal(await page.evaluate(() => window.velquoraExit), 0);
    const lines = page.log.lines.join('\n') + '\n';
    const want = expected.split('\n');
    const got = lines.split('\n');
    for (let i = 0; i < Math.max(want.length, got.length); i++) {
      assert.equal(got[i], want[i], `line ${i + 1} of ${script}`);
    }
    assert.ok(want.length > 3, 'the script printed lines');
    assert.deepEqual(page.log.errors, []);
    await page.context_.close();
  });
}
