// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Drives Tamrel's page in headless Chromium as a user would: the mouse on the drawn
// controls, the keyboard for typing. Each control is found by the element that Qt's
// accessibility layer lays over it, whose id ends in the control's object name; what a
// field shows is read from that element, as a screen reader reads it.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

export const pageFolder = process.env.TAMREL_PAGE ??
    new URL('../../build-web/page', import.meta.url).pathname;

// Debian's chromium, or another found on PATH (or named by TAMREL_CHROMIUM).
export function chromiumPath() {
  if (process.env.TAMREL_CHROMIUM)
    return process.env.TAMREL_CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (existsSync(join(folder, name)))
        return join(folder, name);
  throw new Error('no chromium on PATH');
}

// The page's folder served by Python's static server on a free port of 127.0.0.1.
export async function servePage(folder = pageFolder) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
    '--directory', folder, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', chunk => {
      said += chunk;
      const found = /port (\d+)/.exec(said);
      if (found)
        resolve(Number(found[1]));
    });
    server.on('exit', code => reject(new Error(`the server ended (${code})`)));
  });
  return { url: `http://127.0.0.1:${port}/`, close: () => server.kill() };
}

export const chromiumArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

export async function startBrowser() {
  return chromium.launch({ executablePath: chromiumPath(), args: chromiumArgs });
}

// The whole page, from navigation to the main window drawn.
export async function openPage(browser, url, viewport = { width: 1280, height: 900 }) {
  const context = await browser.newContext({ viewport });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
  const page = await context.newPage();
  const said = [];
  page.on('console', message => said.push(message.text()));
  await page.goto(url);
  await waitForWindow(page, 'TamrelMainForm');
  return { page, context, cdp: await context.newCDPSession(page), said };
}

// The selector of a control's accessible element: its id is the path of object names.
export function controlSelector(windowName, name) {
  return `[id*="${windowName}."][id$=".${name}"]`;
}

export function control(page, windowName, name) {
  return page.locator(controlSelector(windowName, name)).first();
}

// The window's frame in the page, found by the title its title bar shows.
export function frame(page, title) {
  return page.locator('.qt-window', { has: page.locator('.window-name', { hasText: title }) })
      .filter({ visible: true }).first();
}

// Waits until the window exists with its controls laid out and something drawn.
export async function waitForWindow(page, windowName, timeout = 30000) {
  await page.waitForFunction(name => {
    const visit = root => {
      for (const element of root.querySelectorAll('*')) {
        if (element.id && element.id.includes(`${name}.`)) {
          const box = element.getBoundingClientRect();
          if (box.width > 0 && element.getAttribute('aria-hidden') !== 'true')
            return true;
        }
        if (element.shadowRoot && visit(element.shadowRoot))
          return true;
      }
      return false;
    };
    return visit(document);
  }, windowName, { timeout });
}

export async function isShown(page, windowName) {
  return page.evaluate(name => {
    const visit = root => {
      for (const element of root.querySelectorAll('*')) {
        if (element.id && element.id.includes(`${name}.`) &&
            element.getAttribute('aria-hidden') !== 'true' &&
            element.getBoundingClientRect().width > 0)
          return true;
        if (element.shadowRoot && visit(element.shadowRoot))
          return true;
      }
      return false;
    };
    return visit(document);
  }, windowName);
}

export async function clickControl(page, windowName, name) {
  const box = await control(page, windowName, name).boundingBox();
  if (!box)
    throw new Error(`${windowName} has no control ${name} on the page`);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// The node that Chromium's accessibility tree has for the control.
export async function accessibleNode(cdp, windowName, name) {
  const selector = JSON.stringify(controlSelector(windowName, name));
  const { result } = await cdp.send('Runtime.evaluate', {
    expression: `(() => {
      const find = root => root.querySelector(${selector}) ??
        [...root.querySelectorAll('*')].map(e => e.shadowRoot && find(e.shadowRoot)).find(Boolean);
      return find(document);
    })()`,
  });
  if (!result.objectId)
    return null;
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree',
      { objectId: result.objectId, fetchRelatives: false });
  const node = nodes[0];
  const value = node?.value;
  return node && {
    role: node.role?.value, name: node.name?.value ?? '',
    value: !value ? '' : value.type === 'string' ? value.value : `${value.type} ${value.value}`,
    ignored: node.ignored,
  };
}

// What a field or list shows, as the page's accessibility layer gives it (the value of the
// control's accessible element, which Chromium exposes as its value). Read from the
// element: Chromium's own tree, asked node by node, now and then answers a stale 0.
export async function fieldText(page, windowName, name) {
  return control(page, windowName, name).evaluate(element => element.value);
}

const settleMs = 30;
const pause = page => page.waitForTimeout(settleMs);

// Waits until the field shows the text, as a user looks before going on.
async function shows(page, windowName, name, text) {
  const field = control(page, windowName, name);
  for (const started = Date.now(); Date.now() - started < 2000;) {
    if (await field.evaluate(element => element.value) === text)
      return;
    await page.waitForTimeout(20);
  }
  throw new Error(`${windowName}.${name} does not show "${text}"`);
}

// Plays a script of user steps separated by ";", as the desktop tests' driver does:
// "NAME=text" types over the field, "NAME#n" picks item n of the list by its keys,
// "!NAME" clicks the button.
export async function play(page, windowName, script) {
  for (const step of script.split(';').filter(Boolean)) {
    if (step.startsWith('!')) {
      await clickControl(page, windowName, step.slice(1));
    } else if (step.includes('#')) {
      const [name, position] = step.split('#');
      await clickControl(page, windowName, name);
      for (let i = 0; i <= Number(position); ++i)
        await page.keyboard.press('ArrowDown');
    } else {
      const at = step.indexOf('=');
      await clickControl(page, windowName, step.slice(0, at));
      await pause(page);
      await page.keyboard.press('Control+A');
      const text = step.slice(at + 1);
      if (text)
        await page.keyboard.type(text);
      else
        await page.keyboard.press('Delete');
      await shows(page, windowName, step.slice(0, at), text);
    }
    await pause(page);
  }
}

// Closes the window with its title bar's close box, as a user ends its session.
export async function closeWindow(page, title) {
  await frame(page, title).locator('.title-bar .image-button').last().click();
  await pause(page);
}

// What the desktop showed for the same cases and windows (tools/page_reference).
export function desktopReference(buildFolder = process.env.TAMREL_BUILD ??
    new URL('../../build', import.meta.url).pathname) {
  const tool = join(buildFolder, 'tools', 'page_reference');
  return JSON.parse(execFileSync(tool, {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: ['ignore', 'pipe', 'ignore'],
    maxBuffer: 1 << 24,
  }));
}
