// Debian's chromium, headless, for the browser tests and the benchmark.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

export function chromiumPath() {
  if (process.env.VELQUORA_CHROMIUM) return process.env.VELQUORA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (Debian package chromium; scripts/web installs it)');
}

// extra: more command-line switches (--disable-3d-apis for a browser without WebGL).
export async function launch(extra = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`,
    // Software WebGL, which headless chromium offers only when asked.
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    // Sound without a tap, so a test need not find the right moment to give one.
    '--autoplay-policy=no-user-gesture-required',
    ...extra,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    ignoreDefaultArgs: ['--headless'],
    userDataDir: profile,
  });
  browser.profile = profile;
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page that records its console; errors fail the test that looks at them.
export async function open(browser, url, { width = 1280, height = 720, touch = false, scale = 1, before } = {}) {
  const page = await browser.newPage();
  const log = { lines: [], errors: [], warnings: [] };
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') log.errors.push(text);
    else if (m.type() === 'warn' || m.type() === 'warning') log.warnings.push(text);
    else log.lines.push(text);
  });
  page.on('pageerror', (e) => log.errors.push(String(e)));
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor: scale });
  if (before) await before(page);
  await page.goto(url);
  page.log = log;
  return page;
}

export async function firstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.velquoraFirstFrame !== undefined, { timeout, polling: 50 });
}

export function gitRoot() {
  return execFileSync('git', ['rev-parse', '--show-toplevel'], { cwd: path.dirname(new URL(import.meta.url).pathname) })
    .toString().trim();
}
