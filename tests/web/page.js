// The page around the game, in chromium: loading progress on a slow link, a plain message for
// each way loading can fail, playing again after the end, the browser's keys, the sound device
// let go after the bell, a phone-sized window, and the page's basics in the browser's language.
//   node page.js SITE_FOLDER SCREENS_FOLDER   (start.png and start-en.png from the headless host)
'use strict';

const fs = require('fs');
const path = require('path');
const { serve, launch, close, pictureDifference, readPng, kPatienceMs } = require('./harness');

const [site, screens] = process.argv.slice(2).map((folder) => path.resolve(folder));
const start = readPng(path.join(screens, 'start.png'));

async function waitForStart(page, what, expected = start) {
  const deadline = Date.now() + kPatienceMs;
  let difference = '';
  do {
    difference = await pictureDifference(page, expected);
    if (difference === '') return;
    await page.waitForTimeout(50);
  } while (Date.now() < deadline);
  throw new Error(`${what}: the start-up screen is not shown: ${difference}`);
}

const panelText = (page) => page.evaluate(() => (document.getElementById('panel').hidden ? '' : document.getElementById('panel').innerText));

// Every console error and uncaught page error, for the pages that should have none.
function watchErrors(page) {
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
  return problems;
}

async function slowLoadShowsProgress(browser, origin) {
  const page = await browser.context.newPage();
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 40 * 1024, uploadThroughput: 40 * 1024 });
  await page.goto(`${origin}/?clock=43200`, { waitUntil: 'commit' });
  const seen = new Set();
  const deadline = Date.now() + kPatienceMs;
  while (Date.now() < deadline) {
    const state = await page.evaluate(() => {
      const bar = document.getElementById('progress');
      return { text: document.getElementById('panel').innerText, value: bar.value, max: bar.max, shown: !document.getElementById('panel').hidden,
               frame: window.karven && window.karven.frames > 0 };
    }).catch(() => null);
    if (state && state.frame) break;
    if (state && state.shown && state.value > 0 && state.value < state.max && /^Загрузка игры… \d+ из \d+ КБ\s*$/.test(state.text)) {
      seen.add(state.value);
    }
    await page.waitForTimeout(100);
  }
  if (seen.size < 2) throw new Error(`a slow load showed no growing progress (${seen.size} steps seen)`);
  await waitForStart(page, 'after the slow load');
  await page.close();
}

// Each way of failing gives its message in the page's language, and a button to reload.
const kFailures = [
  { what: 'karven.wasm cut off', setUp: (page) => page.route('**/karven.wasm', (route) => route.abort('connectionreset')),
    ru: 'связь с сервером прервалась', en: 'connection to the server was lost' },
  { what: 'karven.wasm missing', setUp: (page) => page.route('**/karven.wasm', (route) => route.fulfill({ status: 404, body: '' })),
    ru: 'Файла karven.wasm нет на сервере', en: 'The file karven.wasm is missing' },
  { what: 'karven.wasm damaged', setUp: (page) => page.route('**/karven.wasm', (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: 'not a program' })),
    ru: 'Файла karven.wasm нет на сервере или он повреждён', en: 'missing on the server or damaged' },
  { what: 'karven.js missing', setUp: (page) => page.route('**/karven.js', (route) => route.fulfill({ status: 404, body: '' })),
    ru: 'Файла karven.js нет на сервере', en: 'The file karven.js is missing' },
  // The message stays when karven.wasm finishes arriving after it.
  { what: 'karven.js missing while karven.wasm arrives', setUp: async (page) => {
      await page.route('**/karven.js', (route) => route.fulfill({ status: 404, body: '' }));
      await page.route('**/karven.wasm', async (route) => { await new Promise((done) => setTimeout(done, 1000)); await route.continue(); });
    }, holdMs: 2000, ru: 'Файла karven.js нет на сервере', en: 'The file karven.js is missing' },
  { what: 'no WebAssembly', setUp: (page) => page.addInitScript(() => { delete window.WebAssembly; }),
    ru: 'не умеет запускать WebAssembly', en: 'cannot run WebAssembly' },
  { what: 'an error inside the program', setUp: (page) => page.addInitScript(() => {
      window.addEventListener('keydown', () => { window.Module.karven.present = null; }, true);
    }), press: 'ArrowRight', ru: 'В программе произошла ошибка', en: 'An error inside the program' },
];

async function failuresSayWhat(browser, origin) {
  for (const failure of kFailures) {
    const page = await browser.context.newPage();
    await failure.setUp(page);
    await page.goto(`${origin}/?clock=43200`);
    if (failure.press) {
      await waitForStart(page, failure.what);
      await page.keyboard.press(failure.press);
    }
    let text = '';
    for (const deadline = Date.now() + kPatienceMs; !text.includes(failure.ru) && Date.now() < deadline;) {
      await page.waitForTimeout(50);
      text = await panelText(page);
    }
    if (failure.holdMs) {
      await page.waitForTimeout(failure.holdMs);
      text = await panelText(page);
    }
    if (!text.includes(failure.ru) || text.includes(failure.en)) throw new Error(`${failure.what}: the page says '${text}'`);
    if (!text.includes('Обновить страницу')) throw new Error(`${failure.what}: no reload button`);
    await page.close();
  }
}

// Esc, Esc and the closing screen's key: the run is over.
async function playToTheEnd(page) {
  await page.keyboard.press('Escape');
  await page.waitForTimeout(300);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(300);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.karven.ended && window.karven.exitStatus === 0, null, { timeout: kPatienceMs });
}

async function playAgainAndBrowserKeys(browser, origin) {
  const page = await browser.context.newPage();
  const problems = watchErrors(page);
  await page.goto(`${origin}/?clock=43200`);
  await waitForStart(page, 'start-up');
  // A listener behind the page's own sees whether the page kept a key from the browser.
  await page.evaluate(() => {
    window.kept = [];
    window.addEventListener('keydown', (e) => window.kept.push(`${e.key}:${e.defaultPrevented}`));
  });
  const cursor = () => page.evaluate(() => getComputedStyle(document.getElementById('screen')).cursor);
  if (await cursor() !== 'none') throw new Error(`during play the browser's pointer shows over the picture (${await cursor()})`);
  await page.keyboard.press('ArrowRight');
  for (const key of ['Tab', 'Alt+ArrowLeft', 'F5', 'Control+r']) await page.keyboard.press(key);
  const kept = await page.evaluate(() => window.kept);
  const expected = ['ArrowRight:true', 'Tab:false', 'Alt:false', 'ArrowLeft:false', 'F5:false', 'Control:false', 'r:false'];
  if (kept.join() !== expected.join()) throw new Error(`browser keys during play: ${kept.join()} (expected ${expected.join()})`);
  // Tab has taken the focus to a control of the page, which now takes the keys; the picture takes
  // them again once it has the focus.
  await page.focus('#screen');

  for (const how of ['Enter', 'button', 'click']) {
    await playToTheEnd(page);
    const text = await panelText(page);
    if (!text.includes('Игра окончена.') || !text.includes('Играть снова')) throw new Error(`after the end the page says '${text}'`);
    if (await cursor() === 'none') throw new Error('after the end the browser\'s pointer is still hidden');
    if (how === 'Enter') await page.keyboard.press('Enter');
    else if (how === 'button') await page.click('#action');
    else await page.mouse.click(100, 100);
    await waitForStart(page, `play again by ${how}`);
    const status = await page.evaluate(() => [window.karven.ended, document.getElementById('panel').hidden]);
    if (status[0] || !status[1]) throw new Error(`play again by ${how}: the run did not begin cleanly`);
  }
  await page.evaluate(() => { window.before = 'this page'; });
  await page.reload();
  await waitForStart(page, 'after a reload');
  if (await page.evaluate(() => window.before) !== undefined) throw new Error('the reload did not load the page anew');
  if (problems.length > 0) throw new Error(problems.join('\n'));
  await page.close();
}

// Keys make no sound device; the bell opens one and lets it go once the tone is over.
async function soundIsLetGo(browser, origin) {
  const page = await browser.context.newPage();
  await page.goto(`${origin}/?clock=43200`);
  await waitForStart(page, 'start-up');
  await page.keyboard.press('ArrowRight');
  await page.mouse.click(100, 100);
  if (await page.evaluate(() => window.karven.audio !== null)) throw new Error('a key press or a click opened the sound device');
  await page.evaluate(() => window.karven.beep());
  await page.waitForFunction(() => window.karven.audio && window.karven.audio.state === 'running', null, { timeout: kPatienceMs })
    .catch(() => { throw new Error('the bell did not start the sound device'); });
  await page.waitForFunction(() => window.karven.audio.state === 'suspended', null, { timeout: kPatienceMs })
    .catch(() => { throw new Error('the sound device still runs after the bell'); });
  await page.close();
}

// A phone: upright, the picture fits the width and the page asks to turn it; sideways (844 x
// 390, where single strokes of the labels once broke up), the picture is drawn at 520 x 390
// device pixels, 13/16 across and 39/35 down, so that every block of 16 x 35 picture pixels is
// exactly 13 x 39 drawn pixels: averaging keeps each block's light, a dropped stroke does not.
async function phone(browser, origin) {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 390, height: 844 });
  await page.goto(`${origin}/?clock=43200`);
  await waitForStart(page, 'start-up on a phone');
  const upright = await page.evaluate(() => {
    const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
    return { size: [canvas.width, canvas.height], box: [box.width, box.height], inside: box.right <= innerWidth && box.bottom <= innerHeight,
             turn: getComputedStyle(document.getElementById('turn')).display };
  });
  if (upright.size.join() !== '390,292' || !upright.inside) {
    throw new Error(`on a 390 x 844 phone the picture is ${upright.size.join(' x ')} pixels in a box of ${upright.box.join(' x ')}`);
  }
  if (upright.turn === 'none') throw new Error('a phone held upright is not asked to turn');
  // The page's controls never cover the picture, upright, in a small window or turned.
  for (const [width, height] of [[390, 844], [600, 400], [844, 390]]) {
    await page.setViewportSize({ width, height });
    const covered = await page.evaluate(() => {
      const picture = document.getElementById('screen').getBoundingClientRect();
      return Array.from(document.querySelectorAll('#controls a, #controls label, #keys button')).filter((element) => {
        const box = element.getBoundingClientRect();
        return box.width > 0 && box.left < picture.right && box.right > picture.left && box.top < picture.bottom && box.bottom > picture.top;
      }).map((element) => element.id || element.textContent);
    });
    if (covered.length > 0) throw new Error(`at ${width} x ${height} the picture is covered by ${covered.join(', ')}`);
  }
  await page.setViewportSize({ width: 390, height: 844 });

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(300);
  const sideways = await page.evaluate(() => {
    const canvas = document.getElementById('screen'), image = window.karven.image;
    const drawn = window.karven.context.getImageData(0, 0, canvas.width, canvas.height).data;
    // The mean light (red + green + blue) of one block of a picture.
    const light = (pixels, width, x0, y0, w, h) => {
      let sum = 0;
      for (let y = y0; y < y0 + h; ++y) for (let x = x0; x < x0 + w; ++x) for (let k = 0; k < 3; ++k) sum += pixels[4 * (y * width + x) + k];
      return sum / (w * h);
    };
    const worst = { difference: 0, at: null };
    for (let by = 0; by < 10; ++by) {
      for (let bx = 0; bx < 40; ++bx) {
        const difference = Math.abs(light(drawn, canvas.width, 13 * bx, 39 * by, 13, 39) - light(image.data, image.width, 16 * bx, 35 * by, 16, 35));
        if (difference > worst.difference) { worst.difference = difference; worst.at = [16 * bx, 35 * by]; }
      }
    }
    return { size: [canvas.width, canvas.height], turn: getComputedStyle(document.getElementById('turn')).display, worst };
  });
  if (sideways.size.join() !== '520,390' || sideways.turn !== 'none') {
    throw new Error(`turned sideways: the picture is ${sideways.size.join(' x ')} pixels, the hint ${sideways.turn}`);
  }
  if (sideways.worst.difference > 2) {
    throw new Error(`turned sideways: the block of the picture at (${sideways.worst.at.join(',')}) is drawn with its mean light ` +
                    `off by ${sideways.worst.difference.toFixed(1)}`);
  }
  await page.close();
}

// The page in the browser's language, Russian or English, every text of it in that language
// alone; the switch offers the other.
async function pageBasics(origin) {
  const cases = [
    { locale: 'ru-RU', lang: 'ru', picture: start, label: /поле/, words: ['Enter', 'Esc', 'Scroll Lock', 'Мышь', 'Касание'], other: 'English',
      foreign: /[A-Za-z]{4,}/, over: 'Игра окончена.' },
    { locale: 'en-US', lang: 'en', picture: readPng(path.join(screens, 'start-en.png')), label: /field/,
      words: ['Enter', 'Esc', 'Scroll Lock', 'Mouse', 'Touch'], other: 'Русский', foreign: /[А-Яа-яЁё]/, over: 'The game is over.' },
  ];
  for (const c of cases) {
    const browser = await launch({ locale: c.locale });
    try {
      const page = await browser.context.newPage();
      const problems = watchErrors(page);
      await page.goto(`${origin}/?clock=43200`);
      await waitForStart(page, `start-up, the browser in ${c.locale}`, c.picture);
      const basics = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const described = (canvas.getAttribute('aria-describedby') || '').split(' ').map((id) => document.getElementById(id));
        return { lang: document.documentElement.lang, title: document.title, label: canvas.getAttribute('aria-label') || '',
                 description: described.map((element) => (element ? element.textContent : '')).join(' '),
                 described: described.every((element) => element && element.offsetParent !== null),
                 about: document.getElementById('about').innerText, switchText: document.getElementById('language').textContent };
      });
      if (basics.lang !== c.lang) throw new Error(`${c.locale}: the page says lang="${basics.lang}"`);
      if (!basics.title.includes('KARVEN')) throw new Error(`the title is '${basics.title}'`);
      if (!c.label.test(basics.label)) throw new Error(`${c.locale}: the canvas is named '${basics.label}'`);
      if (!basics.described) throw new Error(`${c.locale}: the canvas is described by instructions that are not shown`);
      for (const words of c.words) {
        if (!basics.description.includes(words)) throw new Error(`${c.locale}: the instructions beside the picture do not mention ${words}`);
      }
      const words = basics.about.replace(/KARVEN|Enter|Esc|Scroll Lock|Ctrl|Alt/g, '');
      if (c.foreign.test(words)) throw new Error(`${c.locale}: the instructions mix languages: '${words.match(c.foreign)[0]}'`);
      if (basics.switchText !== c.other) throw new Error(`${c.locale}: the switch offers '${basics.switchText}'`);
      await playToTheEnd(page);
      const text = await panelText(page);
      if (!text.includes(c.over) || c.foreign.test(text)) throw new Error(`${c.locale}: after the end the page says '${text}'`);
      for (const [file, type] of [['favicon.png', 'image/png'], ['apple-touch-icon.png', 'image/png'], ['manifest.webmanifest', 'application/manifest+json']]) {
        const response = await page.request.get(`${origin}/${file}`);
        if (response.status() !== 200 || !response.headers()['content-type'].startsWith(type)) {
          throw new Error(`${file}: status ${response.status()}, ${response.headers()['content-type']}`);
        }
      }
      await page.waitForTimeout(500);
      if (problems.length > 0) throw new Error(problems.join('\n'));
    } finally {
      await close(browser);
    }
  }
}

// Hints: F2 tints the cells over the picture, never in it, and outlines the analyst's choice; a
// whole game played by the analyst's fixes ends with its review (each fix, the Score and the
// analyst's), and the game is kept in the browser across a reload.
async function hintsReviewAndHistory(browser, origin) {
  const lines = fs.readFileSync(path.join(screens, 'analyst.txt'), 'utf8').trim().split('\n');
  const fixes = lines.filter((line) => line.startsWith('fix ')).map((line) => line.split(' ')[3]);
  const score = lines[lines.length - 1].split(' ')[3];
  const page = await browser.context.newPage();
  const problems = watchErrors(page);
  await page.goto(`${origin}/?clock=43200`);
  await waitForStart(page, 'start-up before the hints');
  await page.evaluate(() => localStorage.removeItem('karven.games'));
  const tinted = () => page.evaluate(() => {
    const hints = document.getElementById('hints'), data = hints.getContext('2d').getImageData(0, 0, 640, 350).data;
    let count = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i] > 0) ++count;
    return getComputedStyle(hints).display === 'none' ? -1 : count;
  });
  await page.keyboard.press('F2');
  if ((await tinted()) <= 0) throw new Error('F2 shows no hints over the picture');
  await waitForStart(page, 'with the hints on, the picture itself');
  if (!(await page.evaluate(() => document.getElementById('hints-on').checked))) throw new Error('the hints box does not say the hints are on');
  await page.click('#hints-setting');
  if ((await tinted()) !== -1) throw new Error('the hints box does not take the hints off');
  await page.focus('#screen');
  for (const code of fixes) {
    for (const key of [code[0], code[1], 'Enter']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(120);
    }
    await page.waitForTimeout(250);
  }
  await page.waitForFunction(() => !document.getElementById('review').hidden, null, { timeout: kPatienceMs })
    .catch(() => { throw new Error('no review after the game'); });
  const review = await page.evaluate(() => ({ scores: document.getElementById('review-scores').textContent,
                                              rows: Array.from(document.querySelectorAll('#review-fixes tr')).map((tr) => tr.innerText.split('\t')) }));
  if (review.scores !== `Очки: ${score}; анализатор на том же поле: ${score}.`) throw new Error(`the review says '${review.scores}'`);
  if (review.rows.length !== fixes.length || review.rows.some((cells, k) => cells[1] !== fixes[k] || cells[5] !== fixes[k])) {
    throw new Error(`the review lists ${JSON.stringify(review.rows)}, not the analyst's fixes ${fixes.join(' ')}`);
  }
  await page.reload();
  await waitForStart(page, 'after a reload with a game kept');
  const kept = await page.evaluate(() => [document.getElementById('history').hidden, document.getElementById('history-summary').textContent,
                                          document.querySelectorAll('#history-games tr').length]);
  if (kept[0] || kept[2] !== 1 || !kept[1].includes(`лучшие ${score};`)) throw new Error(`the games kept: ${JSON.stringify(kept)}`);
  if (problems.length > 0) throw new Error(problems.join('\n'));
  await page.close();
}

// After one visit the service worker has the page: offline, a reload still starts the game,
// and chromium finds nothing in the way of installing it.
async function offlineAndInstallable(origin) {
  const browser = await launch({ serviceWorkers: 'allow' });
  try {
    const page = await browser.context.newPage();
    const problems = watchErrors(page);
    await page.goto(`${origin}/?clock=43200`);
    await waitForStart(page, 'the first visit');
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
      if (navigator.serviceWorker.controller) resolve();
      else navigator.serviceWorker.addEventListener('controllerchange', resolve);
    })));
    const cdp = await browser.context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    if (manifest.errors.length > 0) throw new Error(`the manifest: ${JSON.stringify(manifest.errors)}`);
    const installability = await cdp.send('Page.getInstallabilityErrors');
    if (installability.installabilityErrors.length > 0) throw new Error(`not installable: ${JSON.stringify(installability.installabilityErrors)}`);
    await browser.context.setOffline(true);
    await page.reload();
    await waitForStart(page, 'a reload offline');
    if (problems.length > 0) throw new Error(problems.join('\n'));
  } finally {
    await close(browser);
  }
}

async function main() {
  const { server, origin } = await serve(site);
  const browser = await launch();
  try {
    await pageBasics(origin);
    await playAgainAndBrowserKeys(browser, origin);
    await soundIsLetGo(browser, origin);
    await hintsReviewAndHistory(browser, origin);
    await phone(browser, origin);
    await failuresSayWhat(browser, origin);
    await slowLoadShowsProgress(browser, origin);
    await offlineAndInstallable(origin);
  } finally {
    await close(browser);
    server.close();
  }
  console.log('web page: basics in Russian and English, play again, browser keys, sound let go, hints, review and games kept, a phone, failures said plainly, loading progress, offline and installable');
}

main().catch((error) => {
  console.error(`web page test failed: ${error.message}`);
  process.exit(1);
});
