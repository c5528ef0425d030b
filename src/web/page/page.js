// The page around the game: the module's settings, the first tap that lets sound play, the
// browser's persistent storage, the progress file's download and upload, and offline use.
'use strict';

var statusText = document.getElementById('status');

var Module = {
  canvas: document.getElementById('canvas'),
  // The game says how its start went: its first frame is drawn, or why it cannot play.
  bayState: function (state, detail) {
    if (state === 'playing') {
      statusText.hidden = true;
      if (window.bayFirstFrame === undefined) window.bayFirstFrame = performance.now();  // bench/web.sh
    }
    if (state === 'failed') statusText.textContent = 'Doubloon Bay cannot start: ' + detail;
  },
  // An import ended: the page starts again on the progress it now holds.
  bayImported: function (problem, kept) {
    if (problem) alert('The file was not taken: ' + problem);
    else if (!kept) alert('The progress was loaded but the browser did not keep it.');
    location.reload();
  },
  // The start's steps as they are done, in ms from the navigation's start (bench/web.sh).
  // Before the program runs: the moment its WebAssembly and its content had both come
  // (`downloads`), from the browser's own timings.
  bayStartStep: function (step) {
    var steps = window.bayStartSteps = window.bayStartSteps || [];
    if (step === 'program' && performance.getEntriesByType) {
      var came = performance.getEntriesByType('resource').filter(function (e) { return /doubloon-bay\.(wasm|data)$/.test(e.name); })
        .map(function (e) { return e.responseEnd; });
      if (came.length === 2) steps.push(['downloads', Math.max.apply(null, came)]);
    }
    steps.push([step, performance.now()]);
  },
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
};

// The picture workers start with the page, not with the program: each loads and compiles its own
// WebAssembly, which then happens while the program itself downloads and compiles, and they are
// ready when the first screen asks for its pictures. The page decides how many (a core is left for
// the page itself); the program takes every one it started (Module.bayPictureWorkers). A worker's
// failure before the program watches it is kept for the program to see.
var earlyPictureWorkers = [];
(function () {
  var count = Math.max(1, Math.min((navigator.hardwareConcurrency || 2) - 1, 3));
  try {
    for (var i = 0; i < count; ++i) {
      var worker = new Worker('picture-worker.js');
      worker.addEventListener('error', function (e) { if (!this.bayError) this.bayError = e; });
      earlyPictureWorkers.push(worker);
    }
  } catch (e) { /* those started so far; with none the program makes its pictures itself */ }
  Module.bayPictureWorkers = earlyPictureWorkers.length;
  var PageWorker = window.Worker;
  window.Worker = function (url, options) {
    if (url === 'picture-worker.js' && earlyPictureWorkers.length) return earlyPictureWorkers.shift();
    return new PageWorker(url, options);
  };
  window.Worker.prototype = PageWorker.prototype;
})();

// Browsers keep sound silent until a tap, a click or a key; the first one starts it. SDL hands its
// audio context to this function (emscripten's newer releases have one of their own).
var soundContexts = [];
function autoResumeAudioContext(context) { soundContexts.push(context); }
function unlockSound() {
  soundContexts.forEach(function (context) { if (context.state !== 'running') context.resume(); });
}
['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (name) {
  document.addEventListener(name, unlockSound, { capture: true, passive: true });
});

// No page scrolling or pinching under the game (older Safari ignores touch-action for pinches).
document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
document.addEventListener('dblclick', function (e) { e.preventDefault(); });

// The progress lives in the browser's storage: ask that it is kept when space runs short.
if (navigator.storage && navigator.storage.persist) {
  navigator.storage.persisted().then(function (kept) { if (!kept) return navigator.storage.persist(); })
    .catch(function () {});
}

// A tab closed or put away: the last changes go out to the storage at once.
function pageHidden() { if (Module._bay_page_hidden) Module._bay_page_hidden(); }
document.addEventListener('visibilitychange', function () { if (document.hidden) pageHidden(); });
window.addEventListener('pagehide', pageHidden);

// The progress file, the same as the desktop's --export writes and --import reads.
var toolsButton = document.getElementById('toolsButton');
var sheet = document.getElementById('sheet');
toolsButton.addEventListener('click', function () {
  sheet.hidden = !sheet.hidden;
  toolsButton.setAttribute('aria-expanded', String(!sheet.hidden));
});

document.getElementById('exportButton').addEventListener('click', function () {
  sheet.hidden = true;
  if (!Module._bay_export) return;
  var answer = UTF8ToString(Module._bay_export());
  if (answer.charAt(0) === '!') { alert('The progress could not be saved to a file: ' + answer.slice(1)); return; }
  var bytes = FS.readFile(answer);
  FS.unlink(answer);
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/vnd.sqlite3' }));
  link.download = 'doubloon-bay-progress.db';
  document.body.appendChild(link);
  link.click();
  setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
});

document.getElementById('importInput').addEventListener('change', function (e) {
  sheet.hidden = true;
  var file = e.target.files[0];
  e.target.value = '';
  if (!file || !Module._bay_check_import) return;
  file.arrayBuffer().then(function (buffer) {
    FS.writeFile('/exchange/doubloon-bay-import.db', new Uint8Array(buffer));
    var problem = UTF8ToString(Module._bay_check_import());
    if (problem) { alert('This file cannot be loaded: ' + problem + ' Nothing was changed.'); return; }
    if (confirm('Replace the progress on this device with the progress in "' + file.name +
                '"? The progress it replaces is kept beside it.')) Module._bay_import();
  });
});

// Offline after the first visit: the service worker keeps the whole build.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('service-worker.js').catch(function (e) { console.warn('no offline copy: ' + e); });
  });
}
