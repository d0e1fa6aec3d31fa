// The web build's budgets, measured in Debian's chromium, headless:
//   node bench/web/bench.mjs [WEB_DIR]       (scripts/web-bench builds first and runs this)
// - what the page downloads, counted by the browser (and the files' sizes);
// - from opening the page to its first drawn frame, five fresh profiles;
// - frames per second and the page thread's time per frame of the busiest run, in turns with a
//   bare SDL loop replaying the run's recorded calls in the same page (bench/web/game_bench.cpp).
import fs from 'node:fs';
import path from 'node:path';
import { serve } from '../../tests/web/server.js';
import { launch } from '../../tests/web/browser.js';

const here = path.dirname(new URL(import.meta.url).pathname);
const webDir = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

// The folder as uploaded: the page downloads the gzipped copies where the browser inflates them.
const shipped = fs.readdirSync(webDir).filter((f) => fs.statSync(path.join(webDir, f)).isFile()
  && /^(index\.html|velquora\..*)$/.test(f)).sort();
console.log('files of the page:');
for (const f of shipped) console.log(`  ${f.padEnd(24)} ${mb(fs.statSync(path.join(webDir, f)).size).padStart(10)}`);

const server = await serve(webDir, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();

try {
  // Downloads and first frame, each in a new profile (nothing cached).
  const firsts = [];
  let downloaded = 0;
  for (let i = 0; i < 5; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.goto(base);
    await page.waitForFunction(() => window.velquoraFirstFrame !== undefined, { timeout: 60000, polling: 20 });
    firsts.push(await page.evaluate(() => window.velquoraFirstFrame));
    await sleep(300);
    downloaded = Math.max(downloaded, bytes);
    await context.close();
  }
  console.log(`downloaded by the page: ${mb(downloaded)} (budget 10 MB)`);
  console.log(`page open to first frame: median ${median(firsts).toFixed(0)} ms of ${firsts.map((x) => x.toFixed(0)).join(', ')} (budget 2000 ms)`);

  // The busiest run (bench/web/game_bench.cpp) in turns with the bare loop replaying its recorded
  // SDL calls, in one page: rate from the browser's own animation frames, cost from the program.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') console.log('  page: ' + m.text()); });
  await page.goto(base + 'bench/game.html');
  await page.waitForFunction(() => Module.benchReady || Module.benchError, { timeout: 300000, polling: 200 });
  if (await page.evaluate(() => !!Module.benchError)) throw new Error('the benchmark could not set up the busy run');
  const calls = await page.evaluate(() => Module.benchCalls);
  const turn = async (mode, seconds) => {
    await page.evaluate((m) => { Module.benchMode = m; }, mode);
    await sleep(1000);  // the turn settles
    await page.evaluate(() => {
      Module.velquoraFrameMs = [];
      window.benchFrames = 0;
      if (!window.benchCounting) {
        window.benchCounting = true;
        const count = () => { window.benchFrames++; requestAnimationFrame(count); };
        requestAnimationFrame(count);
      }
    });
    const start = Date.now();
    await sleep(seconds * 1000);
    const result = await page.evaluate(() => ({ frames: window.benchFrames, ms: Module.velquoraFrameMs.slice() }));
    return { frames: result.frames, elapsed: (Date.now() - start) / 1000, ms: result.ms };
  };
  const sums = { game: { frames: 0, elapsed: 0, ms: [] }, bare: { frames: 0, elapsed: 0, ms: [] } };
  const turns = 3;
  for (let t = 0; t < turns; t++) {
    for (const mode of ['game', 'bare']) {
      const r = await turn(mode, 10);
      sums[mode].frames += r.frames;
      sums[mode].elapsed += r.elapsed;
      sums[mode].ms.push(...r.ms);
      console.log(`  turn ${t + 1} ${mode}: ${(r.frames / r.elapsed).toFixed(1)} fps, ` +
        `${(r.ms.reduce((a, b) => a + b, 0) / Math.max(1, r.ms.length)).toFixed(2)} ms mean`);
    }
  }
  const shotDir = process.env.VELQUORA_BENCH_SHOTS;
  if (shotDir) await page.screenshot({ path: path.join(shotDir, 'bench_busy_run.png') });
  await context.close();
  const summary = (x) => {
    const ms = [...x.ms].sort((a, b) => a - b);
    return {
      fps: x.frames / x.elapsed,
      median: median(ms),
      p95: ms[Math.floor(ms.length * 0.95)] ?? NaN,
      mean: ms.reduce((a, b) => a + b, 0) / Math.max(1, ms.length),
    };
  };
  const game = summary(sums.game);
  const bare = summary(sums.bare);
  console.log(`busiest run (${calls.toFixed(0)} SDL calls a frame), ${turns} turns of 10 s each:`);
  for (const [name, r] of [['game', game], ['bare replay', bare]]) {
    console.log(`  ${name.padEnd(12)} ${r.fps.toFixed(1)} fps; page thread per frame ${r.mean.toFixed(2)} ms mean, ` +
      `${r.median.toFixed(2)} median, ${r.p95.toFixed(2)} p95`);
  }
  console.log(`  game / bare, means: ${(game.mean / bare.mean).toFixed(2)} (budget 1.3); game at 60 fps: ${game.fps >= 58 ? 'yes' : 'no'}`);
} finally {
  await browser.close();
  server.close();
}
