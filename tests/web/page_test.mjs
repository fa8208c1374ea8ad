// The page in headless Chromium: its frames, with the clock held, against strivex-render's frames
// at the same clock in every render mode on both background sets; the modes changed by keys and by
// the menu with its radio marks; the left drag; manual mode's saved frames; no console error.
// Usage: node tests/web/page_test.mjs BUILD_WEB_DIR BUILD_DIR
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Browser, afterFrames, programRunning, serve } from '../../tools/web/browser_session.mjs';

const [webDir, buildDir] = process.argv.slice(2).map((d) => resolve(d));
const Clock = 7000000;
const Size = 500;
const PpmHeader = 'P6\n# CREATOR: glDumpWindowPPM() by Wexmoor\n500 500\n255\n';
// Mean of a 20 x 20 block may differ by at most this many levels in a channel. SwiftShader and
// llvmpipe filter textures and round lighting differently: the right picture was measured at most
// 6.4 levels off (the stars and the robot's edges), while the nearest wrong one (another mode,
// background or view) was 109 or more off. The bound sits well clear of both.
const BlockBound = 24;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// strivex-render's frame at the held clock, top row first, RGB.
const scratch = mkdtempSync(join(tmpdir(), 'strivex-page-'));
function referenceFrame(mode, background, elevation = 20) {
  const out = join(scratch, `${mode}${background}_${elevation}`);
  const run = spawnSync(join(buildDir, 'strivex-render'),
                        ['--frames', '1', '--start-time', String(Clock), '--mode', mode, '--background',
                         String(background), '--elevation', String(elevation), '--output', out, '--scene',
                         buildDir], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`strivex-render: ${run.stdout}${run.stderr}`);
  const file = readFileSync(join(out, 'image000.ppm'));
  if (file.length !== PpmHeader.length + Size * Size * 3) throw new Error(`strivex-render's frame is not 500 x 500`);
  return file.subarray(PpmHeader.length);
}

// Block means of 25 x 25 blocks of 20 x 20 pixels, from RGB rows top first.
function blockMeans(rgb) {
  const means = new Float64Array(25 * 25 * 3);
  for (let y = 0; y < Size; y++)
    for (let x = 0; x < Size; x++)
      for (let c = 0; c < 3; c++) means[((Math.floor(y / 20) * 25 + Math.floor(x / 20)) * 3) + c] += rgb[(y * Size + x) * 3 + c] / 400;
  return means;
}
const worstBlock = (a, b) => a.reduce((worst, v, i) => Math.max(worst, Math.abs(v - b[i])), 0);

const references = {};
for (const mode of ['textured', 'solid', 'wireframe'])
  for (const background of [0, 1]) references[`${mode}${background}`] = blockMeans(referenceFrame(mode, background));
references.dragged = blockMeans(referenceFrame('textured', 0, -10));

const server = await serve(webDir);
const browser = new Browser();
const errors = [];
try {
  await browser.openPage((method, params) => {
    if (method === 'Runtime.consoleAPICalled' && params.type === 'error')
      errors.push(params.args.map((a) => a.value ?? a.description).join(' '));
    if (method === 'Runtime.exceptionThrown') errors.push(params.exceptionDetails.exception?.description ?? 'exception');
    if (method === 'Log.entryAdded' && params.entry.level === 'error') errors.push(params.entry.text);
  });
  await browser.page('Page.navigate', { url: `${server.url}?clock=${Clock}` });
  await browser.waitFor(programRunning, 60);
  check(await browser.evaluate('document.title') === 'Ambulon', 'the title is "Ambulon"');
  const canvas = await browser.evaluate(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height }; })()`);
  check(canvas.width === Size && canvas.height === Size, `the canvas is 500 x 500 (${canvas.width} x ${canvas.height})`);
  const consoleText = await browser.evaluate(`document.getElementById('console').textContent`);
  check(consoleText.startsWith(' Controls done by mouse via menus, or:\n  1..3 - controls speed\n') &&
        consoleText.includes('  s - toggle background set\n') && consoleText.includes('  video cards.\n'),
        'the control summary is on the page as the console shows it');

  const menuLabels = () => browser.evaluate(`[...document.querySelectorAll('#menu div')].map((d) => d.textContent)`);
  const frame = async () => {
    await browser.evaluate(afterFrames(3));
    const base64 = await browser.evaluate(`(() => { const gl = Module.ctx; const px = new Uint8Array(${Size * Size * 4});
      gl.readPixels(0, 0, ${Size}, ${Size}, gl.RGBA, gl.UNSIGNED_BYTE, px);
      let s = ''; for (let i = 0; i < px.length; i += 8192) s += String.fromCharCode(...px.subarray(i, i + 8192));
      return btoa(s); })()`);
    const rgba = Buffer.from(base64, 'base64');
    const rgb = Buffer.alloc(Size * Size * 3);
    for (let y = 0; y < Size; y++)  // GL's rows are bottom first
      for (let x = 0; x < Size; x++)
        for (let c = 0; c < 3; c++) rgb[(y * Size + x) * 3 + c] = rgba[((Size - 1 - y) * Size + x) * 4 + c];
    return blockMeans(rgb);
  };
  // The frame is near its own reference and farther than the bound from every other one.
  const expectFrame = async (name, how) => {
    const means = await frame();
    const own = worstBlock(means, references[name]);
    const others = Object.keys(references).filter((n) => n !== name).map((n) => worstBlock(means, references[n]));
    check(own <= BlockBound && Math.min(...others) > BlockBound,
          `${how}: ${name} within ${own.toFixed(1)} of strivex-render's (others from ${Math.min(...others).toFixed(1)})`);
  };
  const key = async (text) => {
    for (const type of ['keyDown', 'keyUp'])
      await browser.page('Input.dispatchKeyEvent', { type, key: text, text: type === 'keyDown' ? text : undefined,
                                                     code: `Key${text.toUpperCase()}`,
                                                     windowsVirtualKeyCode: text.toUpperCase().charCodeAt(0) });
  };
  const mouse = (type, x, y, button, buttons) =>
    browser.page('Input.dispatchMouseEvent', { type, x: canvas.x + x, y: canvas.y + y, button, buttons, clickCount: 1 });
  const choose = async (label) => {
    await mouse('mousePressed', 300, 300, 'right', 2);
    await mouse('mouseReleased', 300, 300, 'right', 0);
    const entry = await browser.evaluate(`(() => { const d = [...document.querySelectorAll('#menu div')]
      .find((e) => e.textContent.trim() === '${label}'); if (!d || d.offsetParent === null) return null;
      const r = d.getBoundingClientRect(); return { x: r.left + 5, y: r.top + r.height / 2 }; })()`);
    if (!entry) return check(false, `the menu opens on the right button and shows ${label}`);
    for (const type of ['mousePressed', 'mouseReleased'])
      await browser.page('Input.dispatchMouseEvent', { type, x: entry.x, y: entry.y, button: 'left', buttons: 1, clickCount: 1 });
  };

  const initial = await menuLabels();
  check(JSON.stringify(initial) === JSON.stringify(['o Textures', '   Solid', '   Wireframe', '   Slow', 'o Medium', '   Fast']),
        `the menu starts as the viewer's: ${JSON.stringify(initial)}`);
  await expectFrame('textured0', 'at start');
  await key('s');
  await expectFrame('textured1', 'key s');
  await key('w');
  await expectFrame('solid1', 'key w');
  await choose('Wireframe');
  await expectFrame('wireframe1', 'menu Wireframe');
  check((await menuLabels())[2] === 'o Wireframe', 'the menu marks Wireframe');
  await key('s');
  await expectFrame('wireframe0', 'key s');
  await choose('Solid');
  await expectFrame('solid0', 'menu Solid (from Wireframe)');
  await choose('Slow');
  const afterSlow = await menuLabels();
  check(JSON.stringify(afterSlow) === JSON.stringify(['   Textures', 'o Solid', '   Wireframe', 'o Slow', '   Medium', '   Fast']),
        `the menu marks Solid and Slow: ${JSON.stringify(afterSlow)}`);
  await key('q');
  await expectFrame('textured0', 'key q');
  // A drag 100 pixels up from 20 degrees stops at the lower bound, -10.
  await mouse('mousePressed', 250, 250, 'left', 1);
  await mouse('mouseMoved', 250, 150, 'left', 1);
  await mouse('mouseReleased', 250, 150, 'left', 0);
  await expectFrame('dragged', 'left drag up');

  await key('m');
  await browser.waitFor('StrivexPage.savedFrames().length >= 5', 30);
  await key('d');
  await browser.evaluate(afterFrames(2));
  const saved = await browser.evaluate(`(() => { const names = StrivexPage.savedFrames();
    const first = names.length ? FS.readFile('/images/' + names[0]) : new Uint8Array(0);
    const header = new TextDecoder().decode(first.subarray(0, ${PpmHeader.length}));
    let lit = 0; for (let i = ${PpmHeader.length}; i < first.length; i++) lit += first[i] > 0;
    return { names, header, length: first.length, lit, button: !document.getElementById('download').disabled }; })()`);
  check(saved.names.length >= 5 && saved.names[0] === 'image000.ppm', `manual mode saved ${saved.names.length} frames`);
  check(saved.header === PpmHeader && saved.length === PpmHeader.length + 750000 &&
        saved.lit > 100000, `a saved frame is a whole 500 x 500 PPM with the picture in it (${saved.lit} bytes lit)`);
  check(saved.button, 'the saved frames can be downloaded');
  check((await browser.evaluate(`document.getElementById('console').textContent`))
          .includes('Wrote 500 x 500 pixels image to file (750000 bytes)\n'), 'the console reports each saved frame');
} catch (error) {
  check(false, `the page test ran to its end: ${error.message}`);
} finally {
  browser.close();
  server.stop();
  rmSync(scratch, { recursive: true, force: true });
}
check(errors.length === 0, `no error in the page's console${errors.length ? ': ' + errors.join(' | ') : ''}`);
console.log(failures === 0 ? 'The page test passed.' : `The page test failed: ${failures} checks.`);
process.exit(failures === 0 ? 0 : 1);
