// What the page test and the page measurements share: the page's own server, a Debian
// chromium driven by playwright-core, the canvas pixels, and a PNG reader for the headless
// host's screen files.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

// The page is served as scripts/web serves it, compressed copies and all.
const { serve } = require('../../web/serve.js');

function findOnPath(name) {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(folder, name);
    try { fs.accessSync(candidate, fs.constants.X_OK); return candidate; } catch (e) { /* next */ }
  }
  return null;
}

// A fresh headless chromium from PATH with its own profile; resolves to { context, profile }.
// Service workers are blocked unless asked for, so that each load goes to the server.
async function launch({ serviceWorkers = 'block' } = {}) {
  const executablePath = findOnPath('chromium');
  if (!executablePath) throw new Error('no chromium on PATH');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'karven-chromium-'));
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    chromiumSandbox: !asRoot,  // the sandbox cannot run as root: --no-sandbox there only
    viewport: { width: 800, height: 600 },
    serviceWorkers,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  return { context, profile };
}

async function close({ context, profile }) {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

// "" when the canvas shows the expected picture ({ width, height, rgb }), else what differs
// and where it starts. Compared in the page: the canvas is large to carry out.
function pictureDifference(page, expected) {
  return page.evaluate(({ width, height, base64 }) => {
    const image = window.karven.image;
    if (!image) return 'nothing shown yet';
    if (image.width !== width || image.height !== height) {
      return `size ${image.width} x ${image.height}, expected ${width} x ${height}`;
    }
    const shown = image.data;
    const wanted = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    let count = 0, first = -1;
    for (let i = 0; i < width * height; ++i) {
      if (shown[4 * i] !== wanted[3 * i] || shown[4 * i + 1] !== wanted[3 * i + 1] || shown[4 * i + 2] !== wanted[3 * i + 2]) {
        if (first < 0) first = i;
        ++count;
      }
    }
    if (count === 0) return '';
    const rgb = (data, step) => [0, 1, 2].map((k) => data[step * first + k]).join(',');
    return `${count} pixels differ, the first at (${first % width},${Math.floor(first / width)}): ` +
           `${rgb(shown, 4)} instead of ${rgb(wanted, 3)}`;
  }, { width: expected.width, height: expected.height, base64: expected.rgb.toString('base64') });
}

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// An 8-bit, non-interlaced PNG (grey, RGB, palette or RGBA) as { width, height, rgb }.
function readPng(file) {
  const data = fs.readFileSync(file);
  if (data.length < 8 || data.readUInt32BE(0) !== 0x89504e47) throw new Error(`${file}: not a PNG file`);
  let width = 0, height = 0, depth = 0, type = 0, interlace = 0, palette = null;
  const compressed = [];
  for (let at = 8; at + 8 <= data.length;) {
    const length = data.readUInt32BE(at), kind = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      depth = body[8]; type = body[9]; interlace = body[12];
    } else if (kind === 'PLTE') palette = body;
    else if (kind === 'IDAT') compressed.push(body);
    else if (kind === 'IEND') break;
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 6: 4 }[type];
  if (depth !== 8 || interlace !== 0 || !channels || (type === 3 && !palette)) {
    throw new Error(`${file}: only 8-bit non-interlaced grey, RGB, palette or RGBA PNG files are read`);
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  if (raw.length < height * (stride + 1)) throw new Error(`${file}: image data is short`);
  const rows = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      if (predictor === undefined) throw new Error(`${file}: row ${y} has unknown filter ${filter}`);
      rows[y * stride + x] = (value + predictor) & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) {
    for (let k = 0; k < 3; ++k) {
      if (type === 0) rgb[3 * i + k] = rows[i];
      else if (type === 3) rgb[3 * i + k] = palette[3 * rows[i] + k];
      else rgb[3 * i + k] = rows[i * channels + k];
    }
  }
  return { width, height, rgb };
}

// How long a test waits for what should come at once: the wait ends as soon as it comes, and the
// bound only has to hold on a machine busy with other work.
const kPatienceMs = 30000;

module.exports = { serve, launch, close, pictureDifference, readPng, kPatienceMs };
