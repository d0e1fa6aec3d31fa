// The web build's budgets, measured in Debian's chromium, headless:
//   node bench/web/bench.mjs [WEB_DIR]       (scripts/web-bench builds first and runs this)
// - what the page downloads, counted by the browser (and the files' sizes, raw and gzipped);
// - from opening the page to its first drawn frame, five fresh profiles;
// - frames per second and the page thread's time per game frame in a run the built-in driver
//   plays (?autoplay), against the bare SDL loop (bench/web/bare_loop.cpp) in the same browser.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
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

const shipped = fs.readdirSync(webDir).filter((f) => fs.statSync(path.join(webDir, f)).isFile() && f !== 'compile_commands.json'
  && /\.(html|js|wasm|data|json)$/.test(f) && !f.startsWith('CMake') && f !== 'build.ninja');
let raw = 0;
let gz = 0;
console.log('files of the page:');
for (const f of shipped) {
  const b = fs.readFileSync(path.join(webDir, f));
  const z = zlib.gzipSync(b, { level: 9 }).length;
  raw += b.length;
  gz += z;
  console.log(`  ${f.padEnd(22)} ${mb(b.length).padStart(10)}  gzipped ${mb(z).padStart(10)}`);
}
console.log(`  ${'all'.padEnd(22)} ${mb(raw).padStart(10)}  gzipped ${mb(gz).padStart(10)}`);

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

  // The frames of a page: rate from the browser's own animation frames, cost from the program.
  const measure = async (url, settle, seconds, shot) => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(url);
    await page.waitForFunction(() => window.velquoraFirstFrame !== undefined, { timeout: 60000 });
    await sleep(settle);
    await page.evaluate(() => {
      Module.velquoraFrameMs = [];
      window.benchFrames = 0;
      const count = () => { window.benchFrames++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    const start = Date.now();
    await sleep(seconds * 1000);
    const result = await page.evaluate(() => ({ frames: window.benchFrames, ms: Module.velquoraFrameMs.slice() }));
    const elapsed = (Date.now() - start) / 1000;
    if (shot) await page.screenshot({ path: shot });
    await context.close();
    const ms = result.ms.sort((a, b) => a - b);
    return {
      fps: result.frames / elapsed,
      median: median(ms),
      p95: ms[Math.floor(ms.length * 0.95)] ?? NaN,
      mean: ms.reduce((a, b) => a + b, 0) / Math.max(1, ms.length),
    };
  };
  const shotDir = process.env.VELQUORA_BENCH_SHOTS;
  const rounds = [];
  for (let round = 0; round < 2; round++) {
    // The attract mode taps through the logo and the intro and starts a run within about 30 s.
    const game = await measure(base + '?autoplay', 40000, 20, shotDir && path.join(shotDir, `bench_game_${round}.png`));
    const bare = await measure(base + 'bench/bare.html', 2000, 20, shotDir && path.join(shotDir, `bench_bare_${round}.png`));
    rounds.push({ game, bare });
    console.log(`round ${round + 1}: game ${game.fps.toFixed(1)} fps, frame ${game.median.toFixed(2)} ms median, ` +
      `${game.p95.toFixed(2)} p95, ${game.mean.toFixed(2)} mean; bare loop ${bare.fps.toFixed(1)} fps, frame ` +
      `${bare.median.toFixed(2)} ms median, ${bare.p95.toFixed(2)} p95, ${bare.mean.toFixed(2)} mean; ` +
      `ratio of means ${(game.mean / bare.mean).toFixed(2)}`);
  }
} finally {
  await browser.close();
  server.close();
}
