// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Figures, not tests: the time from navigation to the main window drawn, and from a click
// on a calculator's button to its window drawn, in headless Chromium on 127.0.0.1; each
// the median of RUNS page loads (default 11). scripts/benchmark.sh runs it.
import { clickControl, openPage, servePage, startBrowser, waitForWindow } from './page.js';

const runs = Number(process.env.RUNS ?? 11);
const median = values => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

const server = await servePage();
const browser = await startBrowser();
const loads = [];
const openings = { GasForm: [], AirwayForm: [], ABGForm: [] };
const buttons = { GasForm: 'GasPhysicsSelect', AirwayForm: 'AirwaySelect', ABGForm: 'BloodGasesSelect' };
try {
  for (let run = 0; run <= runs; ++run) {
    const started = performance.now();
    const { page, context } = await openPage(browser, server.url);
    const loaded = performance.now() - started;
    for (const [windowName, button] of Object.entries(buttons)) {
      const clicked = performance.now();
      await clickControl(page, 'TamrelMainForm', button);
      await waitForWindow(page, windowName);
      // Drawn: the next frame after the window's controls are laid out.
      await page.evaluate(() => new Promise(done => requestAnimationFrame(() => done())));
      if (run > 0)
        openings[windowName].push(performance.now() - clicked);
      await clickControl(page, windowName, 'Command3'); // To Main: out of the next one's way
    }
    if (run > 0) // the first load fills the browser's cache; count the later ones
      loads.push(loaded);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`Navigation to the main window drawn, median of ${loads.length} loads: ` +
    `${median(loads).toFixed(0)} ms (fastest ${Math.min(...loads).toFixed(0)} ms)`);
for (const [windowName, times] of Object.entries(openings))
  console.log(`  opening ${windowName} in the page: ${median(times).toFixed(1)} ms`);
