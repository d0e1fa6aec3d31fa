// Runs inside the program's script before the program starts: the save folder's lasting store,
// sound after the first tap, and the browser's back gesture as the back key. The page
// (index.html) sets Module.velquoraNoWebGL and the Module.onStorageRefused callback.

Module.preRun = Module.preRun || [];
if (!Array.isArray(Module.preRun)) Module.preRun = [Module.preRun];

// Browsers keep a page silent until the player touches it; emscripten's OpenAL makes its
// AudioContext at start-up, so every context made is remembered and woken by the first tap.
(function () {
  var Native = window.AudioContext || window.webkitAudioContext;
  if (!Native) return;
  var made = [];
  var Remembered = function (options) {
    var context = options === undefined ? new Native() : new Native(options);
    made.push(context);
    return context;
  };
  Remembered.prototype = Native.prototype;
  window.AudioContext = Remembered;
  window.webkitAudioContext = Remembered;
  var wake = function () {
    made.forEach(function (context) {
      if (context.state === 'suspended') context.resume();
    });
  };
  ['pointerdown', 'pointerup', 'touchend', 'keydown', 'click'].forEach(function (name) {
    window.addEventListener(name, wake, true);
  });
})();

// A scenario script has run to its end once main() returned: the page hears its exit code
// (the runtime stays, so emscripten's own onExit never comes).
Module.postRun = Module.postRun || [];
if (!Array.isArray(Module.postRun)) Module.postRun = [Module.postRun];
Module.postRun.push(function () {
  if (Module.velquoraScript && Module.onScriptEnd) Module.onScriptEnd(EXITSTATUS);
});

Module.preRun.push(function () {
  if (Module.velquoraNoWebGL) ENV.SDL_RENDER_DRIVER = 'software';

  // SDL_GetPrefPath's folder: the save lives in IndexedDB, copied into memory before the
  // program starts and back after each commit (save_sync.cpp).
  var dir = '/libsdl/Velquora/Velquora';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  Module.velquoraStorage = 'loading';
  var refused = function (why) {
    if (Module.velquoraStorage === 'refused') return;
    Module.velquoraStorage = 'refused';
    if (Module.onStorageRefused) Module.onStorageRefused(String(why && why.message ? why.message : why));
  };
  addRunDependency('velquora-save');
  var started = false;
  var start = function () {
    if (started) return;
    started = true;
    removeRunDependency('velquora-save');
  };
  try {
    FS.syncfs(true, function (error) {
      if (error) refused(error);
      else Module.velquoraStorage = 'ok';
      start();
    });
  } catch (error) {
    refused(error);
    start();
  }
  // A store that never answers (some private modes) must not hold the game back.
  setTimeout(function () {
    if (!started) {
      refused('the browser did not answer');
      start();
    }
  }, 5000);

  // One copy at a time; a commit landing meanwhile gets one more copy after it.
  var busy = false;
  var again = false;
  Module.velquoraSaveSyncs = 0;
  Module.velquoraSaveSync = function () {
    if (Module.velquoraStorage !== 'ok') return;
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) refused(error);
      Module.velquoraSaveSyncs++;
      if (again) {
        again = false;
        Module.velquoraSaveSync();
      }
    });
  };

  // The back gesture pops the entry kept on top of the page's history; putting it back keeps
  // the player on the page, and the game hears the back key.
  if (!Module.velquoraScript) {
    var keep = function () {
      history.pushState({ velquora: true }, '');
    };
    keep();
    window.addEventListener('popstate', function () {
      keep();
      if (Module._velquora_back) Module._velquora_back();
    });
    // An entry pushed before any tap may be skipped by the browser's back button.
    window.addEventListener('pointerup', keep, { once: true, capture: true });
  }
});
