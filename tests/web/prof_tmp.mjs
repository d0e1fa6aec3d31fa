import { serve } from './server.js';
import { launch } from './browser.js';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const server = await serve('/tmp/web17_prof', 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 720 });
await page.goto(base + 'bench/game.html');
await page.waitForFunction(() => Module.benchReady, { timeout: 300000, polling: 200 });
for (const mode of ['game', 'bare']) {
await page.evaluate((m) => { Module.benchMode = m; }, mode);
await sleep(2000);
const cdp = await page.createCDPSession();
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
await cdp.send('Profiler.start');
await sleep(8000);
const { profile } = await cdp.send('Profiler.stop');
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const parent = new Map();
for (const n of profile.nodes) for (const c of (n.children || [])) parent.set(c, n.id);
const counts = new Map();
for (const s of profile.samples) counts.set(s, (counts.get(s) || 0) + 1);
const self = new Map(), incl = new Map();
let total = 0;
for (const [id, c] of counts) {
  const n = byId.get(id);
  const key = n.callFrame.functionName;
  self.set(key, (self.get(key) || 0) + c);
  total += c;
  const seen = new Set();
  for (let x = id; x !== undefined; x = parent.get(x)) { const k = byId.get(x).callFrame.functionName; if (!seen.has(k)) { seen.add(k); incl.set(k, (incl.get(k) || 0) + c); } }
}
console.log('== ' + mode + ' samples ' + total);
console.log('-- self');
for (const [k, c] of [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 25)) console.log((100 * c / total).toFixed(1).padStart(5) + '% ' + k.slice(0, 120));
console.log('-- inclusive');
for (const [k, c] of [...incl.entries()].sort((a, b) => b[1] - a[1]).slice(0, 45)) console.log((100 * c / total).toFixed(1).padStart(5) + '% ' + k.slice(0, 120));
}
await browser.close();
server.close();
