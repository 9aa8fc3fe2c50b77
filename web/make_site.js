// Completes the page's folder after the program is linked: the page with the program's size
// for its progress bar, the icons drawn from the game's own Transmitter picture, the web app
// manifest, the service worker stamped with the version of the files it keeps, and a gzip and a
// brotli copy of every text file and the program, for servers that send them as they are.
//   node make_site.js WEB_SOURCE_FOLDER SITE_FOLDER PICTURE_COMMAND...
// PICTURE_COMMAND prints the picture (karven-icon-picture: "WIDTH HEIGHT", then a line of
// RRGGBB colours a row).
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// The picture's pixels are 4/640 of a 4:3 screen wide and 3/350 of it high.
const kPixelAspect = (3 / 350) / (4 / 640);
const kIcons = [['favicon.png', 32], ['apple-touch-icon.png', 180], ['icon-192.png', 192], ['icon-512.png', 512]];
// The files that the service worker keeps; sw.js itself is the browser's to fetch.
const kKept = ['./', 'index.html', 'karven.js', 'karven.wasm', 'manifest.webmanifest', 'favicon.png', 'apple-touch-icon.png', 'icon-192.png', 'icon-512.png'];
const kCompressed = ['index.html', 'karven.js', 'karven.wasm', 'manifest.webmanifest', 'sw.js'];

function fail(message) {
  console.error(`make_site: ${message}`);
  process.exit(1);
}

function readPicture(command) {
  const run = childProcess.spawnSync(command[0], command.slice(1), { encoding: 'utf8', maxBuffer: 1 << 20 });
  if (run.error || run.status !== 0) fail(`${command.join(' ')} failed: ${run.error ? run.error.message : run.stderr.trim()}`);
  const lines = run.stdout.trim().split('\n');
  const [width, height] = lines[0].split(' ').map(Number);
  if (!(width > 0 && height > 0) || lines.length !== height + 1) fail(`the picture command printed no ${width} x ${height} picture`);
  const rgb = Buffer.alloc(width * height * 3);
  lines.slice(1).forEach((line, y) => {
    if (!/^[0-9a-f]*$/.test(line) || line.length !== width * 6) fail(`picture row ${y + 1} is not ${width} colours`);
    Buffer.from(line, 'hex').copy(rgb, y * width * 3);
  });
  return { width, height, rgb };
}

// A square icon of size pixels: the picture as the screen shows it, its full height, centred
// across on its own corner colour. Each icon pixel is the average of the picture area it covers.
function icon(picture, size) {
  const shownWidth = size * picture.width / (picture.height * kPixelAspect);
  const across = picture.width / shownWidth, down = picture.height / size, left = (size - shownWidth) / 2;
  const out = Buffer.alloc(size * size * 3);
  for (let y = 0; y < size; ++y) {
    const top = y * down, bottom = top + down;
    for (let x = 0; x < size; ++x) {
      const x0 = (x - left) * across, x1 = x0 + across;
      const from = Math.max(0, x0), to = Math.min(picture.width, x1);
      const sum = [0, 0, 0];
      let area = 0;
      for (let sy = Math.floor(top); sy < bottom; ++sy) {
        const h = Math.min(bottom, sy + 1) - Math.max(top, sy);
        for (let sx = Math.floor(from); sx < to; ++sx) {
          const a = h * (Math.min(to, sx + 1) - Math.max(from, sx));
          for (let k = 0; k < 3; ++k) sum[k] += a * picture.rgb[3 * (sy * picture.width + sx) + k];
          area += a;
        }
      }
      // What the picture does not cover is its corner colour.
      const whole = across * down;
      for (let k = 0; k < 3; ++k) out[3 * (y * size + x) + k] = Math.round((sum[k] + picture.rgb[k] * (whole - area)) / whole);
    }
  }
  return png(size, size, out);
}

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(kind, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(kind, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}

// An 8-bit RGB PNG file.
function png(width, height, rgb) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const rows = Buffer.alloc(height * (width * 3 + 1));
  for (let y = 0; y < height; ++y) rgb.copy(rows, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

function main() {
  const [source, site, ...command] = process.argv.slice(2);
  if (!source || !site || command.length === 0) fail('usage: node make_site.js WEB_SOURCE_FOLDER SITE_FOLDER PICTURE_COMMAND...');
  const wasm = path.join(site, 'karven.wasm');
  if (!fs.existsSync(wasm)) fail(`${wasm} is not there: link the program first`);

  const picture = readPicture(command);
  for (const [name, size] of kIcons) fs.writeFileSync(path.join(site, name), icon(picture, size));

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
