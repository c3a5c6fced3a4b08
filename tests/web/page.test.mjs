// The browser build in Debian's headless Chromium: the page draws the menu,
// the harbour is played to a win by clicks, the progress outlives a reload,
// a hidden tab is the game's background, a browser without storage plays
// on with the notice, and the canvas follows the page. Run by
// ./test --web (tools/web/test.sh).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  clickOn, closeWindows, decodePng, findNextObject, openGame, startBrowser, state, waitForState, where,
} from './support.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  if (session) await session.close();
});

// Runs `body` with the page's log shown when it fails.
async function withPage(context, query, body) {
  const { page, log } = await openGame(context, session.url, query);
  try {
    await body(page);
  } catch (e) {
    e.message += '\n--- page log (last lines) ---\n' + log.slice(-25).join('\n');
    throw e;
  }
  return page;
}

async function toMenu(page) {
  await waitForState(page, (s) => s.scene === 'menu', 'the menu');
  return closeWindows(page);
}

// One game of the harbour from the menu to the menu again, every object
// found by a click on it.
async function playHarbour(page, { stayOnResult = false } = {}) {
  // Award windows may open over the menu at any moment after a game.
  let s = await state(page);
  for (let tries = 0; s.scene !== 'game' && tries < 20; ++tries) {
    const p = s.windows.open ? null : await where(page, 'panel:harbour');
    if (s.windows.open) await closeWindows(page);
    else if (p && !p.error && !p.shortBy) await page.mouse.click(p.x, p.y);
    await page.waitForTimeout(1000);
    s = await state(page);
  }
  s = await waitForState(page, (s) => s.scene === 'game' && s.game && s.game.running, 'the harbour game');
  const toFind = s.game.toFind;
  for (let clicks = 0; s.scene === 'game' && clicks < 5 * toFind; ++clicks) {
    await findNextObject(page);
    s = await state(page);
  }
  s = await waitForState(page, (s) => s.scene === 'won', 'the result of the game', 20000);
  if (stayOnResult) return toFind;
  await clickOn(page, 'node:go_menu');
  await waitForState(page, (s) => s.scene === 'menu', 'the menu after the game');
  return toFind;
}

// Waits until the awards are credited (their windows close on their own)
// and everything stored has reached the browser's storage.
async function settle(page) {
  await waitForState(page, (s) => s.windows.open === '' && s.windows.queue.length === 0, 'the awards', 20000);
  await page.waitForFunction(() => window.lumivale.storage.settled(), null, { timeout: 10000 });
}

test('the page loads and draws the menu, not a black frame', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1024, height: 640 } });
  await withPage(context, '', async (page) => {
    await toMenu(page);
    await page.waitForTimeout(500);
    const shot = decodePng(await page.screenshot());
    // A drawn menu has many colours and few black pixels; a page whose GL
    // frame never reached the screen is one flat colour.
    const colours = new Set();
    let dark = 0;
    const { rgba } = shot;
    for (let i = 0; i < rgba.length; i += 4 * 7) {
      colours.add((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
      if (rgba[i] + rgba[i + 1] + rgba[i + 2] < 24) ++dark;
    }
    const sampled = rgba.length / (4 * 7);
    assert.ok(colours.size > 200, `only ${colours.size} colours on the page`);
    assert.ok(dark / sampled < 0.5, `${Math.round((100 * dark) / sampled)}% of the page is black`);
    const panel = await where(page, 'panel:harbour');
    assert.equal(panel.error, undefined, 'the harbour panel is on the menu');
  });
  await context.close();
});

test('the harbour is played to a win by clicks; a reload keeps the coins, the star and the points', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 720 } });
  let kept;
  await withPage(context, '', async (page) => {
    let s = await toMenu(page);
    const coinsBefore = s.player.coins;
    // The first star of the harbour takes two wins.
    await playHarbour(page);
    await playHarbour(page);
    await settle(page);
    s = await state(page);
    const harbour = s.locations.find((l) => l.id === 'harbour');
    assert.ok(s.player.coins > coinsBefore, `the prizes are paid: ${coinsBefore} -> ${s.player.coins}`);
    assert.ok(harbour.stars >= 1, `the harbour has its star: ${JSON.stringify(harbour)}`);
    kept = { coins: s.player.coins, crystals: s.player.crystals, tools: s.player.tools, harbour };
    await page.reload();
    await page.waitForFunction(() => window.lumivale && window.lumivale.ready(), null, { timeout: 60000 });
    s = await waitForState(page, (s) => s.scene === 'menu', 'the menu after the reload');
    assert.equal(await page.evaluate(() => window.lumivale.notice()), '', 'the progress is being saved');
    assert.deepEqual(
      { coins: s.player.coins, crystals: s.player.crystals, tools: s.player.tools,
        harbour: s.locations.find((l) => l.id === 'harbour') },
      kept, 'the reloaded page has the progress of the one before');
  });
  // A new tab of the same browser profile finds it too.
  await withPage(context, '', async (page) => {
    const s = await waitForState(page, (s) => s.scene === 'menu', 'the menu in a new tab');
    assert.equal(s.player.coins, kept.coins);
    assert.equal(s.locations.find((l) => l.id === 'harbour').stars, kept.harbour.stars);
  });
  await context.close();
});

test('a tab closed on the result screen keeps the pending prize: the next visit pays it, once', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 720 } });
  let before;
  const first = await withPage(context, '', async (page) => {
    before = (await toMenu(page)).player.coins;
    await playHarbour(page, { stayOnResult: true });
    await page.waitForFunction(() => window.lumivale.storage.settled(), null, { timeout: 10000 });
    // Stored with the pass, paid when its window opens in the menu.
    assert.equal((await state(page)).player.coins, before, 'nothing is paid on the result screen');
  });
  await first.close();
  let paid;
  await withPage(context, '', async (page) => {
    await waitForState(page, (s) => s.scene === 'menu', 'the menu of the next visit');
    const s = await waitForState(page, (s) => s.player.coins > before, 'the prize', 20000);
    await settle(page);
    paid = (await state(page)).player.coins;
    assert.equal(paid, s.player.coins, 'paid in one go');
    assert.equal(s.locations.find((l) => l.id === 'harbour').points, 50, 'the pass was kept');
    await page.reload();
    await page.waitForFunction(() => window.lumivale && window.lumivale.ready(), null, { timeout: 60000 });
    await toMenu(page);
    await page.waitForTimeout(3000);
    assert.equal((await state(page)).player.coins, paid, 'and not paid again');
  });
  await context.close();
});

test('a tab hidden and shown keeps the game: its clock stops while hidden and the progress is written', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 720 } });
  await withPage(context, '', async (page) => {
    await toMenu(page);
    await clickOn(page, 'panel:harbour');
    await waitForState(page, (s) => s.scene === 'game' && s.game && s.game.running, 'the harbour game');
    for (let steps = 0; steps < 5 && !(await findNextObject(page)); ++steps) {
    }
    let s = await waitForState(page, (s) => s.game && s.game.found === 1, 'the first find');
    // Headless tabs are never hidden by a window manager; the page is told
    // as a browser tells it when the player switches tabs.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const syncsBefore = await page.evaluate(() => window.lumivale.storage.syncs);
    await setHidden(true);
    const hidden = await state(page);
    await page.waitForTimeout(2500);
    const stillHidden = await state(page);
    assert.equal(stillHidden.game.timeLeft, hidden.game.timeLeft, 'the game clock does not run in a hidden tab');
    await page.waitForFunction((n) => window.lumivale.storage.syncs > n && window.lumivale.storage.settled(),
                               syncsBefore, { timeout: 10000 });
    await setHidden(false);
    s = await state(page);
    assert.equal(s.scene, 'game', 'the game is still there');
    assert.equal(s.game.found, 1, 'with what was found');
    // Back from the background the pause card waits for the player; a click
    // on it lets the clock run on.
    assert.equal(s.game.paused, true, 'the pause card shows: ' + JSON.stringify(s.game));
    const box = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    await page.mouse.click(box.width / 2, box.height / 2);
    s = await waitForState(page, (s) => !s.game.paused, 'the pause card to go');
    await page.waitForTimeout(2500);
    s = await state(page);
    assert.ok(s.game.timeLeft < hidden.game.timeLeft, `the clock runs again: ${JSON.stringify(s.game)}`);
    assert.equal(s.game.found, 1);
  });
  await context.close();
});

test('a browser that refuses storage plays on and says that nothing is saved', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1024, height: 640 } });
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  });
  await withPage(context, '', async (page) => {
    await toMenu(page);
    const notice = await page.evaluate(() => window.lumivale.notice());
    assert.match(notice, /^Progress is not saved in this session/);
    assert.equal(await page.evaluate(() => window.lumivale.storage.lasting), false);
    const s = await state(page);
    assert.equal(s.scene, 'menu');
  });
  await context.close();
});

test('the canvas fills the page at its pixel ratio and follows a resize', async () => {
  const context = await session.browser.newContext({ viewport: { width: 900, height: 600 }, deviceScaleFactor: 2 });
  await withPage(context, '', async (page) => {
    await toMenu(page);
    const size = () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
    });
    assert.deepEqual(await size(), { width: 1800, height: 1200, css: 900 });
    await page.setViewportSize({ width: 700, height: 500 });
    await page.waitForFunction(() => document.getElementById('canvas').width === 1400, null, { timeout: 5000 });
    assert.deepEqual(await size(), { width: 1400, height: 1000, css: 700 });
    // Clicks still land where the game says its buttons are.
    const p = await where(page, 'panel:harbour');
    assert.ok(p.x > 0 && p.x < 700 && p.y > 0 && p.y < 500, JSON.stringify(p));
    await page.mouse.click(p.x, p.y);
    await waitForState(page, (s) => s.scene === 'game', 'the game, from a click after the resize');
  });
  await context.close();
});

test('sound starts with the first click, and a link asks the browser for a new tab within the click', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1024, height: 640 } });
  // What the page asks the browser to open, as the browser is asked.
  await context.addInitScript(() => {
    window.openedLinks = [];
    const open = window.open;
    window.open = function (url, target, features) {
      window.openedLinks.push({ url: String(url), target, features, activated: navigator.userActivation.isActive });
      return open.apply(window, arguments);
    };
  });
  await withPage(context, '', async (page) => {
    await toMenu(page);
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const before = await audio();
    assert.notEqual(before, 'none', 'the game opened its audio');
    const box = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    // A corner of the sky: nothing there takes the click.
    await page.mouse.click(box.width - 5, 5);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
    assert.equal((await state(page)).windows.open, '', 'the click opened nothing');
    // The last entry of the menu's list is a link to another game: the
    // list turns with the wheel and with drags until its button shows.
    let p = await where(page, 'panel:winter_tales');
    const start = p.shortBy;
    await page.mouse.move(p.wheel.x, p.wheel.y);
    await page.mouse.wheel(0, 120);
    await page.waitForTimeout(300);
    p = await where(page, 'panel:winter_tales');
    assert.notEqual(p.shortBy, start, 'the wheel turns the list');
    for (let drags = 0; p.shortBy && drags < 30; ++drags) {
      const by = Math.sign(p.shortBy) * Math.min(400, Math.abs(p.shortBy));
      await page.mouse.move(p.wheel.x + by / 2, p.wheel.y);
      await page.mouse.down();
      await page.mouse.move(p.wheel.x - by / 2, p.wheel.y, { steps: 8 });
      await page.mouse.up();
      await page.waitForTimeout(600);
      p = await where(page, 'panel:winter_tales');
    }
    assert.equal(p.shortBy, 0, 'the link entry came on screen');
    // A tap ends a list still gliding instead of pressing: let it stop.
    for (let last = null; !last || last.x !== p.x; ) {
      last = p;
      await page.waitForTimeout(400);
      p = await where(page, 'panel:winter_tales');
    }
    await page.mouse.click(p.x, p.y);
    await page.waitForFunction(() => window.openedLinks.length > 0, null, { timeout: 5000 });
    await page.waitForTimeout(500);
    const links = await page.evaluate(() => window.openedLinks);
    assert.equal(links.length, 1, 'one tab a click: ' + JSON.stringify(links));
    // The link goes to another game's page or its store entry (which a
    // desktop browser hands to the system); the browser opens it without
    // asking only while the click's user activation lasts.
    assert.match(links[0].url, /^(https:\/\/lumivale\.example\/winter|market:\/\/details\?id=com\.lumivale\.winter)$/);
    assert.equal(links[0].target, '_blank');
    assert.equal(links[0].activated, true, 'opened within the click\'s user activation');
    assert.match(links[0].features, /noopener/, 'the new tab gets no handle back to the game');
    assert.equal(page.isClosed(), false);
    assert.equal((await state(page)).scene, 'menu', 'the game stays where it was');
  });
  await context.close();
});

test('a browser without WebGL is told so, in words, instead of a blank page', async () => {
  const context = await session.browser.newContext({ viewport: { width: 800, height: 600 } });
  await context.addInitScript(() => {
    HTMLCanvasElement.prototype.getContext = () => null;
  });
  const page = await context.newPage();
  await page.goto(session.url);
  await page.waitForFunction(() => window.lumivalePage && window.lumivalePage.failed, null, { timeout: 10000 });
  const text = await page.textContent('#status');
  assert.match(text, /cannot start: this browser has no WebGL/);
  assert.equal(await page.isVisible('#status'), true);
  assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'nothing of the game was loaded');
  await context.close();
});

test('on a touch screen a tap presses and a finger drags the list, as on a phone', async () => {
  const context = await session.browser.newContext({ viewport: { width: 900, height: 600 }, hasTouch: true, isMobile: true });
  await withPage(context, '', async (page) => {
    await waitForState(page, (s) => s.scene === 'menu', 'the menu');
    // The story's note, closed with a tap.
    await waitForState(page, (s) => s.windows.open !== '', 'the first note');
    const ok = await where(page, 'node:ok');
    await page.touchscreen.tap(ok.x, ok.y);
    await waitForState(page, (s) => s.windows.open !== 'CLOSE_NOTE_MODAL', 'the note to close');
    await closeWindows(page);
    // A finger across the list moves it by about as far.
    const before = await where(page, 'panel:market');
    const cdp = await context.newCDPSession(page);
    const touch = (type, x) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: before.wheel.y }],
    });
    await touch('touchStart', 600);
    for (let x = 580; x >= 300; x -= 20) await touch('touchMove', x);
    await touch('touchEnd');
    await page.waitForTimeout(300);
    const after = await where(page, 'panel:market');
    assert.ok(after.x < before.x - 150, `the list followed the finger: ${before.x} -> ${after.x}`);
    // And a tap on a panel's button starts its game.
    for (let last = null; !last || last.x !== (await where(page, 'panel:harbour')).x; ) {
      last = await where(page, 'panel:harbour');
      await page.waitForTimeout(300);
    }
    let p = await where(page, 'panel:harbour');
    for (let drags = 0; p.shortBy && drags < 10; ++drags) {
      await touch('touchStart', 300);
      for (let x = 320; x <= 700; x += 20) await touch('touchMove', x);
      await touch('touchEnd');
      await page.waitForTimeout(800);
      p = await where(page, 'panel:harbour');
    }
    await page.touchscreen.tap(p.x, p.y);
    await waitForState(page, (s) => s.scene === 'game', 'the game, from a tap');
  });
  await context.close();
});
