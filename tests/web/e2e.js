// Plays the built page in chromium and compares what the canvas shows with the headless host's
// screen files of the same run: the start-up screen, a Right step of the Receiver, a fix (the
// first line changes), the closing screen after Esc, Esc, a click, a focus click that does
// nothing, taps on a phone, the English start-up after the page's language switch and the
// Russian after it again, and a bad ?clock= and ?lang= refused.
//   node e2e.js SITE_FOLDER SCREENS_FOLDER
//     (start.png right.png fix.png closing.png click.png tap.png touch.png held.png start-en.png)
'use strict';

const path = require('path');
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

function rowsDiffer(a, b, fromRow, toRow) {
  const bytes = a.width * 3;
  return a.rgb.compare(b.rgb, fromRow * bytes, (toRow + 1) * bytes, fromRow * bytes, (toRow + 1) * bytes) !== 0;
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
    const box = await page.locator('#screen').boundingBox();
    const at = (x, y) => page.mouse.move(box.x + (x / 640) * box.width, box.y + (y / 350) * box.height);
    await at(5, 5);
    await at(26.5, 38.5);
    await page.mouse.down();
    await page.mouse.up();
    await expectPicture(page, 'click.png', 'after a click in the top left corner');

    // The click that brings the page forward is the browser's: with the focus elsewhere a click
    // on cell 55 leaves the Receiver on cell 11; with the focus back it moves it.
    const rowsOfRow1 = () => page.evaluate(() => Array.from(window.karven.image.data.slice(37 * 640 * 4, 64 * 640 * 4)).join(','));
    await at(169.5, 162.5);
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

    // By touch on a phone held upright: a tap fixes the tapped cell; a two-finger tap opens
    // the exit question and a second one cancels it, so that a tap fixes again; a press held
    // long does what two fingers do.
    await page.setViewportSize({ width: 390, height: 844 });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await page.goto(`${origin}/?clock=43200`);
    await expectPicture(page, 'start.png', 'start-up on a phone');
    const screen = await page.locator('#screen').boundingBox();
    const touchAt = (x, y) => ({ x: screen.x + ((x + 0.5) / 640) * screen.width, y: screen.y + ((y + 0.5) / 350) * screen.height });
    const tap = async (points) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    await tap([touchAt(105, 134)]);
    const tapped = await expectPicture(page, 'tap.png', 'after a tap on cell 34');
    await tap([touchAt(105, 134), touchAt(135, 134)]);
    await page.waitForTimeout(600);
    if ((await pictureDifference(page, tapped)) === '') throw new Error('a two-finger tap did not open the exit question');
    await tap([touchAt(105, 134), touchAt(135, 134)]);
    await page.waitForTimeout(600);
    if (await page.evaluate(() => window.karven.ended)) throw new Error('the second two-finger tap ended the game');
    await tap([touchAt(169, 162)]);
    await expectPicture(page, 'touch.png', 'after the exit question cancelled and a tap on cell 55');
    const hold = async (point) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
      await page.waitForTimeout(700);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    await hold(touchAt(169, 162));
    await page.waitForTimeout(500);
    if ((await pictureDifference(page, readPng(path.join(screens, 'touch.png')))) === '') {
      throw new Error('a press held long did not open the exit question');
    }
    await hold(touchAt(169, 162));
    await expectPicture(page, 'held.png', 'after the exit question opened and cancelled by presses held long');
    await page.setViewportSize({ width: 800, height: 600 });

    // The language switch reloads the page with ?lang=en, keeping the clock, and back.
    await page.goto(`${origin}/?clock=43200`);
    await expectPicture(page, 'start.png', 'start-up before the language switch');
    await Promise.all([page.waitForNavigation(), page.click('#language')]);
    if (!page.url().endsWith('?clock=43200&lang=en')) throw new Error(`the switch led to ${page.url()}`);
    await expectPicture(page, 'start-en.png', 'start-up with ?lang=en');
    await Promise.all([page.waitForNavigation(), page.click('#language')]);
    await expectPicture(page, 'start.png', 'start-up with ?lang=ru');

    for (const [query, named] of [['clock=86400', 'clock=86400:'], ['clock=43200&lang=de', 'lang=de:']]) {
      await page.goto(`${origin}/?${query}`);
      await page.waitForFunction(() => window.karven && window.karven.ended && window.karven.exitStatus !== null, null, { timeout: kPatienceMs });
      const refusal = await page.evaluate(() => [window.karven.exitStatus, document.getElementById('panel').innerText]);
      if (refusal[0] !== 2 || !refusal[1].includes(named)) {
        throw new Error(`?${query} was not refused by name: status ${refusal[0]}, message '${refusal[1]}'`);
      }
    }
    if (problems.length > 0) throw new Error(problems.join('\n'));
  } finally {
    await close(browser);
    server.close();
  }
  console.log('web page: start-up, Right, Enter and Esc Esc, a click, a focus click, taps, two-finger taps and long presses on a phone, the language switch to ?lang=en and back as on the headless host; a bad ?clock= and ?lang= refused');
}

main().catch((error) => {
  console.error(`web page test failed: ${error.message}`);
  process.exit(1);
});
