// The browser build against the native one, on this machine, in one run:
//
//   web_launch_ratio  page load to an interactive menu in headless Chromium
//                     ÷ the native binary's start to the same menu (a fresh
//                     process, offscreen); both a new player, both stepping
//                     past the menu's fixed loading delay in fixed frames
//   web_fps_ratio     frames per second while panning the largest location
//                     zoomed in, in Chromium (1480 × 768, frame rate not
//                     capped) ÷ bench_game_frame's panning figure (our
//                     renderer, offscreen window of the same size); three
//                     turns each, medians
//   wasm_gz_bytes     the game's .wasm, gzipped (as a server sends it)
//   data_gz_bytes     the pack and the faces, gzipped
//
// Needs the native build (build/default) and the browser build
// (build/web/site); tools/web/bench.sh makes both and runs this.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { openGame, repo, site, startBrowser, waitForState } from '../tests/web/support.mjs';

const RUNS = Number(process.env.LUMIVALE_BENCH_RUNS || 5);
const native = path.join(repo, 'build', 'default');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
// The same steps on both sides: past the loading delay, then a look at the menu.
const LAUNCH_SCRIPT = 'wait 1.5\nexpect scene == menu\n';

function gzBytes(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}

function nativeLaunchMs(dir, script) {
  const data = fs.mkdtempSync(path.join(dir, 'player-'));
  const started = process.hrtime.bigint();
  const r = spawnSync(path.join(native, 'desktop', 'lumivale'), ['--headless', '--script', script, '--data-dir', data], {
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    encoding: 'utf8',
  });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  if (r.status !== 0) throw new Error(`native launch failed: ${r.stderr}`);
  return ms;
}

async function webLaunchMs(session) {
  // A new context each time: a new player, and nothing in the cache. The
  // time is the page's own clock, from the start of the navigation to the
  // script's end (the page looks at the game every animation frame).
  const context = await session.browser.newContext({ viewport: { width: 1480, height: 768 } });
  const page = await context.newPage();
  await page.goto(session.url, { waitUntil: 'commit' });
  const result = await page.evaluate(async (script) => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    while (!(window.lumivale && window.lumivale.ready())) await frame();
    const r = window.lumivale.run(script);
    return { ok: r.ok, error: r.error, ms: performance.now() };
  }, LAUNCH_SCRIPT);
  await context.close();
  if (!result.ok) throw new Error('web launch: ' + result.error);
  return result.ms;
}

// Turn about, so that both sides see the same load on the machine.
async function launches(session) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivale-bench-'));
  const script = path.join(dir, 'launch.script');
  fs.writeFileSync(script, LAUNCH_SCRIPT);
  // One of each first, unmeasured: the files in the page cache, the
  // browser's own start-up behind it.
  nativeLaunchMs(dir, script);
  await webLaunchMs(session);
  const nativeTimes = [], webTimes = [];
  for (let i = 0; i < RUNS; ++i) {
    nativeTimes.push(nativeLaunchMs(dir, script));
    webTimes.push(await webLaunchMs(session));
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return { nativeTimes, webTimes };
}

function nativePanFps() {
  const r = spawnSync(path.join(native, 'bench', 'bench_game_frame'), [], {
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    encoding: 'utf8',
  });
  const m = /^fps_pan_ours=([0-9.]+)$/m.exec(r.stdout || '');
  if (r.status !== 0 || !m) throw new Error('bench_game_frame gave no panning figure: ' + r.stderr);
  const location = /^location (\S+),/m.exec(r.stdout);
  return { fps: Number(m[1]), location: location ? location[1] : '' };
}

async function webPanFps(session, location) {
  const context = await session.browser.newContext({ viewport: { width: 1480, height: 768 } });
  const { page } = await openGame(context, session.url, '?location=' + encodeURIComponent(location));
  await waitForState(page, (s) => s.scene === 'game' && s.game && s.game.running, 'the game of ' + location);
  // Zoomed in as far as the wheel goes, around the middle of the picture.
  const cx = 740, cy = 384;
  await page.mouse.move(cx, cy);
  for (let i = 0; i < 15; ++i) {
    await page.mouse.wheel(0, -120);
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(500);
  // Drags back and forth across the picture for a few seconds.
  const frames0 = await page.evaluate(() => window.lumivale.frames());
  const started = Date.now();
  let direction = 1;
  while (Date.now() - started < 5000) {
    await page.mouse.move(cx - direction * 300, cy);
    await page.mouse.down();
    for (let x = -300; x <= 300; x += 20) await page.mouse.move(cx + direction * x, cy);
    await page.mouse.up();
    direction = -direction;
  }
  const seconds = (Date.now() - started) / 1000;
  const frames = (await page.evaluate(() => window.lumivale.frames())) - frames0;
  await context.close();
  return frames / seconds;
}

// Launches in a browser as a player has it; frames in one whose frame rate
// is not held to a display's, as the native offscreen window's is not.
const session = await startBrowser();
const uncapped = await startBrowser(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
try {
  const { nativeTimes, webTimes } = await launches(session);
  // Frames in turns too: three of each, the medians compared.
  const nativeFps = [], webFpsRuns = [];
  let location = '';
  for (let i = 0; i < 3; ++i) {
    const pan = nativePanFps();
    location = pan.location;
    nativeFps.push(pan.fps);
    webFpsRuns.push(await webPanFps(uncapped, location));
  }
  const pan = { fps: median(nativeFps), location };
  const webFps = median(webFpsRuns);
  console.log(`native pan (fps): ${nativeFps.map((f) => f.toFixed(0)).join(' ')}`);
  console.log(`web pan (fps): ${webFpsRuns.map((f) => f.toFixed(0)).join(' ')}`);
  const wasm = gzBytes(path.join(site, 'lumivale.wasm'));
  const data = gzBytes(path.join(site, 'lumivale.data'));
  console.log(`cores=${os.cpus().length}`);
  console.log(`native launch (ms): ${nativeTimes.map((t) => t.toFixed(0)).join(' ')}`);
  console.log(`web launch (ms): ${webTimes.map((t) => t.toFixed(0)).join(' ')}`);
  console.log(`native_launch_ms=${median(nativeTimes).toFixed(1)}`);
  console.log(`web_launch_ms=${median(webTimes).toFixed(1)}`);
  console.log(`pan location ${pan.location}: native ${pan.fps.toFixed(1)} fps, web ${webFps.toFixed(1)} fps`);
  console.log(`native_pan_fps=${pan.fps.toFixed(1)}`);
  console.log(`web_pan_fps=${webFps.toFixed(1)}`);
  console.log(`wasm_bytes=${fs.statSync(path.join(site, 'lumivale.wasm')).size}`);
  console.log(`wasm_gz_bytes=${wasm}`);
  console.log(`data_gz_bytes=${data}`);
  console.log(`web_launch_ratio=${(median(webTimes) / median(nativeTimes)).toFixed(3)}`);
  console.log(`web_fps_ratio=${(webFps / pan.fps).toFixed(3)}`);
} finally {
  await session.close();
  await uncapped.close();
}
