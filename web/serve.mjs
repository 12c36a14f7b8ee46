// Serves a static folder on localhost (by default build/web/site on port 8080), as any static
// web host would: the files as they are, with their content types, nothing else.
//
//   node web/serve.mjs [folder] [port]      (port 0: any free port)
//
// Prints the address once it listens. Also used by the browser tests and the benchmark.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.toml': 'text/plain; charset=utf-8',
};

// Starts serving `root` on 127.0.0.1:`port`; resolves to the server once it listens.
export function serve(root, port = 0) {
  const top = path.resolve(root);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = path.normalize(path.join(top, decodeURIComponent(url.pathname)));
    if (!file.startsWith(top)) {
      response.writeHead(403).end();
      return;
    }
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const root = process.argv[2] || path.join(here, '..', 'build', 'web', 'site');
  const port = Number(process.argv[3] || 8080);
  const server = await serve(root, port);
  console.log(`Serving ${root} on http://localhost:${server.address().port}/ (Ctrl-C ends)`);
}
