// The page's side of the game: it checks that the browser can draw it, keeps its saves in
// IndexedDB, and starts it only on the player's first click or key, so that its sound may play.
(function () {
  // Where the game keeps its best time, best run and settings: emscripten's HOME is /home/web_user.
  var SAVES = '/home/web_user/.local/share/brine-dart';

  var canvas = document.getElementById('canvas');
  var startCard = document.getElementById('start-card');
  var pageNote = document.getElementById('page-note');

  var runtimeReady = false;
  var startWanted = false;
  var started = false;
  var savesMount = null;
  var endSync = null;
  var keepAgain = false;
  var keepFailureShown = false;

  // Quoted, like every name of Module here, so that a build through Closure keeps them.
  Module['canvas'] = canvas;

  function showNote(text) {
    pageNote.textContent = text;
    pageNote.hidden = false;
  }

  function hasWebGL2() {
    try {
      return document.createElement('canvas').getContext('webgl2') !== null;
    } catch (error) {
      return false;
    }
  }

  // Sound made before the first gesture stays suspended; the game's audio is made in main, within
  // the gesture, but anything suspended by then is resumed here as well.
  function resumeSound() {
    if (typeof AL === 'undefined') return;
    Object.keys(AL.contexts).forEach(function (id) {
      var context = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (context && context.state === 'suspended') context.resume();
    });
  }

  function startGame() {
    started = true;
    removeEventListener('keydown', onStartKey);
    removeEventListener('click', wantStart);
    startCard.hidden = true;
    canvas.focus();
    callMain();
    resumeSound();
  }

  function wantStart() {
    if (started || startWanted) return;
    startWanted = true;
    if (runtimeReady) {
      startGame();
    } else {
      startCard.querySelector('.card-title').textContent = 'Loading\u2026';
    }
  }

  // Escape grants the page no user activation, so it could not start the game's sound.
  function onStartKey(event) {
    if (event.key !== 'Escape' && !event.repeat) wantStart();
  }

  function savesNotKept(reason) {
    showNote('This browser does not keep Brine Dart\u2019s saves here, so the game plays without ' +
             'keeping its best times or settings.');
    console.warn('Brine Dart: saves are not kept (' + reason + ')');
  }

  function keepFailed(reason) {
    if (keepFailureShown) return;
    keepFailureShown = true;
    showNote('This browser refused to keep Brine Dart\u2019s latest saves (its storage may be full), ' +
             'so they will be lost when this page closes.');
    console.warn('Brine Dart: saves could not be kept (' + reason + ')');
  }

  // Emscripten's IDBFS never calls back when IndexedDB aborts its transaction, as it does when the
  // storage is full; the database's abort event then ends the sync in flight.
  function endSyncOnAbort(database) {
    database.addEventListener('abort', function (event) {
      if (endSync) endSync(event.target.error || 'IndexedDB aborted the transaction');
    });
  }

  // Reads what earlier visits kept before main runs; without IndexedDB, or when it is refused, the
  // folder is plain memory, and the game plays the same without keeping anything.
  function loadSaves() {
    FS.mkdirTree(SAVES);
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      savesNotKept('no IndexedDB');
      return;
    }
    var mount = FS.mount(IDBFS, {}, SAVES).mount;
    addRunDependency('brine-dart-saves');
    FS.syncfs(true, function (error) {
      if (error) {
        FS.unmount(SAVES);
        savesNotKept(error);
      } else {
        savesMount = mount;
        endSyncOnAbort(IDBFS.dbs[SAVES]);
      }
      removeRunDependency('brine-dart-saves');
    });
  }

  // The game calls this after each file it saved. A call while a sync runs asks for one more sync
  // after it, which then takes everything saved meanwhile. IDBFS stores each file whole, and all
  // of one sync in one IndexedDB transaction: a half-written file never replaces a kept one.
  // It syncs the mount itself: FS.syncfs counts the syncs in flight, and one that never called back
  // would stay counted.
  Module['keepSaves'] = function () {
    if (!savesMount) return;
    if (endSync) {
      keepAgain = true;
      return;
    }
    var ended = false;
    endSync = function (error) {
      if (ended) return;
      ended = true;
      endSync = null;
      if (error) keepFailed(error);
      if (keepAgain) {
        keepAgain = false;
        Module['keepSaves']();
      }
    };
    IDBFS.syncfs(savesMount, false, endSync);
  };

  // The game calls this after its last frame (Escape, Quit, the end of a game not played again):
  // the page says so, and a click or key loads it afresh for another game.
  Module['gameEnded'] = function () {
    startCard.querySelector('.card-title').textContent = 'Play again';
    startCard.querySelector('p:not(.card-title)').textContent = 'The game has ended. Click or press a key to play again.';
    startCard.hidden = false;
    var again = function (event) {
      if (event.type === 'keydown' && (event.key === 'Escape' || event.repeat)) return;
      location.reload();
    };
    addEventListener('click', again);
    addEventListener('keydown', again);
  };

  if (!hasWebGL2()) {
    startCard.hidden = true;
    showNote('This browser has no WebGL2, which Brine Dart draws with, so the game cannot start here.');
    console.error('Brine Dart: this browser has no WebGL2; the game cannot start.');
    return;
  }

  // The packaged assets' loader has put its own step here already.
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(loadSaves);
  Module['onRuntimeInitialized'] = function () {
    runtimeReady = true;
    if (startWanted) startGame();
  };
  // A click anywhere starts it, not only on the card: the player may well click the picture.
  addEventListener('click', wantStart);
  addEventListener('keydown', onStartKey);
})();
