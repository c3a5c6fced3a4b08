// Shared by the browser tests and the benchmark: the site served on a port
// of its own, Debian's Chromium through playwright-core, and the page's own
// calls into the game (window.lumivale, web/page/page.js).
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { chromium } from '../../tools/web/node_modules/playwright-core/index.mjs';
import { startServer } from '../../tools/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '..', '..');
export const site = path.join(repo, 'build', 'web', 'site');

// WebGL 1 through SwiftShader: the machine has no GPU.
export const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'];

export async function startBrowser(extraArgs = []) {
  const { server, url } = await startServer({ root: site });
  const browser = await chromium.launch({
    executablePath: process.env.LUMIVALE_CHROMIUM || '/usr/bin/chromium',
    args: [...chromiumArgs, ...extraArgs],
  });
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// Opens the game in a page and waits until it has launched. `log` collects
// the page's console lines and errors (shown when a test fails).
export async function openGame(context, url, query = '') {
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.goto(url + query);
  await page.waitForFunction(() => window.lumivale && window.lumivale.ready(), null, { timeout: 60000 });
  return { page, log };
}

export const state = (page) => page.evaluate(() => window.lumivale.state());
export const where = (page, what) => page.evaluate((w) => window.lumivale.where(w), what);
export const run = (page, script) => page.evaluate((s) => window.lumivale.run(s), script);

// Waits (in animation frames of the page) until `test(state)` holds.
export async function waitForState(page, test, what, timeout = 30000) {
  const started = Date.now();
  for (;;) {
    const s = await state(page);
    if (test(s)) return s;
    if (Date.now() - started > timeout) throw new Error(`timed out waiting for ${what}; state: ${JSON.stringify(s)}`);
    await page.waitForTimeout(50);
  }
}

// Clicks what `where` names, as a player's mouse would; the point must be
// on screen.
export async function clickOn(page, what, timeout = 15000) {
  const started = Date.now();
  for (;;) {
    const p = await where(page, what);
    if (p && !p.error && !p.shortBy) {
      await page.mouse.click(p.x, p.y);
      return p;
    }
    if (Date.now() - started > timeout) throw new Error(`cannot click ${what}: ${JSON.stringify(p)}`);
    await page.waitForTimeout(100);
  }
}

// One step towards the next object the panel lists: a click on it, or,
// while it is not wholly on the screen, the drag of the picture that
// brings it nearer. True when it was clicked.
export async function findNextObject(page) {
  const p = await where(page, 'next');
  if (p.error) {
    await page.waitForTimeout(200);
    return false;
  }
  if (p.dragFrom) {
    await page.mouse.move(p.dragFrom.x, p.dragFrom.y);
    await page.mouse.down();
    await page.mouse.move(p.dragTo.x, p.dragTo.y, { steps: 12 });
    await page.mouse.up();
    await page.waitForTimeout(400);
    return false;
  }
  await page.mouse.click(p.x, p.y);
  await page.waitForTimeout(150);
  return true;
}

// Every window that opens on its own (story notes, awards) closed with its
// buttons (or, for awards, waited out), until none is open.
export async function closeWindows(page, limit = 60) {
  for (let i = 0; i < limit; ++i) {
    const s = await state(page);
    if (!s.windows.open) return s;
    // Award windows play and close on their own.
    if (s.windows.open.startsWith('ANIMATION_WINDOW')) {
      await page.waitForTimeout(500);
      continue;
    }
    let clicked = false;
    for (const what of ['node:ok', 'node:menu', 'node:close']) {
      const p = await where(page, what);
      if (p && !p.error) {
        await page.mouse.click(p.x, p.y);
        clicked = true;
        break;
      }
    }
    if (!clicked) throw new Error(`window ${s.windows.open} has no button to close it`);
    await page.waitForTimeout(400);
  }
  throw new Error('windows kept opening');
}

// A PNG screenshot decoded to RGBA (8-bit, no interlace: what Chromium
// writes), for looking at what the page shows.
export function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, colourType = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const channels = colourType === 6 ? 4 : colourType === 2 ? 3 : 0;
  if (!channels) throw new Error('PNG colour type ' + colourType);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0;
      const b = prev[x];
      const c = x >= channels ? prev[x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}
