// The page against the least a page can be for the same window: the same 22
// controls as plain static HTML at the same places, with a few lines of
// script that add the ticked tags. Both are loaded in turn in headless
// Chromium from one local server; for each load, the first contentful paint
// and the time from navigation until a press of "Calculate ATTR" is first
// answered. Then the bytes of the page's first load, gzipped, and the cost
// of one press in the page. Prints rows of a Markdown table.
//   node web_bench.mjs SITE-DIR CASES.json CHROMIUM [RUNS]
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {serve} from '../web/serve.mjs';
import {chromium} from '../web/tests/node_modules/playwright-core/index.mjs';

const [site, casesFile, executablePath, runsText] = process.argv.slice(2);
if (executablePath === undefined) {
  throw new Error('usage: node web_bench.mjs SITE-DIR CASES.json CHROMIUM [RUNS]');
}
const runs = Number(runsText ?? 15);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));

// The floor: every control at its place, nothing else.
function floorPage() {
  const html = [];
  const css = [
    'body { margin: 0; padding: 16px; font: 13.333px system-ui, sans-serif; }',
    `main { position: relative; width: ${cases.clientWidth}px; height: ${cases.clientHeight}px; }`,
    'main > * { position: absolute; box-sizing: border-box; margin: 0; }',
  ];
  for (const c of cases.controls) {
    const place = `left: ${c.left}px; top: ${c.top}px; width: ${c.width}px; height: ${c.height}px;`;
    if (c.kind === 'flagbox') {
      html.push(`<label for="${c.name}"><input type="checkbox" id="${c.name}" value="${
          c.tag}" data-group="${c.group}">${c.text}</label>`);
      css.push(`label[for="${c.name}"] { ${place} }`);
    } else {
      html.push(
          c.kind === 'heading' ?
              `<span id="${c.name}">${c.text}</span>` :
              c.kind === 'resultbox' ?
              `<input type="text" id="${c.name}" value="${c.text}" readonly>` :
              `<button type="button" id="${c.name}" data-group="${c.group}" data-result="${
                  cases.controls.find((r) => r.group === c.group && r.kind === 'resultbox')
                      .name}">${c.text}</button>`);
      css.push(`#${c.name} { ${place} }`);
    }
  }
  const script = `for (const button of document.querySelectorAll('button')) {
  button.addEventListener('click', () => {
    let total = 0;
    for (const box of document.querySelectorAll('input[data-group="' + button.dataset.group + '"]:checked')) {
      total += Number(box.value);
    }
    document.getElementById(button.dataset.result).value = String(total);
  });
}`;
  return {
    'index.html': `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Floor</title>
<link rel="stylesheet" href="floor.css"><script src="floor.js" defer></script></head>
<body><main>${html.join('\n')}</main></body></html>`,
    'floor.css': css.join('\n'),
    'floor.js': script,
  };
}

// From navigation start: the first contentful paint, and when a press is
// first answered: Check1 ticked, "Calculate ATTR" pressed on every frame
// until its box shows 1.
const probe = () => {
  window.benchAnswered = new Promise((resolve) => {
    const tryPress = () => {
      const box = document.getElementById('Check1');
      const button = document.getElementById('Command1');
      const result = document.getElementById('Text1');
      if (box && button && result) {
        box.checked = true;
        button.click();
        if (result.value === '1') {
          resolve(performance.now());
          return;
        }
      }
      requestAnimationFrame(tryPress);
    };
    document.addEventListener('DOMContentLoaded', tryPress);
  });
};

async function load(browser, url) {
  const context = await browser.newContext({serviceWorkers: 'block'});
  const page = await context.newPage();
  await page.addInitScript(probe);
  await page.goto(url);
  const answered = await page.evaluate(() => window.benchAnswered);
  const paint = await page.evaluate(
      () => new Promise((resolve) => new PerformanceObserver((list) => {
                                       const entry =
                                           list.getEntriesByName('first-contentful-paint')[0];
                                       if (entry) resolve(entry.startTime);
                                     }).observe({type: 'paint', buffered: true})));
  await context.close();
  return {paint, answered};
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const floorDir = mkdtempSync(join(tmpdir(), 'flagwright-floor-'));
for (const [name, text] of Object.entries(floorPage())) {
  writeFileSync(join(floorDir, name), text);
}
const page = await serve(site);
const floor = await serve(floorDir);
const browser = await chromium.launch({
  executablePath,
  args: [
    '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'
  ],
});
try {
  const seen = {page: [], floor: []};
  // Warm-up of each, then the two in turn.
  await load(browser, page.url);
  await load(browser, floor.url);
  for (let i = 0; i < runs; ++i) {
    seen.page.push(await load(browser, page.url));
    seen.floor.push(await load(browser, floor.url));
  }
  const row = (label, value, unit, goal) => console.log(
      `| ${label.padEnd(46)} | ${value.padStart(8)} ${unit.padEnd(3)} | ${goal.padEnd(10)} |`);
  console.log(`| ${
              `the page, median of ${runs} loads each`.padEnd(
                  46)} | ${'measured'.padEnd(12)} | ${'goal'.padEnd(10)} |`);
  console.log(`|${'-'.repeat(48)}|${'-'.repeat(14)}|${'-'.repeat(12)}|`);
  for (const [what, key, goal] of [
           ['first contentful paint', 'paint', 1.05], ['first press answered', 'answered', 1.5]]) {
    const mine = median(seen.page.map((s) => s[key]));
    const least = median(seen.floor.map((s) => s[key]));
    row(`${what}, Flagwright`, mine.toFixed(1), 'ms', '');
    row(`${what}, floor page`, least.toFixed(1), 'ms', '');
    row(`${what}, Flagwright / floor`, (mine / least).toFixed(2), '×', `≤ ${goal} ×`);
  }

  // Every file of the site, which the worker fetches on the first visit.
  let bytes = 0;
  for (const file of readdirSync(site)) {
    bytes += gzipSync(readFileSync(join(site, file)), {level: 9}).length;
  }
  row('first load, every site file gzipped', (bytes / 1024).toFixed(1), 'KiB', '≤ 32 KiB');

  const context = await browser.newContext({serviceWorkers: 'block'});
  const tab = await context.newPage();
  await tab.addInitScript(probe);
  await tab.goto(page.url);
  await tab.evaluate(() => window.benchAnswered);
  const press = await tab.evaluate(() => {
    for (const box of document.querySelectorAll('input[type="checkbox"]')) box.checked = true;
    const button = document.getElementById('Command1');
    const presses = 2000;
    const start = performance.now();
    for (let i = 0; i < presses; ++i) button.click();
    return (performance.now() - start) / presses;
  });
  row('one press of Calculate ATTR, every box ticked', (press * 1000).toFixed(1), 'µs', '< 1 ms');
  await context.close();
} finally {
  await browser.close();
  page.server.close();
  floor.server.close();
  rmSync(floorDir, {recursive: true, force: true});
}
