// The page's side of the window, linked after the program into its script.
// It finds each control as the element whose id is the control's name and
// hands the program what the controls hold; what a control is called, which
// group a button runs and where Tab goes are the program's, which tells this
// side through the functions below. A control that is missing or of another
// kind is answered with -1 or null, and the program raises the error.
// Written in the JavaScript that the program's script optimiser reads: no
// optional chaining.

const flagwrightTabNeighbours = new Map();

function flagwrightInput(id, type) {
  const element = document.getElementById(id);
  return element instanceof HTMLInputElement && element.type === type ? element : null;
}

// A greyed box is the check box's indeterminate state, drawn as neither
// ticked nor clear; the browser's click then ticks it, as a click ticks a
// greyed box in the window.
function flagwrightBoxState(id) {
  const box = flagwrightInput(id, 'checkbox');
  if (box === null) {
    return -1;
  }
  return box.indeterminate ? 2 : box.checked ? 1 : 0;
}

// Writes the text into the program's buffer of `size` bytes when it fits,
// and says how many bytes it needs.
function flagwrightReadText(id, what, buffer, size) {
  const element = flagwrightInput(id, what === 0 ? 'checkbox' : 'text');
  if (element === null) {
    return -1;
  }
  const length = lengthBytesUTF8(element.value);
  if (length < size) {
    stringToUTF8(element.value, buffer, size);
  }
  return length;
}

function flagwrightWriteText(id, text) {
  const box = flagwrightInput(id, 'text');
  if (box === null) {
    return -1;
  }
  box.value = text;
  return 0;
}

function flagwrightListenForPress(id, index) {
  const button = document.getElementById(id);
  if (!(button instanceof HTMLButtonElement)) {
    return -1;
  }
  button.addEventListener('click', () => _flagwright_press(index));
  return 0;
}

function flagwrightSetTabNeighbours(id, next, previous) {
  if (document.getElementById(id) === null) {
    return -1;
  }
  flagwrightTabNeighbours.set(id, {next, previous});
  return 0;
}

// A screen reader may take an announcement whose text is the same as the
// last one's for the same message again and drop it (Orca 43 does), so the
// same total pressed twice would be heard once: every other announcement
// ends in a no-break space, which is heard as nothing.
let flagwrightAnnouncements = 0;
function flagwrightAnnounce(text) {
  const end = flagwrightAnnouncements++ % 2 === 0 ? '' : '\u00a0';
  document.querySelector('[aria-live]').replaceChildren(document.createTextNode(text + end));
}

function flagwrightShowError(message) {
  const dialog = document.querySelector('dialog');
  document.getElementById(dialog.getAttribute('aria-describedby')).textContent = message;
  // Closing the dialog gives the focus back to where it was, the button.
  const before = document.activeElement;
  dialog.addEventListener('close', () => before.focus(), {once: true});
  dialog.showModal();
}

// Tab and Shift+Tab follow the window's keyboard order and wrap at its ends,
// rather than the document's order, which runs down the screen and leaves
// the page after the last control. A control reached so takes the focus
// alone: a result box's text is not selected, though Ctrl+A still does.
document.addEventListener('keydown', (event) => {
  if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey ||
      document.querySelector('dialog[open]') !== null) {
    return;
  }
  if (flagwrightTabNeighbours.size === 0) {
    return;
  }
  // From outside the controls (the page itself, after a click beside them)
  // Tab enters the order at its start and Shift+Tab at its end; the program
  // names the controls in order, so the first named is the first.
  const first = flagwrightTabNeighbours.keys().next().value;
  const outside = {next: first, previous: flagwrightTabNeighbours.get(first).previous};
  const here =
      flagwrightTabNeighbours.get(document.activeElement && document.activeElement.id) || outside;
  event.preventDefault();
  document.getElementById(event.shiftKey ? here.previous : here.next).focus();
});

document.querySelector('dialog button').addEventListener('click', () => {
  document.querySelector('dialog').close();
});

// A caption too wide for its box at the reader's font is drawn cut short with
// an ellipsis by the stylesheet; its tool tip then shows it whole. The
// element's text, which a screen reader reads, is always the whole caption.
function flagwrightOfferWholeCaptions() {
  for (const caption of document.querySelectorAll('label > span')) {
    if (caption.scrollWidth > caption.clientWidth) {
      caption.parentElement.title = caption.textContent;
    } else {
      caption.parentElement.removeAttribute('title');
    }
  }
}
// Measured once the page is drawn, so that the first frame waits for nothing
// of the script's.
requestAnimationFrame(() => setTimeout(flagwrightOfferWholeCaptions));
document.fonts.ready.then(flagwrightOfferWholeCaptions);
window.addEventListener('resize', flagwrightOfferWholeCaptions);

// Served over HTTP, the page keeps its own files for use with no network. A
// page opened from disk has them all inside, and no worker.
const flagwrightWorker = document.currentScript && document.currentScript.dataset.worker;
if (flagwrightWorker && 'serviceWorker' in navigator) {
  // A browser that refuses the worker (a private window, say) leaves the page
  // as it is, needing the network; there is nothing to tell its user.
  navigator.serviceWorker.register(flagwrightWorker).catch(() => {});
}
