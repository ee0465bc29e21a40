// The page in headless Chromium, driven with real mouse and key events: the
// cases that every front-end's tests share, the keyboard order, errors, what
// a screen reader is given, and the page's promises of privacy and of working
// with no network.
//   FLAGWRIGHT_SITE=... FLAGWRIGHT_ONEFILE=... FLAGWRIGHT_CASES=... node --test page_test.mjs
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';
import {chromium} from 'playwright-core';

import {serve} from '../serve.mjs';

const env = (name) => {
  const value = process.env[name];
  assert.ok(value, `${name} is not set`);
  return value;
};
const site = env('FLAGWRIGHT_SITE');
const onefile = env('FLAGWRIGHT_ONEFILE');
const cases = JSON.parse(readFileSync(env('FLAGWRIGHT_CASES'), 'utf8'));
const screenshots = process.env.FLAGWRIGHT_SCREENSHOTS;
const control = (name) => cases.controls.find((c) => c.name === name);
const groupControl = (group, kind) =>
    cases.controls.find((c) => c.group === group && c.kind === kind);
const axe = readFileSync(
    join(
        import.meta.dirname ?? new URL('.', import.meta.url).pathname,
        'node_modules/axe-core/axe.min.js'),
    'utf8');

const launchOptions = {
  executablePath: env('FLAGWRIGHT_CHROMIUM'),
  // Nothing but the page on the network: the machine may have none.
  args: [
    '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'
  ],
};
let browser;
let server;
let origin;

before(async () => {
  ({server, url: origin} = await serve(site));
  browser = await chromium.launch(launchOptions);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh context (its own storage, its own worker) and page for each test,
// watched for anything on the console, any script error and any request
// that leaves the page's origin; the test fails on any of them at its end.
async function open(t, {url = origin, profile, ...options} = {}) {
  const settings = {viewport: {width: 400, height: 520}, ...options};
  const context = profile === undefined ?
      await browser.newContext(settings) :
      await chromium.launchPersistentContext(profile, {...launchOptions, ...settings});
  const page = context.pages()[0] ?? await context.newPage();
  const seen = {messages: [], offOrigin: []};
  page.on('console', (message) => seen.messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => seen.messages.push(`error: ${error.message}`));
  context.on('request', (request) => {
    const address = request.url();
    if (!address.startsWith(new URL(url).origin + '/') && !address.startsWith('data:')) {
      seen.offOrigin.push(address);
    }
  });
  t.after(async () => {
    await context.close();
    // A profile goes once its browser has closed; a helper of the browser's
    // may still be writing into it as it ends, which rmSync outlasts with a
    // few tries.
    if (profile !== undefined) {
      rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
    }
  });
  await page.goto(url);
  await answering(page);
  return {
    page,
    context,
    seen,
    done: () => {
      assert.deepEqual(seen.messages, [], 'the console says nothing');
      assert.deepEqual(seen.offOrigin, [], 'no request leaves the origin');
    }
  };
}

// Waits until the program answers a press: the page is drawn and its boxes
// can be ticked before then, but its buttons do nothing until the program
// has loaded. Text1 is left at 0.
function answering(page) {
  return page.evaluate(() => new Promise((resolve) => {
                         const result = document.getElementById('Text1');
                         result.value = '';
                         const press = () => {
                           document.getElementById('Command1').click();
                           if (result.value === '') {
                             requestAnimationFrame(press);
                           } else {
                             resolve();
                           }
                         };
                         press();
                       }));
}

const value = (page, name) => page.inputValue(`#${name}`);
const focused = (page) => page.evaluate(() => document.activeElement.id);
const state = (page, name) => page.$eval(
    `#${name}`,
    (box) => box.indeterminate ? 2 :
        box.checked            ? 1 :
                                 0);

// Everything that the live region says from now on, each addition once.
async function listen(page) {
  await page.evaluate(() => {
    window.heard = [];
    new MutationObserver((records) => {
      for (const record of records) {
        for (const node of record.addedNodes) {
          // As a reader hears it: without the space that may end it.
          window.heard.push(node.textContent.trim());
        }
      }
    }).observe(document.querySelector('[aria-live]'), {childList: true, characterData: true});
  });
  return async () => page.evaluate(() => window.heard.slice());
}

describe('totals', () => {
  for (const c of cases.totals) {
    test(c.name, async (t) => {
      const {page, done} = await open(t);
      const own = groupControl(c.group, 'resultbox').name;
      const other = cases.controls.find((x) => x.kind === 'resultbox' && x.name !== own).name;
      await page.$eval(`#${own}`, (box) => {
        box.value = '999';
      });
      await page.$eval(`#${other}`, (box) => {
        box.value = '41';
      });
      for (const name of c.ticked) {
        await page.click(`#${name}`);
      }
      assert.equal(await value(page, own), '999', 'ticking changes no total');
      const button = `#${groupControl(c.group, 'button').name}`;
      await page.click(button);
      assert.equal(await value(page, own), c.total);
      await page.click(button);
      assert.equal(await value(page, own), c.total, 'a second press gives the same');
      assert.equal(await value(page, other), '41', 'the other group is untouched');
      done();
    });
  }
});

describe('a click or Space on a box', () => {
  for (const how of ['click', 'space']) {
    for (const c of cases.toggles) {
      test(`${c.name}, ${how}`, async (t) => {
        const {page, done} = await open(t);
        // Greyed is the box's indeterminate state, shown over a clear box.
        await page.$eval('#Check18', (box, before) => {
          box.checked = before === 1;
          box.indeterminate = before === 2;
        }, c.before);
        if (how === 'click') {
          await page.click('#Check18');
        } else {
          await page.focus('#Check18');
          await page.keyboard.press('Space');
        }
        assert.equal(await state(page, 'Check18'), c.after);
        done();
      });
    }
  }

  test('a greyed box adds nothing', async (t) => {
    const {page, done} = await open(t);
    await page.click('#Check1');
    await page.$eval('#Check4', (box) => {
      box.indeterminate = true;
    });
    await page.click('#Command1');
    assert.equal(await value(page, 'Text1'), '1');
    done();
  });
});

describe('keyboard', () => {
  test('Check1 has the focus at load; Tab and Shift+Tab walk the order and wrap', async (t) => {
    const {page, done} = await open(t);
    assert.equal(await focused(page), cases.tabCycle[0]);
    const forward = [];
    for (let i = 0; i < cases.tabCycle.length; ++i) {
      await page.keyboard.press('Tab');
      forward.push(await focused(page));
    }
    assert.deepEqual(forward, [...cases.tabCycle.slice(1), cases.tabCycle[0]]);
    const backward = [];
    for (let i = 0; i < cases.tabCycle.length; ++i) {
      await page.keyboard.press('Shift+Tab');
      backward.push(await focused(page));
    }
    assert.deepEqual(backward, [...cases.tabCycle].reverse());

    // From the page itself, after a click beside the controls, Tab enters
    // the order at its start and Shift+Tab at its end.
    for (const [key, expected] of [
             ['Tab', cases.tabCycle[0]], ['Shift+Tab', cases.tabCycle.at(-1)]]) {
      await page.mouse.click(350, 500);
      assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
      await page.keyboard.press(key);
      assert.equal(await focused(page), expected, key);
    }
    done();
  });

  // As the desktop test drives the window: 6, then 33 by keyboard alone, then
  // 518; each total read as a user takes it away, by select and copy.
  test('both groups used by mouse and keyboard, each total copied', async (t) => {
    const {page, context, done} = await open(t);
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin});
    const copied = async (name) => {
      await page.evaluate(() => navigator.clipboard.writeText(''));
      await page.click(`#${name}`);
      await page.keyboard.press('Control+A');
      await page.keyboard.press('Control+C');
      return page.evaluate(() => navigator.clipboard.readText());
    };
    await page.click('#Check2');
    await page.click('#Check3');
    await page.click('#Command1');
    assert.equal(await copied('Text1'), '6');

    // From Text1 the order goes to Command1, then to Check15 at the bottom of
    // the BHVR group and up through it to Command2.
    await page.focus('#Text1');
    for (const key of ['Tab', 'Tab', 'Space', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Space', 'Tab']) {
      await page.keyboard.press(key);
    }
    assert.equal(await focused(page), 'Command2');
    await page.keyboard.press('Space');
    assert.equal(await copied('Text2'), '33');
    assert.equal(await copied('Text1'), '6');

    await page.click('#Check10');
    await page.click('#Command1');
    assert.equal(await copied('Text1'), '518');

    // Tab onto a result box selects nothing (the copy above has left none).
    await page.$eval('#Text2', (box) => box.setSelectionRange(0, 0));
    await page.focus('#Command2');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'Text2');
    assert.equal(await page.$eval('#Text2', (box) => box.selectionEnd - box.selectionStart), 0);
    done();
  });
});

describe('errors', () => {
  const breakages = [
    {
      name: 'a tag that is no number',
      breakIt: () => {
        document.getElementById('Check2').value = 'x2';
      },
      message: /x2/,
      left: '1'
    },
    {
      name: 'a renamed box',
      breakIt: () => {
        document.getElementById('Check3').id = 'Check3b';
      },
      message: /Check3/,
      left: '3'
    },
  ];
  for (const b of breakages) {
    test(`${b.name} is shown in the dialog and the page works on`, async (t) => {
      const {page, done} = await open(t);
      const heard = await listen(page);
      await page.click('#Check1');
      await page.click('#Check2');
      await page.click('#Check3');
      await page.evaluate(b.breakIt);
      await page.click('#Command1');

      const dialog = page.locator('dialog');
      assert.equal(await dialog.evaluate((d) => d.open && d.matches(':modal')), true);
      assert.equal(await page.locator('#error-title').textContent(), cases.caption);
      assert.match(await page.locator('#error-message').textContent(), b.message);
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
      assert.equal(await value(page, 'Text1'), b.left, 'the last total written stays');
      await page.keyboard.press('Space');
      assert.equal(await dialog.evaluate((d) => d.open), false);
      assert.equal(await focused(page), 'Command1');

      // The page goes on: mended, the same button works and is heard.
      await page.evaluate(() => {
        const box = document.getElementById('Check3b') ?? document.getElementById('Check3');
        box.id = 'Check3';
        document.getElementById('Check2').value = '2';
      });
      await page.click('#Command1');
      assert.equal(await value(page, 'Text1'), '7');
      assert.deepEqual(await heard(), ['ATTR 7'], 'nothing was said for the failed press');
      done();
    });
  }
});

describe('screen reader', () => {
  test('each press is announced once, a repeated total too', async (t) => {
    const {page, done} = await open(t);
    const heard = await listen(page);
    await page.click('#Check2');
    await page.click('#Check3');
    await page.click('#Command1');
    await page.click('#Command1');
    await page.click('#Command2');
    assert.deepEqual(await heard(), ['ATTR 6', 'ATTR 6', 'BHVR 0']);
    const region = page.locator('[aria-live]');
    assert.equal(await region.getAttribute('aria-live'), 'polite');
    const box = await region.boundingBox();
    assert.ok(box === null || box.width * box.height <= 1, 'the live region draws nothing');
    assert.equal(await region.evaluate((r) => r.tabIndex), -1);
    done();
  });

  // Chromium's own accessibility tree, walked in tree order: the 22 controls
  // as drawn, each with its role and its name.
  test('the accessibility tree holds the controls in drawn order', async (t) => {
    const {page, context, done} = await open(t);
    const cdp = await context.newCDPSession(page);
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const text = (n) => n.role?.value === 'StaticText' ?
        n.name.value :
        (n.childIds ?? []).map((id) => text(byId.get(id))).join('');
    const found = [];
    const walk = (n) => {
      const role = n.role?.value;
      const hasBox = (n.childIds ?? [])
                         .some(
                             (id) => byId.get(id).role?.value === 'checkbox' ||
                                 (byId.get(id).childIds ??
                                  []).some((g) => byId.get(g).role?.value === 'checkbox'));
      if (!n.ignored && ['checkbox', 'textbox', 'button'].includes(role)) {
        found.push(`${role} ${n.name.value}`);
      } else if (!n.ignored && role === 'LabelText' && !hasBox) {
        found.push(`label ${text(n)}`);
      }
      (n.childIds ?? []).forEach((id) => walk(byId.get(id)));
    };
    walk(nodes[0]);
    const role = {heading: 'label', flagbox: 'checkbox', resultbox: 'textbox', button: 'button'};
    const expected = cases.controls.map(
        (c) => `${role[c.kind]} ${c.kind === 'resultbox' ? control(c.label).text : c.text}`);
    assert.deepEqual(found, expected);
    done();
  });

  test('axe-core with its best-practice rules finds no violation', async (t) => {
    const {page, done} = await open(t);
    // Evaluated through the driver, as the page's policy allows no script
    // of another's.
    await page.evaluate(axe);
    const result = await page.evaluate(() => window.axe.run(document, {
      runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice']},
    }));
    assert.deepEqual(
        result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`), []);
    assert.ok(result.passes.length > 10, 'axe checked the page');
    done();
  });

  test(
      'a caption too wide for its box is cut with … and shown whole as its tool tip', async (t) => {
        const {page, done} = await open(t);
        const boxes = await page.$$eval('label.flagbox', (labels) => labels.map((label) => {
          const caption = label.querySelector('span');
          return {
            cut: caption.scrollWidth > caption.clientWidth,
            title: label.title,
            text: caption.textContent,
            style: getComputedStyle(caption).textOverflow
          };
        }));
        assert.ok(
            boxes.some((b) => b.cut) && boxes.some((b) => !b.cut),
            'at this font some captions fit and some do not');
        for (const b of boxes) {
          assert.equal(b.style, 'ellipsis');
          assert.equal(b.title, b.cut ? b.text : '', b.text);
        }
        done();
      });
});

describe('the page keeps to itself', () => {
  test('nothing is stored but the worker\'s own files', async (t) => {
    const {page, done} = await open(t);
    await page.click('#Check5');
    await page.click('#Command1');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const stored = await page.evaluate(async () => ({
                                         cookie: document.cookie,
                                         local: localStorage.length,
                                         session: sessionStorage.length,
                                         databases: (await indexedDB.databases()).length,
                                         caches: await caches.keys(),
                                       }));
    assert.deepEqual(
        {...stored, caches: stored.caches.length},
        {cookie: '', local: 0, session: 0, databases: 0, caches: 1});
    assert.match(stored.caches[0], /^flagwright-/);
    done();
  });

  // A browser profile of its own, as a user's is: a context without one is
  // a private window, where nothing can be installed.
  test(
      'after one visit it opens and works with the server gone, and can be installed',
      async (t) => {
        const own = await serve(site);
        const profile = mkdtempSync(join(tmpdir(), 'flagwright-profile-'));
        const {page, context, done} = await open(t, {url: own.url, profile});
        await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          if (!navigator.serviceWorker.controller) {
            await new Promise(
                (resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
          }
        });
        const cdp = await context.newCDPSession(page);
        const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);

        // Gone, with the connections that the browser keeps open to it.
        const closed = new Promise((resolve) => own.server.close(resolve));
        own.server.closeAllConnections();
        await closed;
        await page.reload();
        await answering(page);
        await page.click('#Check9');
        await page.click('#Command1');
        assert.equal(await value(page, 'Text1'), '256');
        done();
      });

  test('the one-file page works opened from disk', async (t) => {
    const url = pathToFileURL(onefile).href;
    const {page, seen, done} = await open(t, {url});
    await page.click('#Check20');
    await page.click('#Check17');
    await page.click('#Command2');
    assert.equal(await value(page, 'Text2'), '9');
    assert.equal(await page.title(), cases.caption);
    seen.offOrigin = seen.offOrigin.filter((address) => address !== url);
    done();
  });
});

describe('layout', () => {
  for (const scale of [1, 2]) {
    test(
        `every control at its place at a pixel ratio of ${scale}, and no reflow when narrow`,
        async (t) => {
          const {page, done} = await open(t, {deviceScaleFactor: scale});
          const measure = () => page.evaluate((controls) => {
            const client = document.getElementById('Form1').getBoundingClientRect();
            const rects = {Form1: {width: client.width, height: client.height}};
            for (const c of controls) {
              const element = c.kind === 'flagbox' ?
                  document.querySelector(`label[for="${c.name}"]`) :
                  document.getElementById(c.name);
              const r = element.getBoundingClientRect();
              rects[c.name] = {
                left: r.left - client.left,
                top: r.top - client.top,
                width: r.width,
                height: r.height
              };
            }
            return rects;
          }, cases.controls);
          const expected = {Form1: {width: cases.clientWidth, height: cases.clientHeight}};
          for (const c of cases.controls) {
            expected[c.name] = {left: c.left, top: c.top, width: c.width, height: c.height};
          }
          assert.deepEqual(await measure(), expected);
          if (screenshots) {
            await page.click('#Check2');
            await page.click('#Check3');
            await page.click('#Command1');
            await page.click('#Check15');
            await page.click('#Check20');
            await page.click('#Command2');
            await page.focus('#Command2');
            const window = page.locator('.window');
            const shot = await window.screenshot(
                {path: join(screenshots, `screenshot-web${scale === 1 ? '' : `@${scale}x`}.png`)});
            const {width} = await window.boundingBox();
            assert.equal(
                shot.readUInt32BE(16), Math.round(width * scale), 'drawn at this pixel ratio');
          }
          await page.setViewportSize({width: 200, height: 300});
          assert.deepEqual(await measure(), expected, 'a narrow window moves nothing');
          done();
        });
  }
});
