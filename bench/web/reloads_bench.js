// bench/web-reloads.sh's driver: reloads at random moments of play in Debian's headless Chromium
// at a phone's size, on one fresh browser.   node reloads_bench.js URL COUNT SEED
// Prints one JSON line of figures; exits 1 when a reload broke the rule.
'use strict';
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { reloadAtRandom } = require(path.join(__dirname, '../../tests/web/browser/reloads.js'));

const [url, countText, seedText] = process.argv.slice(2);
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

(async () => {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  const started = Date.now();
  const figures = await reloadAtRandom({
    url, count: Number(countText), seed: Number(seedText),
    newPage: async () => { const page = await browser.newPage(); await page.setViewport(phone); return page; },
    log: (line) => console.error(line),
  });
  figures.seconds = (Date.now() - started) / 1000;
  await browser.close();
  console.log(JSON.stringify(figures));
  process.exit(figures.problems.length ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(2); });
