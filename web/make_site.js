// Completes the page's folder after the program is linked: the page with the program's size
// for its progress bar, the icons that karven-icons drew (copied under the names browsers look
// for), the web app manifest, the service worker stamped with the version of the files it keeps,
// and a gzip and a brotli copy of every text file and the program, for servers that send them as
// they are.
//   node make_site.js WEB_SOURCE_FOLDER SITE_FOLDER ICON_FOLDER
// ICON_FOLDER holds karven-SIZE.png for each size below.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const kIcons = [['favicon.png', 32], ['apple-touch-icon.png', 180], ['icon-192.png', 192], ['icon-512.png', 512]];
// The files that the service worker keeps; sw.js itself is the browser's to fetch.
const kKept = ['./', 'index.html', 'karven.js', 'karven.wasm', 'manifest.webmanifest', 'favicon.png', 'apple-touch-icon.png', 'icon-192.png', 'icon-512.png'];
const kCompressed = ['index.html', 'karven.js', 'karven.wasm', 'manifest.webmanifest', 'sw.js'];

function fail(message) {
  console.error(`make_site: ${message}`);
  process.exit(1);
}

function main() {
  const [source, site, icons, ...rest] = process.argv.slice(2);
  if (!source || !site || !icons || rest.length > 0) fail('usage: node make_site.js WEB_SOURCE_FOLDER SITE_FOLDER ICON_FOLDER');
  const wasm = path.join(site, 'karven.wasm');
  if (!fs.existsSync(wasm)) fail(`${wasm} is not there: link the program first`);

  for (const [name, size] of kIcons) {
    const drawn = path.join(icons, `karven-${size}.png`);
    if (!fs.existsSync(drawn)) fail(`${drawn} is not there: karven-icons draws it`);
    fs.copyFileSync(drawn, path.join(site, name));
  }

  const page = fs.readFileSync(path.join(source, 'index.html'), 'utf8');
  if (!page.includes('data-wasm-bytes="0"')) fail('index.html has no data-wasm-bytes="0" to fill in');
  fs.writeFileSync(path.join(site, 'index.html'), page.replace('data-wasm-bytes="0"', `data-wasm-bytes="${fs.statSync(wasm).size}"`));
  fs.copyFileSync(path.join(source, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));

  const version = crypto.createHash('sha256');
  for (const name of kKept.slice(1)) version.update(fs.readFileSync(path.join(site, name)));
  const worker = fs.readFileSync(path.join(source, 'sw.js'), 'utf8');
  if (!worker.includes("'@VERSION@'") || !worker.includes('@FILES@')) fail('sw.js has no @VERSION@ and @FILES@ to fill in');
  fs.writeFileSync(path.join(site, 'sw.js'),
                   worker.replace("'@VERSION@'", `'${version.digest('hex').slice(0, 16)}'`).replace('@FILES@', JSON.stringify(kKept)));

  for (const name of kCompressed) {
    const data = fs.readFileSync(path.join(site, name));
    fs.writeFileSync(path.join(site, `${name}.gz`), zlib.gzipSync(data, { level: 9 }));
    fs.writeFileSync(path.join(site, `${name}.br`), zlib.brotliCompressSync(data, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length },
    }));
  }
}

main();
