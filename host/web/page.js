// Runs before the game's module starts: the game's log lines go to the console; the saves directory
// is the browser's own storage (IndexedDB), read in before main, and one tab at a time may write it
// (the Web Locks API: the lock is held as long as the tab lives).
Module.print = function(text) { console.log(text); };
Module.printErr = function(text) { console.log(text); };

Module.korvaloSaves = {
  locked: false,
  problem: "",
  writing: false,
  again: false,
  idle: [],

  // One copy at a time to the browser's storage; writes that come meanwhile go in one more copy.
  persist: function() {
    var saves = Module.korvaloSaves;
    if (saves.writing) {
      saves.again = true;
      return;
    }
    saves.writing = true;
    FS.syncfs(false, function(error) {
      saves.writing = false;
      if (error) console.log("korvalo: cannot keep the saves in the browser's storage: " + error);
      if (saves.again) {
        saves.again = false;
        saves.persist();
        return;
      }
      saves.idle.splice(0).forEach(function(resolve) { resolve(); });
    });
  },

  // Resolves once every write so far is in the browser's storage.
  whenIdle: function() {
    var saves = Module.korvaloSaves;
    if (!saves.writing) return Promise.resolve();
    return new Promise(function(resolve) { saves.idle.push(resolve); });
  }
};
window.korvaloSavesIdle = function() { return Module.korvaloSaves.whenIdle(); };

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var saves = Module.korvaloSaves;
  addRunDependency("korvalo-saves");
  FS.mkdir("/saves");
  FS.mount(IDBFS, {}, "/saves");
  var readSaves = function() {
    FS.syncfs(true, function(error) {
      if (error) saves.problem = "the browser's storage cannot be read (" + error + ")";
      removeRunDependency("korvalo-saves");
    });
  };
  if (!navigator.locks) {
    // Without the API a second tab cannot be told apart; this one plays as the only one.
    saves.locked = true;
    readSaves();
    return;
  }
  navigator.locks.request("korvalo-saves", {ifAvailable: true}, function(lock) {
    saves.locked = lock !== null;
    readSaves();
    return lock ? new Promise(function() {}) : undefined;
  });
});
