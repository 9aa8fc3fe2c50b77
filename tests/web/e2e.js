// Plays the built page in chromium and compares what the canvas shows with the headless host's
// screen files of the same run: the start-up screen, a Right step of the Receiver, a fix (the
// first line changes), the closing screen after Esc, Esc, a click, a focus click that does
// nothing, touch on a phone (aim then fix, the page's buttons, swipes and pinches that do
// nothing), the English start-up after the page's language switch and the Russian after it
// again, bad address options refused with a way out, Enter on the focused switch, and clicks on
// the first pixel of a cell at several sizes.
//   node e2e.js SITE_FOLDER SCREENS_FOLDER (start.png right.png fix.png closing.png click.png
//     aim.png tap.png touch.png held.png one-tap.png edge-12.png edge-21.png start-en.png)
'use strict';

const path = require('path');
const fs = require('fs');
const os = require('os');
const { serve, launch, close, pictureDifference, readPng, kPatienceMs } = require('./harness');

const [site, screens] = process.argv.slice(2).map((folder) => path.resolve(folder));

// Waits until the canvas shows the expected picture; the last difference is the failure.
async function expectPicture(page, name, what, timeoutMs = kPatienceMs) {
  const expected = readPng(path.join(screens, name));
  const deadline = Date.now() + timeoutMs;
  let difference = '';
  do {
    difference = await pictureDifference(page, expected);
    if (difference === '') return expected;
    await page.waitForTimeout(50);
  } while (Date.now() < deadline);
  throw new Error(`${what}: the canvas is not ${name}: ${difference}`);
}

// The page's CSS pixel whose middle the page maps to picture pixel (x, y), as a point for the
// mouse or a finger (on a phone, the nearest picture pixel that a CSS pixel maps to).
async function pagePointOf(page, x, y) {
  return page.evaluate(([x, y]) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    // Where the picture is smaller than the page's pixels, the nearest picture pixel that one has.
    const find = (wanted, from, size, count, axis) => {
      const guess = Math.floor(from + (wanted / count) * size);
      let best = null, off = Infinity;
      for (let at = guess - 3; at <= guess + 3; ++at) {
        const point = axis === 'x' ? window.karven.onPicture(at, box.top + box.height / 2) : window.karven.onPicture(box.left + box.width / 2, at);
        const distance = Math.abs(Math.floor(point[axis] * count) - wanted);
        if (distance < off) { best = at + 0.5; off = distance; }
      }
      return best;
    };
    return { x: find(x, box.left, box.width, 640, 'x'), y: find(y, box.top, box.height, 350, 'y') };
  }, [x, y]);
}

function rowsDiffer(a, b, fromRow, toRow) {
  const bytes = a.width * 3;
  return a.rgb.compare(b.rgb, fromRow * bytes, (toRow + 1) * bytes, fromRow * bytes, (toRow + 1) * bytes) !== 0;
}

// On a phone held upright: a first tap on cell 34 aims, a second fixes; a two-finger tap opens
// the exit question and the page's Stay button cancels it; a double tap on cell 55 aims and
// fixes once; a swipe and a pinch change nothing and scroll nothing; two presses held long open
// the question and cancel it; with aiming off one tap fixes; Leave ends the game.
async function byTouch(page, origin) {
  await page.setViewportSize({ width: 390, height: 844 });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.goto(`${origin}/?clock=43200`);
  await expectPicture(page, 'start.png', 'start-up on a phone');
  const point = (x, y) => pagePointOf(page, x, y);
  const send = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  const tap = async (...points) => { await send('touchStart', points); await send('touchEnd', []); };
  const hold = async (p) => { await send('touchStart', [p]); await page.waitForTimeout(700); await send('touchEnd', []); };
  const answerShown = () => page.evaluate(() => !document.getElementById('key-stay').hidden && getComputedStyle(document.getElementById('keys')).display !== 'none');
  const cell34 = await point(105, 134), cell55 = await point(169, 162), cell77 = await point(233, 218);

  await tap(cell34);
  await expectPicture(page, 'aim.png', 'after a first tap on cell 34');
  await page.waitForTimeout(600);
  await tap(cell34);
  const tapped = await expectPicture(page, 'tap.png', 'after a second tap on cell 34');
  await tap(cell34, await point(135, 134));
  await page.waitForFunction(() => !document.getElementById('key-stay').hidden, null, { timeout: kPatienceMs })
    .catch(() => { throw new Error('a two-finger tap did not bring the exit question\'s buttons'); });
  if ((await pictureDifference(page, tapped)) === '') throw new Error('a two-finger tap did not open the exit question');
  const stay = await page.locator('#key-stay').boundingBox();
  if (stay.width < 44 || stay.height < 44) throw new Error(`the Stay button is ${stay.width} x ${stay.height} CSS pixels`);
  await tap({ x: stay.x + stay.width / 2, y: stay.y + stay.height / 2 });
  await page.waitForFunction(() => document.getElementById('key-stay').hidden, null, { timeout: kPatienceMs });
  await tap(cell55);
  await page.waitForTimeout(100);
  await tap(cell55);
  const touched = await expectPicture(page, 'touch.png', 'after a double tap on cell 55');

  // A swipe across the Field, and a pinch: the picture stays as it was, the page where it was.
  const before = await page.evaluate(() => [window.scrollY, Array.from(window.karven.image.data).join()]);
  const from = await point(100, 100);
  await send('touchStart', [from]);
  for (let step = 1; step <= 6; ++step) {
    await send('touchMove', [{ x: from.x, y: from.y + 12 * step }]);
    await page.waitForTimeout(60);
  }
  await send('touchEnd', []);
  const left = await point(150, 200), right = await point(200, 200);
  await send('touchStart', [left, right]);
  for (let step = 1; step <= 4; ++step) {
    await send('touchMove', [{ x: left.x - 6 * step, y: left.y }, { x: right.x + 6 * step, y: right.y }]);
    await page.waitForTimeout(60);
  }
  await send('touchEnd', []);
  await page.waitForTimeout(800);
  const after = await page.evaluate(() => [window.scrollY, Array.from(window.karven.image.data).join()]);
  if (after[0] !== before[0]) throw new Error(`a swipe on the picture scrolled the page from ${before[0]} to ${after[0]}`);
  if (after[1] !== before[1]) throw new Error('a swipe or a pinch on the picture changed it');
  if ((await pictureDifference(page, touched)) !== '') throw new Error('a swipe or a pinch changed the picture');

  await hold(cell55);
  await page.waitForFunction(() => !document.getElementById('key-stay').hidden, null, { timeout: kPatienceMs });
  await hold(cell55);
  await expectPicture(page, 'held.png', 'after the exit question opened and cancelled by presses held long');
  if (await answerShown()) throw new Error('the exit question\'s buttons stay after it was answered');
  await page.click('#aim');
  await tap(cell77);
  await expectPicture(page, 'one-tap.png', 'after one tap on cell 77 with aiming off');
  await page.click('#aim');
  await tap(await point(105, 134), await point(135, 134));
  await page.waitForFunction(() => !document.getElementById('key-stay').hidden, null, { timeout: kPatienceMs });
  await page.click('#key-leave');
  await page.waitForFunction(() => window.karven.ended, null, { timeout: kPatienceMs })
    .catch(() => { throw new Error('the Leave button did not end the game'); });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: false });
}

// A bad option of the address: a message in the page's language that names it and what it takes,
// and a link to the same page without it; the language switch drops it.
async function badOptions(page, origin) {
  const cases = [
    { query: 'clock=abc', says: ['clock=abc', '86399.99'], way: '?', switchTo: '?lang=en', then: 'start.png' },
    { query: 'clock=86400&lang=en', says: ['clock=86400', 'time of day'], way: '?lang=en', switchTo: '?lang=ru', then: 'start-en.png' },
    { query: 'clock=43200&lang=de', says: ['lang=de', 'ru', 'en'], way: '?clock=43200', switchTo: '?clock=43200&lang=en', then: 'start.png' },
    { query: 'lang=EN&clock=43200', says: ['lang=EN'], way: '?clock=43200', switchTo: '?clock=43200&lang=en', then: 'start.png' },
  ];
  for (const c of cases) {
    await page.goto(`${origin}/?${c.query}`);
    await page.waitForFunction(() => window.karven && window.karven.ended && window.karven.exitStatus !== null, null, { timeout: kPatienceMs });
    const shown = await page.evaluate(() => ({ status: window.karven.exitStatus, text: document.getElementById('panel').innerText,
                                               way: document.getElementById('way-out').getAttribute('href'), hidden: document.getElementById('way-out').hidden,
                                               switchTo: document.getElementById('language').getAttribute('href') }));
    if (shown.status !== 2 || c.says.some((words) => !shown.text.includes(words))) {
      throw new Error(`?${c.query}: status ${shown.status}, the page says '${shown.text}'`);
    }
    if (shown.hidden || shown.way !== c.way) throw new Error(`?${c.query}: the way out is ${shown.hidden ? 'hidden' : shown.way}, not ${c.way}`);
    if (shown.switchTo !== c.switchTo) throw new Error(`?${c.query}: the language switch leads to ${shown.switchTo}, not ${c.switchTo}`);
  }
  await Promise.all([page.waitForNavigation(), page.click('#way-out')]);
  await expectPicture(page, 'start.png', 'after the way out of a bad option');
}

// Every CSS pixel column and row across the picture, the edges included, goes to the cell that
// the browser draws under its middle, at desktop and phone sizes: a pattern on the canvas tells
// each drawn pixel's place, read from a screenshot of device pixels.
async function mappedWhereDrawn(site) {
  const { server, origin } = await serve(site);
  const sizes = [[1000, 700, 1], [1280, 800, 1], [1920, 1080, 1], [390, 844, 3], [844, 390, 3], [412, 915, 3], [915, 412, 3]];
  const column = (x) => (x < 0 || x >= 640 ? 'off' : Math.floor((x + 6) / 32));
  const row = (y) => (y < 0 || y >= 350 ? 'off' : Math.floor((y - 9) / 28));
  const shotFile = path.join(os.tmpdir(), `karven-mapping-${process.pid}.png`);
  try {
    for (const [width, height, ratio] of sizes) {
      const browser = await launch({ viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: ratio > 1 });
      try {
        const page = await browser.context.newPage();
        await page.goto(`${origin}/?clock=43200`);
        await expectPicture(page, 'start.png', `start-up at ${width} x ${height}`);
        // A click on the first pixel column of cell 12, then on the first row of cell 21.
        for (const [x, y, name] of [[58, 50, 'edge-12.png'], [40, 65, 'edge-21.png']]) {
          const p = await pagePointOf(page, x, y);
          await page.mouse.click(p.x, p.y);
          const expected = readPng(path.join(screens, name));
          const top = { width: 640, height: 14, rgb: expected.rgb.subarray(0, 640 * 14 * 3) };
          const deadline = Date.now() + kPatienceMs;
          let differs = true;
          while (differs && Date.now() < deadline) {
            differs = await page.evaluate((want) => {
              const shown = window.karven.image.data, wanted = Uint8Array.from(atob(want), (c) => c.charCodeAt(0));
              for (let i = 0; i < 640 * 14; ++i) for (let k = 0; k < 3; ++k) if (shown[4 * i + k] !== wanted[3 * i + k]) return true;
              return false;
            }, Buffer.from(top.rgb).toString('base64'));
            if (differs) await page.waitForTimeout(50);
          }
          if (differs) throw new Error(`${width} x ${height}: a click on picture pixel (${x}, ${y}) did not fix the cell it shows (${name})`);
        }
        // The pattern: red and green give the column, blue and green the row.
        await page.evaluate(() => {
          window.karven.present = () => {};
          document.getElementById('panel').hidden = true;
          const pattern = new ImageData(640, 350);
          for (let y = 0; y < 350; ++y) {
            for (let x = 0; x < 640; ++x) {
              const at = 4 * (y * 640 + x);
              pattern.data.set([x & 255, 0x80 | (x >> 8) | ((y >> 8) << 4), y & 255, 255], at);
            }
          }
          const canvas = document.getElementById('screen');
          canvas.width = 640;
          canvas.height = 350;
          window.karven.context.putImageData(pattern, 0, 0);
        });
        await page.mouse.move(0, 0);
        await page.waitForTimeout(200);
        fs.writeFileSync(shotFile, await page.screenshot({ scale: 'device' }));
        const shot = readPng(shotFile);
        const drawn = (cssX, cssY) => {
          const dx = Math.floor((cssX + 0.5) * ratio), dy = Math.floor((cssY + 0.5) * ratio), at = 3 * (dy * shot.width + dx);
          const g = shot.rgb[at + 1];
          if (!(g & 0x80)) return [-1, -1];
          return [shot.rgb[at] | ((g & 15) << 8), shot.rgb[at + 2] | (((g >> 4) & 7) << 8)];
        };
        const mapped = await page.evaluate(([w, h]) => {
          const box = document.getElementById('screen').getBoundingClientRect();
          const midX = Math.floor(box.left + box.width / 2), midY = Math.floor(box.top + box.height / 2), across = [], down = [];
          for (let x = Math.max(0, Math.floor(box.left) - 1); x <= Math.min(w - 1, Math.ceil(box.right)); ++x) {
            across.push([x, Math.floor(window.karven.onPicture(x, midY).x * 640)]);
          }
          for (let y = Math.max(0, Math.floor(box.top) - 1); y <= Math.min(h - 1, Math.ceil(box.bottom)); ++y) {
            down.push([y, Math.floor(window.karven.onPicture(midX, y).y * 350)]);
          }
          return { midX, midY, across, down };
        }, [width, height]);
        for (const [x, to] of mapped.across) {
          const under = drawn(x, mapped.midY)[0];
          if (column(to) !== column(under)) {
            throw new Error(`${width} x ${height} at ${ratio}: CSS pixel column ${x} goes to picture x ${to}, cell column ${column(to)}, ` +
                            `where the browser draws picture x ${under}, column ${column(under)}`);
          }
        }
        for (const [y, to] of mapped.down) {
          const under = drawn(mapped.midX, y)[1];
          if (row(to) !== row(under)) {
            throw new Error(`${width} x ${height} at ${ratio}: CSS pixel row ${y} goes to picture y ${to}, cell row ${row(to)}, ` +
                            `where the browser draws picture y ${under}, row ${row(under)}`);
          }
        }
      } finally {
        await close(browser);
      }
    }
  } finally {
    fs.rmSync(shotFile, { force: true });
    server.close();
  }
}

async function main() {
  const { server, origin } = await serve(site);
  const browser = await launch();
  const problems = [];
  try {
    const page = await browser.context.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
    await page.goto(`${origin}/?clock=43200`);

    const start = await expectPicture(page, 'start.png', 'start-up');
    await page.keyboard.press('ArrowRight');
    const right = await expectPicture(page, 'right.png', 'after Right');
    if (!rowsDiffer(start, right, 37, 287)) throw new Error('after Right: the Field did not change');
    await page.keyboard.press('Enter');
    const fix = await expectPicture(page, 'fix.png', 'after Enter');
    if (!rowsDiffer(right, fix, 0, 13)) throw new Error('after Enter: the first line did not change');
    await page.keyboard.press('Escape');
    await page.waitForTimeout(300);
    await page.keyboard.press('Escape');
    await expectPicture(page, 'closing.png', 'after Esc, Esc', 3000);
    await page.waitForFunction(() => window.karven.ended, null, { timeout: kPatienceMs });
    const status = await page.evaluate(() => window.karven.exitStatus);
    if (status !== 0) throw new Error(`the program ended with status ${status}`);

    // A click, as quick as a click can be, with the hand over picture pixel (26, 38), the top
    // left corner of the pointer's range inside the Field: cell 11 is fixed. The hand comes in
    // from beyond that corner, where the pointer waits at the edge.
    await page.goto(`${origin}/?clock=43200`);
    await expectPicture(page, 'start.png', 'start-up again');
    const at = async (x, y) => { const point = await pagePointOf(page, x, y); await page.mouse.move(point.x, point.y); };
    await at(5, 5);
    await at(26, 38);
    await page.mouse.down();
    await page.mouse.up();
    await expectPicture(page, 'click.png', 'after a click in the top left corner');

    // The click that brings the page forward is the browser's: with the focus elsewhere a click
    // on cell 55 leaves the Receiver on cell 11; with the focus back it moves it.
    const rowsOfRow1 = () => page.evaluate(() => Array.from(window.karven.image.data.slice(37 * 640 * 4, 64 * 640 * 4)).join(','));
    await at(169, 162);
    await page.waitForTimeout(300);
    const row1 = await rowsOfRow1();
    await page.evaluate(() => { document.hasFocus = () => false; });
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForTimeout(600);
    if ((await rowsOfRow1()) !== row1) throw new Error('the click that brought the page forward reached the game');
    await page.evaluate(() => { delete document.hasFocus; });
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForTimeout(600);
    if ((await rowsOfRow1()) === row1) throw new Error('a click on cell 55 with the focus back did not move the Receiver');

    // At the exit question the game's pointer keeps to the first line: the browser's arrow shows
    // where the hand is further from it than a cell, and hides again near it.
    const cursor = () => page.evaluate(() => getComputedStyle(document.getElementById('screen')).cursor);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(300);
    await at(200, 150);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('screen')).cursor === 'default', null, { timeout: kPatienceMs })
      .catch(async () => { throw new Error(`at the exit question the hand over the Field shows the cursor ${await cursor()}`); });
    await at(200, 10);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('screen')).cursor === 'none', null, { timeout: kPatienceMs })
      .catch(async () => { throw new Error(`at the exit question the hand by the game's pointer shows the cursor ${await cursor()}`); });
    await page.keyboard.press('n');

    await byTouch(page, origin);
    await page.setViewportSize({ width: 800, height: 600 });

    // The language switch reloads the page with ?lang=en, keeping the clock, and back.
    await page.goto(`${origin}/?clock=43200`);
    await expectPicture(page, 'start.png', 'start-up before the language switch');
    await Promise.all([page.waitForNavigation(), page.click('#language')]);
    if (!page.url().endsWith('?clock=43200&lang=en')) throw new Error(`the switch led to ${page.url()}`);
    await expectPicture(page, 'start-en.png', 'start-up with ?lang=en');
    await Promise.all([page.waitForNavigation(), page.click('#language')]);
    await expectPicture(page, 'start.png', 'start-up with ?lang=ru');

    await badOptions(page, origin);

    // Enter on the focused language switch follows it; the game takes no bearing.
    await page.goto(`${origin}/?clock=43200`);
    await expectPicture(page, 'start.png', 'start-up before Enter on the switch');
    await page.focus('#language');
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    if (!page.url().endsWith('?clock=43200&lang=en')) throw new Error(`Enter on the focused switch led to ${page.url()}`);
    await expectPicture(page, 'start-en.png', 'after Enter on the switch');
    if (problems.length > 0) throw new Error(problems.join('\n'));
  } finally {
    await close(browser);
    server.close();
  }
  await mappedWhereDrawn(site);
  console.log('web page: start-up, Right, Enter and Esc Esc, a click, a focus click, aim then fix by touch, the page\'s buttons, ' +
              'swipes and pinches that do nothing, the language switch and Enter on it, bad options with a way out, ' +
              'and every CSS pixel mapped to the cell drawn under it, as on the headless host');
}

main().catch((error) => {
  console.error(`web page test failed: ${error.message}`);
  process.exit(1);
});
