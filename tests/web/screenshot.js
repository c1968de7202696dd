// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A picture of the page as a learner sees it: Gas Physics with an alveolar PO2 worked,
// and its Working window beside it, in headless Chromium: node screenshot.js OUTPUT.png
import {
  clickControl, openPage, play, servePage, startBrowser, waitForWindow,
} from './page.js';

const output = process.argv[2] ?? new URL('../../docs/screenshots/Page.png', import.meta.url).pathname;
const server = await servePage();
const browser = await startBrowser();
try {
  const { page } = await openPage(browser, server.url, { width: 1024, height: 768 });
  await clickControl(page, 'TamrelMainForm', 'GasPhysicsSelect');
  await waitForWindow(page, 'GasForm');
  await play(page, 'GasForm', 'PB=760;FIO22=.21;PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK');
  await clickControl(page, 'GasForm', 'PAO2');
  await page.keyboard.press('F2');
  await waitForWindow(page, 'WorkingForm');
  await page.waitForTimeout(300);
  await page.screenshot({ path: output });
  console.log(`wrote ${output}`);
} finally {
  await browser.close();
  server.close();
}
