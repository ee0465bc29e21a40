// Makes the one-file page from the site: the stylesheet, the script (built
// with the WebAssembly inside it) and the icon put into the HTML, the
// manifest and the worker left out, and the content security policy naming
// the inline script and style by their hashes.
//   node onefile.mjs SITE-DIR ONE-FILE-SCRIPT OUT.html
import {createHash} from 'node:crypto';
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [site, scriptFile, out] = process.argv.slice(2);
if (out === undefined) {
  throw new Error('usage: node onefile.mjs SITE-DIR ONE-FILE-SCRIPT OUT.html');
}

let html = readFileSync(join(site, 'index.html'), 'utf8');

// Each piece of the site's page that is replaced must be there exactly once.
function replaceOnce(pattern, replacement) {
  const found = html.match(new RegExp(pattern.source, 'g')) ?? [];
  if (found.length !== 1) {
    throw new Error(`onefile: the page has ${found.length} of ${pattern}, not one`);
  }
  html = html.replace(pattern, replacement);
  return found[0].match(pattern);
}

function inline(tag, text) {
  if (text.includes(`</${tag}`)) {
    throw new Error(`onefile: the ${tag} holds </${tag} and cannot be inlined`);
  }
  return `<${tag}>${text}</${tag}>`;
}

const hash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

const [, stylesheet] = replaceOnce(/<link rel="stylesheet" href="([^"]+)">/, '@STYLE@');
const style = readFileSync(join(site, stylesheet), 'utf8');
html = html.replace('@STYLE@', () => inline('style', style));

replaceOnce(/<link rel="manifest" href="[^"]+">\n/, '');
replaceOnce(/<link rel="preload" href="[^"]+" as="fetch"[^>]*>\n/, '');
replaceOnce(/<script src="[^"]+"[^>]*><\/script>\n/, '');
const script = readFileSync(scriptFile, 'utf8');
replaceOnce(/<\/body>/, '@SCRIPT@</body>');
html = html.replace('@SCRIPT@', () => inline('script', script) + '\n');

const [, icon] = replaceOnce(/<link rel="icon" href="([^"]+)"/, '<link rel="icon" href="@ICON@"');
const iconData = `data:image/png;base64,${readFileSync(join(site, icon)).toString('base64')}`;
html = html.replaceAll(`"${icon}"`, `"${iconData}"`).replaceAll('@ICON@', iconData);

// The WebAssembly is a data: address inside the script, which it fetches.
const policy = {
  'default-src': ['\'none\''],
  'script-src': [hash(script), '\'wasm-unsafe-eval\''],
  'connect-src': ['data:'],
  'style-src': [hash(style)],
  'img-src': ['data:'],
};
const csp = Object.entries(policy).map(([name, sources]) => `${name} ${sources.join(' ')}`);
replaceOnce(
    /<meta http-equiv="Content-Security-Policy" content="[^"]+">/,
    `<meta http-equiv="Content-Security-Policy" content="${csp.join('; ')}">`);

writeFileSync(out, html);
