// What the page test and the page measurements share: the page's own server, a Debian
// chromium driven by playwright-core, the canvas pixels, and the headless host's screen files
// read by pngjs.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { PNG } = require('pngjs');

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
// Service workers are blocked unless asked for, so that each load goes to the server. The
// browser prefers Russian unless another locale is asked for; more: further options of the
// context (deviceScaleFactor, hasTouch, ...).
async function launch({ serviceWorkers = 'block', locale = 'ru-RU', ...more } = {}) {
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
    locale,
    ...more,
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

// A PNG file as { width, height, rgb }, its pixels red, green, blue.
function readPng(file) {
  const { width, height, data } = PNG.sync.read(fs.readFileSync(file));
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) data.copy(rgb, 3 * i, 4 * i, 4 * i + 3);
  return { width, height, rgb };
}

// How long a test waits for what should come at once: the wait ends as soon as it comes, and the
// bound only has to hold on a machine busy with other work.
const kPatienceMs = 30000;

module.exports = { serve, launch, close, pictureDifference, readPng, kPatienceMs };
