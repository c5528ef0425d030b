// bench/web.sh's measurements of the page in Debian's headless Chromium on a phone-sized screen:
//   node page_bench.js GAME_URL BARE_URL BYTES_LOG RUNS
// prints one JSON line of figures (medians over RUNS fresh browsers, interleaved with the bare page
// asking for SDL's default context, WebGL 1, and asking for WebGL 2 as the game does).
'use strict';
const fs = require('node:fs');
const puppeteer = require('puppeteer-core');

const [gameUrl, bareUrl, bytesLog, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  const page = await browser.newPage();
  await page.setViewport(phone);
  return { browser, page };
}

// The first drawn frame, in ms from the start of the navigation.
async function firstFrame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.bayFirstFrame !== undefined, { timeout: 120000 });
  return page.evaluate(() => window.bayFirstFrame);
}

// The highest peak resident memory (VmHWM) of the browser's processes of one type, in MB.
async function peakMb(browser, type) {
  const cdp = await browser.target().createCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  let peak = 0;
  for (const p of processInfo.filter((q) => q.type === type)) {
    try {
      const m = /VmHWM:\s+(\d+)/.exec(fs.readFileSync(`/proc/${p.id}/status`, 'utf8'));
      if (m) peak = Math.max(peak, Number(m[1]) / 1024);
    } catch (e) { /* gone */ }
  }
  return peak;
}

function call(page, name, arg) {
  return page.evaluate((name, arg) => {
    const n = lengthBytesUTF8(arg) + 1, p = Module._malloc(n);
    stringToUTF8(arg, p, n);
    const r = UTF8ToString(Module['_' + name](p));
    Module._free(p);
    return r;
  }, name, arg);
}
async function tapUntil(page, target, shows) {
  for (let i = 0; i < 8; ++i) {
    const r = await call(page, 'bay_element_rect', target);
    if (r) {
      const [x, y, w, h] = r.split(' ').map(Number);
      await page.touchscreen.tap(x + w / 2, y + h / 2);
    }
    for (let t = 0; t < 15; ++t) {
      if (await call(page, 'bay_element_rect', shows)) return;
      await sleep(100);
    }
  }
  throw new Error(shows + ' not shown');
}

function logBytes() {
  try {
    return fs.readFileSync(bytesLog, 'utf8').split('\n').filter(Boolean)
      .reduce((sum, line) => sum + Number(line.split(' ').pop()), 0);
  } catch (e) { return 0; }
}

(async () => {
  const bare = [], bare2 = [], game = [], steps = [], again = [], bytes = [], tab = [], gpu = [], bareTab = [], work = [];
  for (let run = 0; run < runs; ++run) {
    {
      const { browser, page } = await launch();
      bare.push(await firstFrame(page, bareUrl));
      await sleep(1000);
      bareTab.push(await peakMb(browser, 'renderer'));
      await browser.close();
    }
    {
      const { browser, page } = await launch();
      bare2.push(await firstFrame(page, bareUrl + '?webgl=2'));
      await browser.close();
    }
    const { browser, page } = await launch();
    const before = logBytes();
    game.push(await firstFrame(page, gameUrl));
    steps.push(await page.evaluate(() => Object.fromEntries(window.bayStartSteps || [])));
    // The first visit includes the service worker's copy of the build.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
    await sleep(2000);
    bytes.push(logBytes() - before);
    again.push(await firstFrame(page, gameUrl));  // the second visit, from the offline copy
    if (run === 0) {
      // Level 1 played by touch: the game's own work per frame over the menu, the level and its win.
      const level = 'Canvas/Game Panel/Level 1';
      await tapUntil(page, 'Canvas/New Message Panel/Message Button', 'Canvas/Message Panel');
      await tapUntil(page, 'Canvas/Message Panel/Image Panel/Message 1/Instructions Panel/Close Button',
                     'Canvas/Message Panel/Close Button');
      await sleep(800);
      await tapUntil(page, 'Canvas/Message Panel/Close Button', level + '/Difference 1/Left Spot');
      for (const n of [1, 2, 3]) await tapUntil(page, `${level}/Difference ${n}/Left Spot`, `${level}/Difference ${n}/Left Spot/Found`);
      for (let t = 0; t < 300 && !(await call(page, 'bay_element_rect', 'Canvas/Winner Panel/Panel')); ++t) await sleep(100);
      await sleep(2000);
      work.push(JSON.parse(await page.evaluate(() => UTF8ToString(Module._bay_frame_work()))));
    }
    tab.push(await peakMb(browser, 'renderer'));
    gpu.push(await peakMb(browser, 'gpu'));
    await browser.close();
  }
  console.log(JSON.stringify({
    runs, bareFirstFrameMs: median(bare), bareWebgl2FirstFrameMs: median(bare2), gameFirstFrameMs: median(game), gameSecondVisitMs: median(again),
    firstVisitBytes: median(bytes), tabPeakMb: median(tab), gpuPeakMb: median(gpu), bareTabPeakMb: median(bareTab),
    frameWork: work[0],
    // The first visit's start, step by step (ms from the navigation's start, medians): each step's
    // end as the page noted it (Module.bayStartStep).
    firstVisitSteps: Object.fromEntries(Object.keys(steps[0] || {}).map((k) => [k, median(steps.map((s) => s[k]))])),
  }));
})().catch((e) => { console.error(e); process.exit(1); });
