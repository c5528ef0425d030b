// Reloads at random moments of play: the page is reloaded, or its tab killed outright (no handler
// of the page runs), while the player moves the music slider of the options panel, each move a
// save of a new "MusicVolume". After each one the page must start on an undamaged progress file
// that holds every save made more than half a second before the reload. Seeded, so a failing run
// can be replayed. Used by the browser test (a few) and bench/web-reloads.sh (a hundred).
'use strict';

const keptFor = 500;  // ms: a save this old when the tab goes must survive it
const storeFolder = '/home/web_user/.local/share/doubloon-bay';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A small seeded generator (mulberry32): the same seed, the same moments.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Calls one of the page's test hooks with a text argument and gives its answer.
function hook(page, name, arg) {
  return page.evaluate((name, arg) => {
    const bytes = lengthBytesUTF8(arg) + 1;
    const text = Module._malloc(bytes);
    stringToUTF8(arg, text, bytes);
    const answer = Module['_' + name](text);
    Module._free(text);
    return typeof answer === 'number' && name.endsWith('_rect') ? UTF8ToString(answer) : answer;
  }, name, arg);
}

async function rectOf(page, elementPath) {
  const text = await hook(page, 'bay_element_rect', elementPath);
  if (!text) return null;
  const [x, y, w, h] = text.split(' ').map(Number);
  return { x, y, w, h };
}

async function open(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.getElementById('status').hidden, { timeout: 60000 });
}

// What the page started on: the volume it read, and any progress file it had to move aside.
async function started(page) {
  const aside = await page.evaluate((folder) => FS.readdir(folder).filter((n) => n.includes('.damaged-')), storeFolder);
  const volume = await hook(page, 'bay_store_float', 'MusicVolume');
  return { aside, volume };
}

async function openOptions(page) {
  const slider = 'Canvas/Options Panel/Music Slider';
  for (let i = 0; i < 8; ++i) {
    const button = await rectOf(page, 'Canvas/Main Panel/Options Button');
    if (button) await page.touchscreen.tap(button.x + button.w / 2, button.y + button.h / 2);
    for (let t = 0; t < 15; ++t) {
      if (await rectOf(page, slider)) {
        await sleep(800);  // the fade that opens the panel
        return slider;
      }
      await sleep(100);
    }
  }
  throw new Error('the options panel did not open');
}

// One move of the slider to a new place; the volume it saved and when the page had it.
async function moveSlider(page, slider, random, previous) {
  const r = await rectOf(page, slider);
  for (let attempt = 0; attempt < 5; ++attempt) {
    await page.touchscreen.tap(r.x + r.w * (0.05 + 0.9 * random()), r.y + r.h / 2);
    for (let t = 0; t < 50; ++t) {
      const volume = await hook(page, 'bay_store_float', 'MusicVolume');
      if (volume !== previous) return { volume, at: Date.now() };
      await sleep(10);
    }
  }
  throw new Error('the slider did not move');
}

// Runs `count` reloads; `newPage()` gives a fresh tab set up for the phone. Returns the figures;
// `problems` lists every reload that broke the rule.
async function reloadAtRandom({ newPage, url, count, seed, log = () => {} }) {
  const random = generator(seed);
  // lostSaves: saves a reload took away; longestLostMs: how long before its reload the oldest of
  // them was made (the rule: under keptFor).
  const figures = { reloads: 0, killed: 0, reloaded: 0, damaged: 0, lostSaves: 0, longestLostMs: 0, problems: [] };
  let page = await newPage();
  await open(page, url);
  let saves = [{ volume: (await started(page)).volume, at: 0 }];
  for (let n = 0; n < count; ++n) {
    const slider = await openOptions(page);
    const moves = 1 + Math.floor(random() * 4);
    for (let m = 0; m < moves; ++m) {
      saves.push(await moveSlider(page, slider, random, saves[saves.length - 1].volume));
      await sleep(random() * 600);
    }
    await sleep(random() * 1200);
    const kill = random() < 0.5;
    const at = Date.now();
    if (kill) {
      // The tab dies with no warning: only what was written out before survives.
      const session = await page.createCDPSession();
      const crashed = new Promise((resolve) => page.once('error', resolve));
      session.send('Page.crash').catch(() => {});
      await crashed;
      page.close().catch(() => {});
      page = await newPage();
      await open(page, url);
      ++figures.killed;
    } else {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.getElementById('status').hidden, { timeout: 60000 });
      ++figures.reloaded;
    }
    ++figures.reloads;
    const { aside, volume } = await started(page);
    const kept = saves.map((s) => s.volume).lastIndexOf(volume);
    // Every save older than the allowance must be there, the newest of them at least.
    let due = 0;
    saves.forEach((s, i) => { if (s.at <= at - keptFor) due = i; });
    const what = `reload ${n + 1} (${kill ? 'tab killed' : 'reloaded'}, seed ${seed})`;
    if (aside.length) {
      ++figures.damaged;
      figures.problems.push(`${what}: the progress file was damaged and moved aside: ${aside.join(', ')}`);
    }
    if (kept < 0) {
      figures.problems.push(`${what}: the volume ${volume} is none the player saved`);
    } else if (kept < due) {
      figures.problems.push(`${what}: lost the save of ${at - saves[due].at} ms before the reload`);
    }
    if (kept >= 0 && kept < saves.length - 1) {
      figures.lostSaves += saves.length - 1 - kept;
      figures.longestLostMs = Math.max(figures.longestLostMs, at - saves[kept + 1].at);
    }
    log(`${what}: ${saves.length - 1 - Math.max(kept, 0)} of the last saves lost`);
    // What the page holds now is where the next round starts.
    saves = [{ volume, at: 0 }];
  }
  await page.close();
  return figures;
}

module.exports = { reloadAtRandom, hook };
