// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Tamrel's page in headless Chromium, held to what the desktop program shows for the same
// steps: node --test (run by scripts/test.sh after the desktop suite).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  accessibleNode, clickControl, closeWindow, control, desktopReference, fieldText, frame,
  isShown, openPage, play, servePage, startBrowser, waitForWindow,
} from './page.js';

const reference = desktopReference();
let server;
let browser;

before(async () => {
  server = await servePage();
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of its own for each test, so that one test's windows never meet another's.
async function freshPage() {
  return openPage(browser, server.url);
}

async function openWindow(page, select, windowName) {
  await clickControl(page, 'TamrelMainForm', select);
  await waitForWindow(page, windowName);
}

// Gas Physics with the PAO2 of room air worked, its result clicked: where F2 and F3 start.
async function workedPAO2(page) {
  await openWindow(page, 'GasPhysicsSelect', 'GasForm');
  await play(page, 'GasForm', 'PB=760;FIO22=.21;PACO2=40;!PAO2CALC');
  await clickControl(page, 'GasForm', 'PAO2');
}

// What `read` gives once it equals `expected`, or after two seconds what it gives then: the
// page handles a click in its own time, and Chromium's tree follows the page's.
async function settled(read, expected) {
  let shown;
  for (const started = Date.now(); Date.now() - started < 2000;) {
    shown = await read();
    if (JSON.stringify(shown) === JSON.stringify(expected))
      break;
    await new Promise(done => setTimeout(done, 50));
  }
  return shown;
}

// Every named field of the window as its accessible value.
async function fieldsOf(page, windowName, names) {
  const shown = {};
  for (const name of names)
    shown[name] = await fieldText(page, windowName, name);
  return shown;
}

test('the page loads, titled, and draws the main window with its title bar', async () => {
  const { page, context } = await freshPage();
  assert.equal(await page.title(), 'Tamrel Respiratory Calculator');
  const main = frame(page, 'Tamrel Respiratory Calculator');
  await main.waitFor();
  const box = await main.boundingBox();
  // The designed client area, 6372 x 3960 twips at 96 dpi, and a title bar above it.
  const canvas = await main.locator('canvas').boundingBox();
  assert.equal(Math.round(canvas.width), 425);
  assert.ok(canvas.height >= 264, `${canvas.height} px high`);
  assert.ok(box.height > canvas.height + 10, 'a title bar above the client area');
  // Drawn: the canvas holds more than its background.
  const colours = await main.locator('canvas').evaluate(canvas => {
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4 * 7)
      seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  });
  assert.ok(colours > 8, `${colours} colours drawn`);
  await context.close();
});

describe('each calculator window computes a known case to the digit', () => {
  const known = [
    ['Gas Physics', 'GasPhysicsSelect', 'GasForm', 'TankSize#0;PSI=1380;GASFLOW=11;!HOURCALC',
      'HOURS', '0.6'],
    ['Airway Mechanics', 'AirwaySelect', 'AirwayForm',
      'VT=450;PIP=28;Peep=8;Pause=22;Flow=50;Factor=3;!Command1', 'CST', '27.9'],
    ['ABGs', 'BloodGasesSelect', 'ABGForm', 'HB=15;SAO2=97;PaO2=95;!CAO2Calc', 'CAO2', '19.8'],
  ];
  for (const [title, select, windowName, script, result, expected] of known) {
    test(title, async () => {
      const { page, context } = await freshPage();
      await openWindow(page, select, windowName);
      await play(page, windowName, script);
      assert.equal(await settled(() => fieldText(page, windowName, result), expected), expected);
      await context.close();
    });
  }
});

test('a table of cases gives exactly the desktop texts', async () => {
  const { page, context } = await freshPage();
  const titles = { GasForm: 'Gas Physics', AirwayForm: 'Airway Mechanics', ABGForm: 'ABGs' };
  const failures = [];
  for (const row of reference.cases) {
    await openWindow(page, row.select, row.window);
    await play(page, row.window, row.script);
    const expected = { ...row.fields, inputError: row.inputError };
    const shown = await settled(async () => ({
      ...await fieldsOf(page, row.window, Object.keys(row.fields)),
      inputError: await isShown(page, 'InputErrorForm'),
    }), expected);
    try {
      assert.deepEqual(shown, expected);
    } catch (error) {
      failures.push(`${row.title}: ${error.message}`);
    }
    const inputError = shown.inputError;
    if (inputError)
      await clickControl(page, 'InputErrorForm', 'Command1');
    // The close box unloads the window: the next case starts on empty fields.
    await closeWindow(page, titles[row.window]);
  }
  assert.deepEqual(failures, []);
  await context.close();
});

test('an Input Error opens, and Try Again closes it', async () => {
  const { page, context } = await freshPage();
  await openWindow(page, 'GasPhysicsSelect', 'GasForm');
  await play(page, 'GasForm', 'TankSize#0;PSI=abc;GASFLOW=2;!HOURCALC');
  await waitForWindow(page, 'InputErrorForm');
  await frame(page, 'Input Error').waitFor();
  await clickControl(page, 'InputErrorForm', 'Command1');
  await page.waitForFunction(() => true);
  await frame(page, 'Input Error').waitFor({ state: 'detached' }).catch(() => {});
  assert.equal(await isShown(page, 'InputErrorForm'), false);
  await context.close();
});

test('F2 opens the working beside its window; F3 draws Practice case 48213', async () => {
  const { page, cdp, context } = await freshPage();
  await workedPAO2(page);
  await page.keyboard.press('F2');
  await waitForWindow(page, 'WorkingForm');
  const working = await accessibleNode(cdp, 'WorkingForm', 'WorkingPage');
  assert.equal(working.name, 'Working of PAO2');
  // Beside the Gas Physics window (below it, at this page's width, as on a desktop of
  // the same size), touching it and not over it.
  await page.waitForTimeout(200);
  const gas = await frame(page, 'Gas Physics').boundingBox();
  const beside = await frame(page, 'Working').boundingBox();
  const apart = Math.max(beside.x - (gas.x + gas.width), gas.x - (beside.x + beside.width),
      beside.y - (gas.y + gas.height), gas.y - (beside.y + beside.height));
  assert.ok(apart >= 0 && apart <= 16,
      `the Working window ${JSON.stringify(beside)} beside Gas Physics ${JSON.stringify(gas)}`);

  await clickControl(page, 'GasForm', 'PAO2');
  await page.keyboard.press('F3');
  await waitForWindow(page, 'PracticeForm');
  const asked = reference.windows.PracticeForm.controls.find(c => c.name === 'PracticeValue');
  assert.equal((await accessibleNode(cdp, 'PracticeForm', 'PracticeValue')).name,
      asked.accessibleName);
  // Case 48213 drawn by its number, with the desktop's entries and answer.
  await play(page, 'PracticeForm', 'PracticeCaseNumber=48213');
  await page.keyboard.press('Enter');
  const desktop = reference.practice;
  assert.equal(await settled(() => fieldText(page, 'PracticeForm', 'PracticeEntries'),
      desktop.entries), desktop.entries);
  // Show Answer: the desktop's working for the case. The page's element holds the text as
  // far as Qt last told it, which for a text written in pieces is its first line.
  await clickControl(page, 'PracticeForm', 'PracticeShowAnswer');
  const firstLine = desktop.why.split('\n')[0];
  assert.equal(await settled(() => fieldText(page, 'PracticeForm', 'PracticeFeedback'),
      firstLine), firstLine);
  await context.close();
});

// A save dialog would need a nested event loop: the page offers the file to the browser
// (its own save picker, which headless Chromium never shows) and goes on.
test("Saving Practice's record leaves the program answering", async () => {
  const { page, context } = await freshPage();
  await workedPAO2(page);
  await page.keyboard.press('F3');
  await waitForWindow(page, 'PracticeForm');
  await clickControl(page, 'PracticeForm', 'PracticeSaveRecord');
  const drawn = await fieldText(page, 'PracticeForm', 'PracticeCaseNumber');
  await clickControl(page, 'PracticeForm', 'PracticeNewCase');
  const next = await settled(async () => {
    const now = await fieldText(page, 'PracticeForm', 'PracticeCaseNumber');
    return now === drawn ? drawn : 'another';
  }, 'another');
  assert.equal(next, 'another', 'New Case draws another case after the save');
  await context.close();
});

test('the lists answer typed letters as on the desktop', async () => {
  const { page, context } = await freshPage();
  await workedPAO2(page);
  await page.keyboard.press('F3');
  await waitForWindow(page, 'PracticeForm');
  const letters = reference.practice;
  assert.equal(await fieldText(page, 'PracticeForm', 'PracticeKind'), letters.PracticeKind);
  // Alt with the label's access key reaches the list; a letter chooses the item it starts.
  await page.keyboard.press('Alt+K');
  await page.keyboard.press('c');
  assert.equal(await settled(() => fieldText(page, 'PracticeForm', 'PracticeKind'),
      letters['PracticeKind c']), letters['PracticeKind c']);
  await context.close();
});

test('a page smaller than the windows scrolls to every one of them', async () => {
  const { page, context } = await openPage(browser, server.url, { width: 360, height: 480 });
  await openWindow(page, 'GasPhysicsSelect', 'GasForm');
  const gas = await frame(page, 'Gas Physics').boundingBox();
  const room = await page.evaluate(() => ({
    width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight,
  }));
  assert.ok(gas.width > 360, 'the window at its designed width');
  assert.ok(room.width >= gas.x + gas.width && room.height >= gas.y + gas.height,
      `the page scrolls over ${JSON.stringify(room)} to the window ${JSON.stringify(gas)}`);
  // Scrolled to its right edge, the window's To Main still answers a click.
  await control(page, 'GasForm', 'Command3').scrollIntoViewIfNeeded();
  await clickControl(page, 'GasForm', 'Command3');
  await page.waitForTimeout(100);
  assert.equal(await isShown(page, 'GasForm'), false);
  await context.close();
});

test('the program keeps its keys from the browser', async () => {
  const { page, context } = await freshPage();
  await workedPAO2(page);
  // What the browser would do with each key: nothing, once the page has taken it.
  await page.evaluate(() => {
    window.taken = {};
    window.addEventListener('keydown', event => {
      setTimeout(() => { window.taken[event.key.toLowerCase()] = event.defaultPrevented; });
    }, true);
  });
  for (const key of ['F3', 'F2', 'Shift+F10', 'Escape', 'Alt+F']) {
    await page.keyboard.press(key);
    await page.waitForTimeout(50);
    await page.keyboard.press('Escape');
  }
  const taken = await page.evaluate(() => window.taken);
  for (const key of ['f3', 'f2', 'f10', 'escape', 'f'])
    assert.equal(taken[key], true, `the browser kept ${key}`);
  await context.close();
});

test('Copy Working puts the working on the clipboard', async () => {
  const { page, context } = await freshPage();
  await openWindow(page, 'GasPhysicsSelect', 'GasForm');
  await play(page, 'GasForm', 'TankSize#0;PSI=1380;GASFLOW=11;!HOURCALC');
  await clickControl(page, 'GasForm', 'HOURS');
  await page.keyboard.press('Shift+F10');
  await page.waitForTimeout(200);
  // The menu's access key for Copy Working.
  await page.keyboard.press('k');
  await page.waitForTimeout(200);
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const desktop = reference.cases.find(row => row.script === 'TankSize#0;PSI=1380;GASFLOW=11;!HOURCALC');
  assert.equal(copied, desktop.workings.HOURS);
  await context.close();
});

test('Exit ends the program, and the page says so', async () => {
  const { page, context } = await freshPage();
  await clickControl(page, 'TamrelMainForm', 'ExitSelect');
  await page.getByText('Tamrel has ended').waitFor();
  assert.equal(await page.locator('#screen').isHidden(), true);
  await page.reload();
  await waitForWindow(page, 'TamrelMainForm');
  await context.close();
});

test('each control a user operates has its accessible name', async () => {
  const { page, cdp, context } = await freshPage();
  const open = {
    TamrelMainForm: async () => {},
    GasForm: () => openWindow(page, 'GasPhysicsSelect', 'GasForm'),
    AirwayForm: () => openWindow(page, 'AirwaySelect', 'AirwayForm'),
    ABGForm: () => openWindow(page, 'BloodGasesSelect', 'ABGForm'),
    DocumentForm: () => openWindow(page, 'DocSelect', 'DocumentForm'),
  };
  const titles = { GasForm: 'Gas Physics', AirwayForm: 'Airway Mechanics', ABGForm: 'ABGs',
    DocumentForm: 'Documentation' };
  const missing = [];
  // Each control of the window that the desktop lists, under the desktop's name; the menu
  // bar's menus are buttons named by their captions.
  const check = async windowName => {
    for (const { name, role, accessibleName } of reference.windows[windowName].controls) {
      const node = await accessibleNode(cdp, windowName, name);
      if (node?.name !== accessibleName)
        missing.push(`${windowName}.${name} (${role}): "${node?.name}", not "${accessibleName}"`);
    }
  };
  for (const [windowName, opening] of Object.entries(open)) {
    await opening();
    await check(windowName);
    if (titles[windowName]) // out of the main window's way
      await closeWindow(page, titles[windowName]);
  }
  // The Working window, Practice and the Input Error window, as a learner meets them.
  await openWindow(page, 'GasPhysicsSelect', 'GasForm');
  await play(page, 'GasForm', 'PB=760;FIO22=.21;PACO2=40;!PAO2CALC');
  for (const [key, windowName] of [['F2', 'WorkingForm'], ['F3', 'PracticeForm']]) {
    await clickControl(page, 'GasForm', 'PAO2');
    await page.keyboard.press(key);
    await waitForWindow(page, windowName);
    await check(windowName);
  }
  await play(page, 'GasForm', 'PB=abc;!PAO2CALC');
  await waitForWindow(page, 'InputErrorForm');
  await check('InputErrorForm');
  assert.deepEqual(missing, []);
  await context.close();
});
