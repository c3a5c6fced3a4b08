// Serves the browser build on 127.0.0.1 and prints the address to open.
//
//   node tools/web/serve.mjs [--root build/web/site] [--port N]
//
// Without --port it takes 8080, or any free port when 8080 is taken; port 0
// takes any free port. The build uses no threads, so
// the page needs no cross-origin isolation headers; it is served as any
// static host would serve it (text and the .wasm compressed on the fly when
// the browser accepts gzip). Imported by the browser tests and the benchmark, which
// start it on a port of their own.
import { createReadStream, promises as fs } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};
// Already compressed: the pack is almost all PNG and MP3, which gzip does
// not shrink (see data_gz_bytes), so compressing it only costs time.
const STORED = new Set(['.png', '.data']);

export function startServer({ root, port = 0, host = '127.0.0.1' }) {
  const top = path.resolve(root);
  const server = http.createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://localhost');
      let rel = decodeURIComponent(url.pathname);
      if (rel.endsWith('/')) rel += 'index.html';
      const file = path.resolve(top, '.' + rel);
      if (file !== top && !file.startsWith(top + path.sep)) {
        res.writeHead(403).end('outside the site\n');
        return;
      }
      const stat = await fs.stat(file).catch(() => null);
      if (!stat || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end(`no ${rel} here\n`);
        return;
      }
      const ext = path.extname(file);
      const headers = { 'Content-Type': TYPES[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      const gzip = !STORED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      if (gzip) headers['Content-Encoding'] = 'gzip';
      else headers['Content-Length'] = stat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      const body = createReadStream(file);
      (gzip ? body.pipe(zlib.createGzip({ level: 1 })) : body).pipe(res);
    } catch (e) {
      res.writeHead(500).end(String(e) + '\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      resolve({ server, url: `http://${host}:${address.port}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const here = path.dirname(fileURLToPath(import.meta.url));
  const root = option('--root', path.join(here, '..', '..', 'build', 'web', 'site'));
  const asked = option('--port', '');
  const port = Number(asked || '8080');
  try {
    let started;
    try {
      started = await startServer({ root, port });
    } catch (e) {
      if (asked || e.code !== 'EADDRINUSE') throw e;
      started = await startServer({ root, port: 0 });
    }
    const { url } = started;
    console.log(`Lumivale is served at ${url} (Ctrl+C stops it)`);
  } catch (e) {
    console.error(`serve: cannot serve ${root} on port ${port}: ${e.message}`);
    process.exit(1);
  }
}
