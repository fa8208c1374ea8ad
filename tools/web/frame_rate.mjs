// Frames per second of the page in headless Chromium, per render mode: the frames the program
// draws (one per animation frame while it keeps up) counted over 5 s after 1 s of settling.
// Usage: node tools/web/frame_rate.mjs BUILD_WEB_DIR [RUNS]
import { resolve } from 'node:path';
import { Browser, programRunning, serve } from './browser_session.mjs';

const webDir = resolve(process.argv[2]);
const runs = Number(process.argv[3] ?? 5);
const keys = { Textured: [], Solid: ['w'], Wireframe: ['e'] };
const countFrames = (seconds) => `new Promise((done) => { let n = 0; const end = performance.now() + ${seconds * 1000};
  const f = (t) => (t < end ? (n++, requestAnimationFrame(f)) : done(n)); requestAnimationFrame(f); })`;

const server = await serve(webDir);
const rates = { Textured: [], Solid: [], Wireframe: [] };
try {
  for (let run = 0; run < runs; run++) {
    for (const mode of Object.keys(keys)) {
      const browser = new Browser();
      try {
        await browser.openPage(() => {});
        await browser.page('Page.navigate', { url: server.url });
        await browser.waitFor(programRunning, 60);
        for (const key of keys[mode])
          for (const type of ['keyDown', 'keyUp'])
            await browser.page('Input.dispatchKeyEvent', { type, key, text: type === 'keyDown' ? key : undefined });
        await browser.evaluate(countFrames(1));
        rates[mode].push((await browser.evaluate(countFrames(5))) / 5);
      } finally {
        browser.close();
      }
    }
  }
} finally {
  server.stop();
}
for (const [mode, list] of Object.entries(rates))
  console.log(`${mode.padEnd(9)} ${list.map((r) => r.toFixed(1)).join('  ')}  frames/s`);
