// Starts Lumivale in this page: checks that the browser has what the build
// needs, reads the lasting storage back into the game's data folder, and
// loads the pack and the game. The build uses no threads, so the page
// needs no cross-origin isolation and may be served from any static host.
(function () {
  'use strict';
  const statusBox = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  function say(text, problem) {
    statusBox.textContent = text;
    statusBox.hidden = false;
    statusBox.classList.toggle('problem', !!problem);
  }

  // WebAssembly and WebGL 1 are all the build needs of the browser.
  function missingFeatures() {
    const missing = [];
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') missing.push('WebAssembly');
    let gl = null;
    try {
      const probe = document.createElement('canvas');
      gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
    } catch (e) {
      gl = null;
    }
    if (!gl) missing.push('WebGL');
    return missing;
  }

  const missing = missingFeatures();
  if (missing.length) {
    say('Lumivale cannot start: this browser has no ' + missing.join(' and no ') +
        ', which the game needs to draw. Turn it on in the browser\'s settings (hardware acceleration), ' +
        'or open the page in a current version of Chrome, Firefox, Safari or Edge.', true);
    window.lumivalePage = { failed: 'missing ' + missing.join(', ') };
    return;
  }

  const params = new URLSearchParams(window.location.search);
  const args = [];
  if (params.get('lang')) args.push('--lang', params.get('lang'));
  if (params.get('location')) args.push('--location', params.get('location'));
  if (params.has('offline')) args.push('--offline');

  // The game's data folder lives in IndexedDB through emscripten's IDBFS:
  // read back before the game starts, written after every change the
  // settings store commits and when the tab is hidden or closed.
  const storage = { lasting: false, problem: '', syncs: 0, syncing: false, again: false };
  storage.persist = function () {
    if (!storage.lasting) return;
    if (storage.syncing) {
      storage.again = true;
      return;
    }
    storage.syncing = true;
    Module.FS.syncfs(false, function (err) {
      storage.syncing = false;
      if (err) console.warn('lumivale: the progress could not be written to browser storage:', err);
      else storage.syncs++;
      if (storage.again) {
        storage.again = false;
        storage.persist();
      }
    });
  };
  // True once everything asked for is written.
  storage.settled = function () { return !storage.syncing && !storage.again; };

  let launched = false;
  window.Module = {
    canvas: canvas,
    arguments: args,
    // The game decodes its pictures and sounds itself; the loader would
    // otherwise have the browser decode every one of them once more.
    noImageDecoding: true,
    noAudioDecoding: true,
    lumivaleStorage: storage,
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir('/data');
      Module.addRunDependency('lumivale-storage');
      let done = false;
      const finish = function (err) {
        if (done) return;
        done = true;
        storage.lasting = !err;
        if (err) {
          storage.problem = 'the browser refused its storage (' + (err.message || err) + ')';
          console.warn('lumivale: ' + storage.problem + '; progress is not saved');
        }
        Module.removeRunDependency('lumivale-storage');
      };
      // (Without IndexedDB at all, IDBFS would stop the whole runtime.)
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        finish(new Error('no IndexedDB'));
        return;
      }
      try {
        FS.mount(Module.IDBFS, {}, '/data');
        FS.syncfs(true, finish);
      } catch (e) {
        finish(e);
      }
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (launched) return;
      // "Downloading data... (done/total)" while the pack arrives.
      const m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m && +m[2] > 0) say('Loading… ' + Math.floor((100 * m[1]) / m[2]) + '%');
      else if (text) say('Loading…');
    },
    lumivaleLaunched: function () {
      launched = true;
      statusBox.hidden = true;
      canvas.focus();
    },
    lumivaleStopped: function (why) {
      window.lumivalePage = { failed: why };
      say('Lumivale stopped: ' + why + '. Reload the page to try again.', true);
    },
    onAbort: function (what) {
      say('Lumivale stopped: ' + what + '. Reload the page to play again.', true);
    },
  };

  // The page's own calls into the game, for tests and for looking around:
  // lumivale.state(), lumivale.where('next'), lumivale.run('wait 1').
  // Points are page coordinates (CSS pixels), ready for a click.
  function toPage(p) {
    if (!p || p.error) return p;
    const box = canvas.getBoundingClientRect();
    const out = Object.assign({}, p, {
      x: box.left + (p.x * box.width) / canvas.width,
      y: box.top + (p.y * box.height) / canvas.height,
    });
    if (p.wheel) out.wheel = toPage(p.wheel);
    if (p.dragFrom) out.dragFrom = toPage(p.dragFrom);
    if (p.dragTo) out.dragTo = toPage(p.dragTo);
    if (typeof p.shortBy === 'number') out.shortBy = (p.shortBy * box.width) / canvas.width;
    return out;
  }
  function call(name, arg) {
    const text = arg === undefined ? Module.ccall(name, 'string', [], [])
                                   : Module.ccall(name, 'string', ['string'], [arg]);
    return JSON.parse(text);
  }
  window.lumivale = {
    ready: function () { return launched; },
    state: function () { return call('lumivale_state'); },
    where: function (what) { return toPage(call('lumivale_where', what)); },
    run: function (script) { return call('lumivale_run_script', script); },
    notice: function () { return Module.ccall('lumivale_notice', 'string', [], []); },
    frames: function () { return Module.ccall('lumivale_frames', 'number', [], []); },
    storage: storage,
  };

  window.addEventListener('pagehide', function () { storage.persist(); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  function load(src, then) {
    const s = document.createElement('script');
    s.src = src;
    s.onload = then || null;
    s.onerror = function () { say('Lumivale could not load ' + src + '. Check the connection and reload.', true); };
    document.body.appendChild(s);
  }
  load('lumivale.data.js', function () { load('lumivale.js'); });
})();
