// bench/web-builds.sh's measurements: the first drawn frame of several pages taken in turns, each
// on a fresh browser at a phone's size, so that the machine's load falls on all of them alike.
//   node builds_bench.js ROUNDS NAME=URL...   (a NAME starting with "bare" has no second visit)
// prints, for each page, the median first visit and second visit (a reload, from the offline copy)
// and the median moment each step of the start was done (Module.bayStartStep).
'use strict';
const puppeteer = require('puppeteer-core');

const [roundsText, ...pages] = process.argv.slice(2);
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function firstFrame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.bayFirstFrame !== undefined, { timeout: 120000 });
  return page.evaluate(() => ({ ms: window.bayFirstFrame, steps: Object.fromEntries(window.bayStartSteps || []) }));
}

(async () => {
  const figures = {};
  for (let round = 0; round < Number(roundsText || 5); ++round) {
    for (const entry of pages) {
      const at = entry.indexOf('=');
      const name = entry.slice(0, at), url = entry.slice(at + 1);
      const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
      if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
      const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
      const page = await browser.newPage();
      await page.setViewport(phone);
      const f = (figures[name] ||= { first: [], second: [], steps: [] });
      const visit = await firstFrame(page, url);
      f.first.push(visit.ms);
      f.steps.push(visit.steps);
      if (!name.startsWith('bare')) {
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
        await sleep(1500);
        f.second.push((await firstFrame(page, url)).ms);
      }
      await browser.close();
    }
  }
  for (const [name, f] of Object.entries(figures)) {
    const steps = Object.keys(f.steps[0] || {}).map((k) => `${k} ${Math.round(median(f.steps.map((s) => s[k])))}`);
    console.log(`${name}: first visit ${Math.round(median(f.first))} ms (${f.first.map(Math.round).join(' ')})` +
      (f.second.length ? `, second visit ${Math.round(median(f.second))} ms (${f.second.map(Math.round).join(' ')})` : '') +
      (steps.length ? `; steps ${steps.join(', ')}` : ''));
  }
})().catch((e) => { console.error(e); process.exit(1); });
