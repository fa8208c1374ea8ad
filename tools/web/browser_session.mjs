// Headless Chromium driven over its DevTools protocol on a pipe (no WebSocket needed), with the
// page served by python3's http.server on 127.0.0.1 only. Used by the page's test and by the
// frame-rate measurement.
import { spawn } from 'node:child_process';

// Serves `directory` on a free port of 127.0.0.1; resolves with { url, stop }.
export function serve(directory) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1'],
                         { cwd: directory, stdio: ['ignore', 'pipe', 'pipe'] });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /port (\d+)/.exec(text);
      if (match) resolve({ url: `http://127.0.0.1:${match[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`http.server ended (${code}) before serving`)));
  });
}

export class Browser {
  constructor() {
    // SwiftShader gives headless Chromium its WebGL.
    this.process = spawn('chromium', ['--headless', '--no-sandbox', '--use-angle=swiftshader',
                                      '--enable-unsafe-swiftshader', '--remote-debugging-pipe',
                                      '--window-size=800,1000', '--no-first-run', 'about:blank'],
                         { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.process.stderr.on('data', () => {});
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.process.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
        const message = JSON.parse(buffer.subarray(0, end).toString());
        buffer = buffer.subarray(end + 1);
        if (message.id !== undefined && this.pending.has(message.id)) {
          const { resolve, reject } = this.pending.get(message.id);
          this.pending.delete(message.id);
          message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
        } else {
          for (const listener of this.listeners) listener(message);
        }
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.process.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  // Attaches to the one page; events of it go to onEvent(method, params).
  async openPage(onEvent) {
    const { targetInfos } = await this.send('Target.getTargets');
    const page = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await this.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    this.session = sessionId;
    this.listeners.push((m) => { if (m.sessionId === sessionId) onEvent(m.method, m.params); });
    for (const domain of ['Runtime', 'Log', 'Page']) await this.page(`${domain}.enable`);
  }

  page(method, params = {}) { return this.send(method, params, this.session); }

  // The value of a page expression (promises awaited); a thrown error rejects.
  async evaluate(expression) {
    const result = await this.page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(result.exceptionDetails)}`);
    return result.result.value;
  }

  async waitFor(expression, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await this.evaluate(expression)) return;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error(`not true within ${seconds} s: ${expression}`);
  }

  close() { this.process.kill(); }
}

// Resolves after the page has shown `count` more animation frames (the program draws one in each).
export const afterFrames = (count) =>
  `new Promise((done) => { let n = ${count}; const f = () => (--n > 0 ? requestAnimationFrame(f) : done(true)); requestAnimationFrame(f); })`;

// Resolves when the page's program has started and built its menu.
export const programRunning = `typeof Module !== 'undefined' && Module.calledRun === true &&
  document.querySelectorAll('#menu div').length === 6`;
