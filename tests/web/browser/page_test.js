// The browser build in a real browser: Debian's Chromium, headless, on a phone-sized screen with
// touch, drives the page as a player does. The page is served by scripts/web-serve.py as any static
// host would; the last test stops the server to show that a second visit plays offline.
//   node --test page_test.js   (scripts/web-test.sh sets it up: SITE, SHOTS, the desktop program)
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { reloadAtRandom, hook: pageHook } = require('./reloads.js');

const root = path.resolve(__dirname, '../../..');
const site = process.env.SITE || path.join(root, 'build-web/site');
const shots = process.env.SHOTS || path.join(root, 'build-web/screenshots');
const desktopProgram = process.env.DESKTOP_PROGRAM || path.join(root, 'build/doubloon-bay');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone: 390 x 844 points at three pixels a point, touch only.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const letterbox = [8, 20, 32];  // the bars beside the game's screen

let server, url, browser, page;
const problems = [];  // errors the page threw or logged
let firstSky;  // a patch of the menu's sky in the first test (a picture), as a PNG in base64
// Where that patch is: the menu's sky below the left cloud, which no panel of the menu covers.
const skyOf = (screen) => ({ x: screen.x + screen.w * 0.02, y: screen.y + screen.h * 0.17, width: screen.w * 0.07, height: screen.h * 0.02 });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function startServer(folder = site) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'scripts/web-serve.py'), folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    child.stdout.on('data', (chunk) => {
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (found) resolve({ child, url: found[0] });
    });
    child.on('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
}

// Calls one of the page's test hooks with a text argument and gives its answer.
const hook = (name, arg) => pageHook(page, name, arg);
const rectOf = async (elementPath) => {
  const text = await hook('bay_element_rect', elementPath);
  if (!text) return null;
  const [x, y, w, h] = text.split(' ').map(Number);
  return { x, y, w, h };
};
const storeInt = (key) => hook('bay_store_int', key);

// A tap with a finger at an element's centre, as the engine places it on the page.
async function tap(elementPath) {
  const r = await rectOf(elementPath);
  assert.ok(r, elementPath + ' is not shown');
  await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
}

async function waitShown(elementPath, timeout = 30000) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    if (await rectOf(elementPath)) return;
    await sleep(100);
  }
  await page.screenshot({ path: path.join(shots, 'not-shown.png') });
  assert.fail(elementPath + ' was not shown within ' + timeout + ' ms (the page as it was: not-shown.png)');
}

// Taps until `shows` is shown: a tap in a fade (whose black panel takes every press) is a
// player's tap that did nothing, and the player taps again.
async function tapUntil(elementPath, shows, tries = 6) {
  for (let i = 0; i < tries; ++i) {
    await tap(elementPath);
    const until = Date.now() + 1500;
    while (Date.now() < until) {
      if (await rectOf(shows)) return;
      await sleep(100);
    }
  }
  assert.fail(`${shows} was not shown after ${tries} taps on ${elementPath}`);
}

async function open() {
  await page.goto(url, { waitUntil: 'load' });
  // The page's loading text goes once the game has drawn its first frame.
  await page.waitForFunction(() => document.getElementById('status').hidden, { timeout: 60000 });
}

// Mean difference per colour channel (0..255) of two PNGs, both drawn at 54 x 96 pixels.
function pictureDistance(a, b) {
  return page.evaluate(async (a, b) => {
    const pixels = async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = 54; c.height = 96;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, 54, 96);
      return g.getImageData(0, 0, 54, 96).data;
    };
    const pa = await pixels(a), pb = await pixels(b);
    let sum = 0, n = 0;
    for (let i = 0; i < pa.length; i += 4)
      for (let k = 0; k < 3; ++k) { sum += Math.abs(pa[i + k] - pb[i + k]); ++n; }
    return sum / n;
  }, a, b);
}

async function newTab() {
  page = await browser.newPage();
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  await page.setViewport(phone);
}

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  ({ child: server, url } = await startServer());
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  await newTab();
});

after(async () => {
  if (browser) await browser.close();
  if (server && server.exitCode === null) server.kill();
});

test('the page loads and its first frame shows the menu, sharp and unstretched', async () => {
  await open();
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
             ratio: devicePixelRatio, scroll: document.scrollingElement.scrollHeight };
  });
  assert.equal(canvas.cssWidth, phone.width);
  assert.equal(canvas.cssHeight, phone.height);
  assert.equal(canvas.width, phone.width * phone.deviceScaleFactor, 'one canvas pixel per screen pixel');
  assert.equal(canvas.height, phone.height * phone.deviceScaleFactor);
  assert.ok(canvas.scroll <= phone.height, 'nothing to scroll');

  // The game's screen keeps its shape: 1080 x 1920 fitted across the phone, bars above and below.
  const screen = await rectOf('Canvas');
  assert.ok(screen, 'the menu is shown');
  assert.ok(Math.abs(screen.w / screen.h - 1080 / 1920) < 0.01, `screen ${screen.w} x ${screen.h}`);
  assert.ok(Math.abs(screen.w - phone.width) < 1 && screen.y > 50, 'fitted to the width, centred');

  await sleep(300);
  const shot = await page.screenshot({ path: path.join(shots, 'menu.png') });
  const bar = await page.screenshot({ encoding: 'base64', clip: { x: 0, y: 0, width: phone.width, height: screen.y - 2 } });
  const game = await page.screenshot({ encoding: 'base64', clip: { x: screen.x, y: screen.y, width: screen.w, height: screen.h } });
  assert.ok(shot.length > 0);
  firstSky = await page.screenshot({ encoding: 'base64', clip: skyOf(screen) });
  // The bars are the bars' colour...
  const barColour = await page.evaluate(async (data) => {
    const img = new Image(); img.src = 'data:image/png;base64,' + data; await img.decode();
    const c = document.createElement('canvas'); c.width = img.width; c.height = img.height;
    const g = c.getContext('2d'); g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(Math.floor(img.width / 2), Math.floor(img.height / 2), 1, 1).data.slice(0, 3));
  }, bar);
  barColour.forEach((v, i) => assert.ok(Math.abs(v - letterbox[i]) <= 2, `bar colour ${barColour}`));
  // ...and the screen between them is the menu as the desktop draws it (a fresh progress file).
  if (fs.existsSync(desktopProgram)) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bay-web-test-'));
    const reference = path.join(folder, 'menu.png');
    execFileSync(desktopProgram, ['--headless', '--lang', 'en', '--data-dir', folder, '--screenshot', reference],
                 { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', LANG: 'en_US.UTF-8' }, stdio: 'ignore' });
    const expected = fs.readFileSync(reference).toString('base64');
    fs.rmSync(folder, { recursive: true, force: true });
    // On a loaded machine the page's game clock may still be in the menu's fade-in at the first
    // look: the menu must come to the desktop's drawing within a few seconds.
    let distance = await pictureDistance(game, expected);
    for (let look = 0; distance >= 8 && look < 10; ++look) {
      await sleep(500);
      const again = await page.screenshot({ encoding: 'base64', clip: { x: screen.x, y: screen.y, width: screen.w, height: screen.h } });
      distance = await pictureDistance(again, expected);
    }
    assert.ok(distance < 8, `the page's menu differs from the desktop's by ${distance.toFixed(1)} a channel`);
  }
});

// A picture worker that cannot start (its script missing, its program damaged) is reported in the
// console and the game's log, and its pictures are made another way: the menu shows every one,
// long before the first screen's wait for its pictures (15 s) would have run out.
test('the menu has all its pictures when the picture workers cannot start', async () => {
  const cases = [
    { broken: 'no worker script', change: (folder) => fs.rmSync(path.join(folder, 'picture-worker.js')) },
    { broken: 'a damaged worker program', change: (folder) => fs.writeFileSync(path.join(folder, 'picture-worker.wasm'), 'not a program') },
  ];
  for (const { broken, change } of cases) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bay-web-workers-'));
    const context = await browser.createBrowserContext();  // a first visit: nothing kept
    let served;
    try {
      fs.cpSync(site, folder, { recursive: true });
      change(folder);
      served = await startServer(folder);
      const tab = await context.newPage();
      const logged = [];
      tab.on('console', (m) => logged.push(m.text()));
      await tab.setViewport(phone);
      const started = Date.now();
      await tab.goto(served.url, { waitUntil: 'load' });
      await tab.waitForFunction(() => document.getElementById('status').hidden, { timeout: 60000 });
      const waited = Date.now() - started;
      assert.ok(waited < 10000, `${broken}: the first frame took ${waited} ms`);
      assert.ok(logged.some((line) => /Picture worker \d stopped \(.+\): its pictures are made by the page itself/.test(line)),
                `${broken}: the workers' failure is logged:\n${logged.join('\n')}`);
      const [x, y, w, h] = (await pageHook(tab, 'bay_element_rect', 'Canvas')).split(' ').map(Number);
      let distance = Infinity;
      for (let look = 0; distance >= 4 && look < 10; ++look) {
        if (look) await sleep(500);
        const sky = await tab.screenshot({ encoding: 'base64', clip: skyOf({ x, y, w, h }) });
        distance = await pictureDistance(sky, firstSky);
      }
      assert.ok(distance < 4, `${broken}: the menu's sky differs from a good page's by ${distance.toFixed(1)} a channel`);
    } finally {
      await context.close();
      if (served) served.child.kill();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
});

test('touch plays level 1 to its win, and the first tap starts the sound', async () => {
  assert.equal(await storeInt('Level'), 0, 'a fresh progress file');
  await tapUntil('Canvas/New Message Panel/Message Button', 'Canvas/Message Panel');
  assert.equal(await page.evaluate(() => soundContexts.length > 0 && soundContexts.every((c) => c.state === 'running')), true,
               'the sound runs after the first tap');
  const instructions = 'Canvas/Message Panel/Image Panel/Message 1/Instructions Panel';
  await waitShown(instructions + '/Close Button');
  await tap(instructions + '/Close Button');
  const level = 'Canvas/Game Panel/Level 1';
  await tapUntil('Canvas/Message Panel/Close Button', level + '/Difference 1/Left Spot');
  await sleep(1500);  // the level's fade in
  await page.screenshot({ path: path.join(shots, 'level-1.png') });
  for (const n of [1, 2, 3]) await tapUntil(`${level}/Difference ${n}/Left Spot`, `${level}/Difference ${n}/Left Spot/Found`);
  await waitShown('Canvas/Winner Panel');
  assert.equal(await storeInt('Level'), 2, 'level 1 is won');
  await page.screenshot({ path: path.join(shots, 'level-1-won.png') });
});

test('the progress outlives a tab that dies, and a reload', async () => {
  // Written out after the save itself, not when the page goes away: the tab is crashed (no
  // handler of the page runs) half a second after the win, and a new tab finds the win.
  await sleep(500);
  const session = await page.createCDPSession();
  const crashed = new Promise((resolve) => page.once('error', resolve));
  session.send('Page.crash').catch(() => {});  // never answers: the tab is gone
  await crashed;
  page.close().catch(() => {});
  await newTab();
  await open();
  assert.equal(await storeInt('Level'), 2);
  assert.equal(await storeInt('Hearts'), 3);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.getElementById('status').hidden, { timeout: 60000 });
  assert.equal(await storeInt('Level'), 2);
});

// The desktop program on a progress folder of its own: its output.
function desktop(folder, args, input) {
  return execFileSync(desktopProgram, ['--data-dir', folder, ...args],
                      { input, env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } }).toString();
}

test('the progress file goes to the desktop and comes back from it, through the desktop checks', { skip: !fs.existsSync(desktopProgram) }, async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bay-web-transfer-'));
  const dialogs = [];
  page.on('dialog', (d) => { dialogs.push(d.message()); d.accept(); });
  try {
    // Out: the ⋮ button's download is a progress file the desktop plays on.
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('#toolsButton');
    await page.click('#exportButton');
    const file = path.join(downloads, 'doubloon-bay-progress.db');
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await sleep(100);
    const desktopFolder = path.join(work, 'desktop');
    fs.mkdirSync(desktopFolder);
    fs.copyFileSync(file, path.join(desktopFolder, 'progress.db'));
    assert.match(desktop(desktopFolder, ['--print-store']), /\tLevel = 2\t/);

    // A file that is no progress file is refused and changes nothing.
    const junk = path.join(work, 'notes.db');
    fs.writeFileSync(junk, 'not a progress file at all\n'.repeat(200));
    await (await page.$('#importInput')).uploadFile(junk);
    for (let i = 0; i < 50 && dialogs.length === 0; ++i) await sleep(100);
    assert.match(dialogs.shift() || '', /cannot be loaded.*Nothing was changed/s);
    assert.equal(await storeInt('Level'), 2);

    // In: the desktop's progress, further on, replaces the page's once the player agrees.
    desktop(desktopFolder, ['--headless', '--script', '-'], 'store set Level int 5\nstore set Coins int 120\n');
    const exported = path.join(work, 'from-the-desktop.db');
    desktop(desktopFolder, ['--export', exported]);
    const reloaded = page.waitForNavigation({ waitUntil: 'load', timeout: 60000 });
    await (await page.$('#importInput')).uploadFile(exported);
    await reloaded;
    assert.match(dialogs.shift() || '', /Replace the progress/);
    await page.waitForFunction(() => document.getElementById('status').hidden, { timeout: 60000 });
    assert.equal(await storeInt('Level'), 5);
    assert.equal(await storeInt('Coins'), 120);
  } finally {
    page.removeAllListeners('dialog');
    fs.rmSync(work, { recursive: true, force: true });
  }
});

test('a save the browser will not keep raises the save notice until one is kept', async () => {
  const notice = 'Canvas/Save Notice/Panel';
  const toggle = 'Canvas/Options Panel/Music Toggle';
  assert.equal(await rectOf(notice), null);
  await tapUntil('Canvas/Main Panel/Options Button', toggle);
  await sleep(800);
  // The browser's storage refuses the writes (a full quota, say).
  await page.evaluate(() => {
    window.keptSyncfs = FS.syncfs;
    FS.syncfs = (populate, done) => setTimeout(() => done(new Error('the quota is used up')), 0);
  });
  await tap(toggle);
  await waitShown(notice);
  await page.evaluate(() => { FS.syncfs = window.keptSyncfs; });
  await tap(toggle);
  const until = Date.now() + 30000;
  while ((await rectOf(notice)) && Date.now() < until) await sleep(100);
  assert.equal(await rectOf(notice), null, 'the notice goes once a save is kept');
});

// A few of bench/web-reloads.sh's hundred (RELOAD_SEED replays a run).
test('reloads and killed tabs at random moments of play keep every save older than half a second', async () => {
  await page.close();
  const seed = Number(process.env.RELOAD_SEED || Date.now() % 100000);
  const figures = await reloadAtRandom({ newPage: async () => { await newTab(); return page; }, url, count: 5, seed });
  assert.equal(figures.reloads, 5);
  assert.deepEqual(figures.problems, [], `seed ${seed}`);
  await newTab();
  await open();
});

test('after the first visit the page plays offline', async () => {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  await page.waitForFunction(() => caches.keys().then((k) => k.some((n) => n.startsWith('doubloon-bay-'))), { timeout: 20000 });
  // The progress the earlier tests left (level 2 won by touch, level 5 when the desktop's file
  // came in), whichever of them ran.
  const level = await storeInt('Level');
  assert.ok(level >= 2, `the earlier tests' progress: level ${level}`);
  server.kill();
  await new Promise((r) => server.once('exit', r));
  await open();
  assert.equal(await storeInt('Level'), level, 'the game and its progress, without a server');
  // The sounds, which come after the first frame, come from the offline copy too.
  await page.waitForFunction(() => soundContexts.length > 0 && FS.stat('/content/Sounds/music.ogg').size > 0, { timeout: 20000 });
  // With its pictures: the picture workers come from the offline copy too.
  const sky = await page.screenshot({ encoding: 'base64', clip: skyOf(await rectOf('Canvas')) });
  const distance = await pictureDistance(sky, firstSky);
  assert.ok(distance < 4, `the offline menu's sky differs from the first one's by ${distance.toFixed(1)} a channel`);
  assert.deepEqual(problems, []);
});
