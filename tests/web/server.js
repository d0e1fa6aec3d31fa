// A static file server for the web build: scripts/web serves build/web with it, and the browser
// tests start one per run (on a free port), with a hook that can fail or damage a response.
//   node tests/web/server.js DIR [PORT]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};

// alter(urlPath, bytes) may return {status} to fail the request or {body} to replace it.
export function serve(root, port = 0, alter = null, extraRoots = {}) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = null;
    for (const [prefix, dir] of Object.entries(extraRoots)) {
      if (url.pathname.startsWith(prefix)) file = path.join(dir, decodeURIComponent(url.pathname.slice(prefix.length)));
    }
    if (!file) file = path.join(root, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    const inside = Object.values(extraRoots).concat([root]).some((r) => path.resolve(file).startsWith(path.resolve(r)));
    if (!inside || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    let body = fs.readFileSync(file);
    const change = alter ? alter(url.pathname, body) : null;
    if (change && change.status) {
      res.writeHead(change.status, { 'Content-Type': 'text/plain' });
      res.end('refused by the test');
      return;
    }
    if (change && change.body) body = change.body;
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
    });
    res.end(body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 8000);
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error('usage: node server.js DIR [PORT] (DIR holds index.html)');
    process.exit(2);
  }
  serve(root, port).then(
    (server) => console.log(`Velquora is served on http://127.0.0.1:${server.address().port}/`),
    (error) => {
      console.error(`cannot serve on port ${port}: ${error.message}`);
      process.exit(1);
    });
}
