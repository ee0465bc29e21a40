// Serves a site folder on 127.0.0.1, for trying the page and for its tests:
// each file with its type (WebAssembly must come as application/wasm to be
// compiled as it arrives) and nothing outside the folder.
//   node serve.mjs SITE-DIR [PORT]
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, sep} from 'node:path';
import {pathToFileURL} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

export function serve(root, port = 0) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    let found = false;
    try {
      found = file.startsWith(normalize(root) + sep) && statSync(file).isFile();
    } catch {
      found = false;
    }
    if (!found || !(extname(file) in types)) {
      response.writeHead(404, {'content-type': 'text/plain'}).end('Not found\n');
      return;
    }
    // Always asked again, so that a new build is seen at once; the page's
    // worker keeps its own copies for use with no network.
    response.writeHead(200, {'content-type': types[extname(file)], 'cache-control': 'no-cache'});
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({server, url: `http://127.0.0.1:${server.address().port}/`});
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port] = process.argv.slice(2);
  if (root === undefined) {
    console.error('usage: node serve.mjs SITE-DIR [PORT]');
    process.exit(2);
  }
  const {url} = await serve(root, Number(port ?? 0));
  console.log(`Flagwright is served at ${url} (Ctrl+C ends it)`);
}
