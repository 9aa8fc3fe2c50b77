// Measures the served page in Debian's chromium: what one load transfers, the time to the first
// frame, the renderer's CPU while the game waits (before a key, after one, and while the exit
// question blinks) with any audio process left running, how soon a key shows, and Lighthouse's
// four scores.
//   node web_page.js SITE_FOLDER LOADS IDLE_SECONDS LIGHTHOUSE_COMMAND
// Exit status 1 when a figure misses its goal (each line says so).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, close } = require('../tests/web/harness');

const [site, loadsText, idleText, lighthouse] = process.argv.slice(2);
const loads = Number(loadsText), idleSeconds = Number(idleText);

const kTicksPerSecond = 100;  // USER_HZ of /proc/PID/stat
const kGoals = { transferKB: 150, waitingPercent: 1.5, questionPercent: 3 };
const kScoreGoals = { performance: 0.9, accessibility: 0.95, 'best-practices': 0.95, seo: 0.95 };
const kLighthouseRuns = Number(process.env.LIGHTHOUSE_RUNS || 3);
const kKeyPresses = 40;
let missed = false;

function report(line, ok) {
  console.log(ok ? line : `${line}  <-- misses its goal`);
  if (!ok) missed = true;
}

function processes() {
  const table = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = fs.readFileSync(`/proc/${name}/cmdline`, 'utf8').replace(/\0/g, ' ');
      table.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), cmdline });
    } catch (e) { /* gone meanwhile */ }
  }
  return table;
}

// The processes of the chromium that uses this profile folder whose command line has marker.
function ours(profile, marker) {
  const table = processes();
  const inProfile = (pid) => {
    for (let at = pid, steps = 0; at > 1 && steps < 16; at = table.get(at)?.parent ?? 0, ++steps) {
      if (table.get(at)?.cmdline.includes(profile)) return true;
    }
    return false;
  };
  return [...table.entries()].filter(([pid, p]) => p.cmdline.includes(marker) && inProfile(pid)).map(([pid]) => pid);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The busiest renderer's share of one core over the idle time: the page's own renderer; the
// others hold chromium's own pages or wait spare for the next tab.
async function rendererPercent(page, profile) {
  const pids = ours(profile, '--type=renderer');
  if (pids.length === 0) throw new Error('no renderer process of this chromium found');
  const ticks = () => { const table = processes(); return pids.map((pid) => table.get(pid)?.ticks ?? 0); };
  const before = ticks(), started = process.hrtime.bigint();
  await page.waitForTimeout(idleSeconds * 1000);
  const after = ticks();
  const wallSeconds = Number(process.hrtime.bigint() - started) / 1e9;
  return Math.max(...after.map((t, i) => (t - before[i]) / kTicksPerSecond)) * 100 / wallSeconds;
}

// Loads the game at noon in page and waits until its whole start-up screen stands; gives page.
async function startGame(page, origin) {
  await page.goto(`${origin}/?clock=43200`);
  await page.waitForFunction(() => window.karven && window.karven.firstWaitMs > 0, null, { timeout: 20000 });
  return page;
}

async function transfer(browser, origin) {
  const page = await browser.context.newPage();
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  const bytes = new Map();
  cdp.on('Network.loadingFinished', (event) => bytes.set(event.requestId, event.encodedDataLength));
  await startGame(page, origin);
  await page.waitForTimeout(1000);
  await page.close();
  const kb = [...bytes.values()].reduce((a, b) => a + b, 0) / 1024;
  report(`one load transfers ${kb.toFixed(1)} KB in ${bytes.size} files (goal at most ${kGoals.transferKB} KB)`, kb <= kGoals.transferKB);
}

async function firstFrames(browser, origin) {
  const frames = [];
  for (let i = 0; i < loads; ++i) {
    const page = await startGame(await browser.context.newPage(), origin);
    frames.push(await page.evaluate(() => [window.karven.firstFrameMs, window.karven.firstWaitMs]));
    await page.close();
  }
  const whole = frames.map((f) => f[1]);
  console.log(`first frame after navigation: ${median(frames.map((f) => f[0])).toFixed(0)} ms; of the whole ` +
              `start-up screen ${median(whole).toFixed(0)} ms (medians of ${frames.length} loads; ` +
              `the first load ${whole[0].toFixed(0)} ms, the slowest ${Math.max(...whole).toFixed(0)} ms)`);
}

async function waiting(browser, origin) {
  const page = await startGame(await browser.context.newPage(), origin);
  await page.waitForTimeout(1000);
  const phases = [['before a key', null, kGoals.waitingPercent], ['after a key', 'ArrowRight', kGoals.waitingPercent],
                  ['while the exit question blinks', 'Escape', kGoals.questionPercent]];
  for (const [what, key, goal] of phases) {
    if (key) { await page.keyboard.press(key); await page.waitForTimeout(1000); }
    const percent = await rendererPercent(page, browser.profile);
    const audio = ours(browser.profile, 'audio.mojom.AudioService').length;
    report(`renderer CPU while the game waits ${what}: ${percent.toFixed(2)}% of one core over ${idleSeconds} s ` +
           `(goal at most ${goal}%); audio processes running: ${audio}`, percent <= goal && audio === 0);
  }
  await page.close();
}

// The server answers from this process, so lighthouse runs beside it, not in its way.
function runLighthouse(args) {
  return new Promise((resolve, reject) => {
    childProcess.execFile(lighthouse, args, { encoding: 'utf8', timeout: 180000, maxBuffer: 1 << 24 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`lighthouse failed: ${(stderr || error.message).trim().split('\n').slice(-3).join(' ')}`));
      else resolve();
    });
  });
}

// How soon a key shows: the time from a key press to the next picture the page draws, for
// presses at random moments of the game's waiting.
async function keyToFrame(browser, origin) {
  const page = await startGame(await browser.context.newPage(), origin);
  const delays = [];
  for (let i = 0; i < kKeyPresses; ++i) {
    await page.waitForTimeout(150 + Math.random() * 150);
    delays.push(await page.evaluate(() => new Promise((resolve) => {
      const frames = window.karven.frames, pressed = performance.now();
      window.dispatchEvent(new KeyboardEvent('keydown', { code: 'ArrowRight' }));
      const look = () => (window.karven.frames !== frames ? resolve(performance.now() - pressed) : setTimeout(look, 0));
      look();
    })));
  }
  await page.close();
  console.log(`key to picture: ${median(delays).toFixed(1)} ms (median of ${delays.length}; the slowest ` +
              `${Math.max(...delays).toFixed(1)} ms)`);
}

async function lighthouseScores(origin) {
  const runs = [];
  for (let i = 0; i < kLighthouseRuns; ++i) {
    const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'karven-lighthouse-')), 'report.json');
    const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
    const flags = `--headless=new --disable-gpu${asRoot ? ' --no-sandbox' : ''}`;
    await runLighthouse([`${origin}/?clock=43200`, '--quiet', '--output=json', `--output-path=${out}`, `--chrome-path=${process.env.CHROMIUM}`,
                         `--chrome-flags=${flags}`, `--only-categories=${Object.keys(kScoreGoals).join(',')}`]);
    const result = JSON.parse(fs.readFileSync(out, 'utf8'));
    fs.rmSync(path.dirname(out), { recursive: true, force: true });
    runs.push(result.categories);
  }
  const line = Object.entries(kScoreGoals).map(([name, goal]) => {
    const score = median(runs.map((categories) => categories[name].score));
    if (score < goal) missed = true;
    return `${name} ${score.toFixed(2)}${score < goal ? ` (below ${goal})` : ''}`;
  });
  console.log(`Lighthouse (medians of ${kLighthouseRuns} runs): ${line.join(', ')}`);
}

(async () => {
  const { server, origin } = await serve(site);
  const browser = await launch();
  try {
    await transfer(browser, origin);
    await firstFrames(browser, origin);
  } finally {
    await close(browser);
  }
  // Waiting is measured in a browser of its own with the one page, as a player has it.
  const player = await launch();
  try {
    await waiting(player, origin);
    await keyToFrame(player, origin);
  } finally {
    await close(player);
  }
  try {
    await lighthouseScores(origin);
  } finally {
    server.close();
  }
  process.exit(missed ? 1 : 0);
})().catch((error) => { console.error(`scripts/web-measure: ${error.message}`); process.exit(1); });
