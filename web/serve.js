// A static server for the page's folder: it sends the brotli or gzip copy that the build made
// beside a file when the browser takes that encoding, and asks browsers to check each file
// again on every load (the service worker keeps the copy for offline use).
//   node serve.js SITE_FOLDER [PORT]   serves on 127.0.0.1 (port 8000 by default)
// or, from a script: require('./serve.js').serve(folder[, port]) resolves to { server, origin }.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json; charset=utf-8', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
};
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

function send(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(text) });
  response.end(text);
}

function handler(folder) {
  return (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') { send(response, 405, 'only GET and HEAD\n'); return; }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      send(response, 400, 'bad address\n');
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep) || name.includes('\0')) { send(response, 403, 'outside the site\n'); return; }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) { send(response, 404, `${name}: no such file\n`); return; }
      const accepted = (request.headers['accept-encoding'] || '').split(',').map((part) => part.trim().split(';')[0]);
      let body = file, encoding = null, size = stat.size;
      for (const [token, ending] of kEncodings) {
        if (!accepted.includes(token)) continue;
        try {
          const copy = fs.statSync(file + ending);
          if (copy.isFile() && copy.mtimeMs >= stat.mtimeMs) { body = file + ending; encoding = token; size = copy.size; break; }
        } catch (e) { /* no such copy */ }
      }
      const tag = `"${size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
      const headers = { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding' };
      if (request.headers['if-none-match'] === tag) { response.writeHead(304, headers); response.end(); return; }
      if (encoding) headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = size;
      response.writeHead(200, headers);
      if (request.method === 'HEAD') { response.end(); return; }
      fs.createReadStream(body).on('error', () => response.destroy()).pipe(response);
    });
  };
}

function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer(handler(root));
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, origin: `http://127.0.0.1:${server.address().port}` }));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port = '8000'] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port) || Number(port) > 65535) {
    console.error('usage: node serve.js SITE_FOLDER [PORT]');
    process.exit(2);
  }
  serve(folder, Number(port)).then(({ origin }) => console.log(`KARVEN is served at ${origin}/ (add ?clock=SECONDS to pin the time of day); Ctrl+C stops`),
    (error) => { console.error(`serve.js: ${error.message}`); process.exit(1); });
}
