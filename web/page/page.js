// The page around the program: its console, its pop-up menu on the right button, and the download
// of the frames that manual mode saves into images/ (in the browser's memory, not on disk).
'use strict';

const consoleText = document.getElementById('console');
const menu = document.getElementById('menu');
const canvas = document.getElementById('canvas');
const downloadButton = document.getElementById('download');
const savedText = document.getElementById('saved');

// ?clock=MS holds the program's clock at MS, for the page's test.
const heldClock = new URLSearchParams(location.search).get('clock');

const StrivexPage = {
  menuButton: -1,
  setMenuEntry(position, label, value) {
    while (menu.children.length < position) menu.appendChild(document.createElement('div'));
    const entry = menu.children[position - 1];
    entry.textContent = label;
    entry.dataset.value = value;
  },
  attachMenu(button) { this.menuButton = button; },
  savedFrames() {
    try {
      return FS.readdir('/images').filter((name) => /^image\d{3,}\.ppm$/.test(name)).sort();
    } catch (e) {
      return [];
    }
  },
};

function print(text) {
  consoleText.textContent += text + '\n';
  if (text.startsWith('Wrote ')) {
    const count = StrivexPage.savedFrames().length;
    savedText.textContent = count + (count === 1 ? ' frame' : ' frames') + ' saved';
    downloadButton.disabled = count === 0;
  }
}

var Module = {
  canvas,
  print,
  printErr: (text) => {
    // The GL emulation's own notices are not the program's output.
    if (text.startsWith('WARNING: using emscripten GL ')) return console.warn(text);
    print(text);
    console.error(text);
  },
  preRun: [() => FS.mkdir('/images')],
  onRuntimeInitialized: () => {
    if (heldClock !== null) Module._PageHoldClock(Number(heldClock) >>> 0);
  },
};

// GLUT's right button (2) opens the menu where it was pressed; choosing an entry closes it.
canvas.addEventListener('contextmenu', (event) => {
  event.preventDefault();
  if (StrivexPage.menuButton !== 2) return;
  menu.style.left = event.pageX + 'px';
  menu.style.top = event.pageY + 'px';
  menu.style.display = 'block';
});
menu.addEventListener('mousedown', (event) => event.stopPropagation());
menu.addEventListener('click', (event) => {
  const entry = event.target.closest('#menu div');
  menu.style.display = 'none';
  if (entry) Module._PageMenuChoice(Number(entry.dataset.value));
  canvas.focus();
});
document.addEventListener('mousedown', () => { menu.style.display = 'none'; });

// Motion as the desktop toolkit reports it: the canvas position after the move; with a button
// held it goes on outside the canvas, without one only over it.
let lastMotion = null;
window.addEventListener('mousemove', (event) => {
  if (!Module.calledRun) return;
  const box = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - box.left) * (canvas.width / box.width));
  const y = Math.floor((event.clientY - box.top) * (canvas.height / box.height));
  const held = event.buttons !== 0;
  if (!held && event.target !== canvas) return;
  if (lastMotion && lastMotion.x === x && lastMotion.y === y) return;
  lastMotion = { x, y };
  Module._PageMouseMotion(x, y, held ? 1 : 0);
}, true);

// The saved frames as one tar file (each file a 512-byte header, its bytes, padding to 512).
function tarOf(names) {
  const parts = [];
  for (const name of names) {
    const data = FS.readFile('/images/' + name);
    const header = new Uint8Array(512);
    const put = (text, offset) => { for (let i = 0; i < text.length; i++) header[offset + i] = text.charCodeAt(i); };
    put('images/' + name, 0);
    put('0000644\0', 100);
    put('0000000\0', 108);
    put('0000000\0', 116);
    put(data.length.toString(8).padStart(11, '0') + '\0', 124);
    put(Math.floor(Date.now() / 1000).toString(8).padStart(11, '0') + '\0', 136);
    put('        ', 148);
    put('0', 156);
    put('ustar\0' + '00', 257);
    let sum = 0;
    for (const byte of header) sum += byte;
    put(sum.toString(8).padStart(6, '0') + '\0 ', 148);
    parts.push(header, data, new Uint8Array((512 - (data.length % 512)) % 512));
  }
  parts.push(new Uint8Array(1024));
  return new Blob(parts, { type: 'application/x-tar' });
}

downloadButton.addEventListener('click', () => {
  const names = StrivexPage.savedFrames();
  if (names.length === 0) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(tarOf(names));
  link.download = 'images.tar';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});
