// The page's side of the game's store, notices and background content, linked into
// baby_game.js (--js-library).
//
// The store: the game's file store lives in a folder of the in-memory file system that is
// filled from IndexedDB before the game starts and copied back after every flush that saved
// something, and again whenever the page is hidden or closed. A copy that fails is tried
// again (1 s, 2 s, 4 s ... at most 30 s apart) until one succeeds. Each save is also put in
// the browser's local storage at once, synchronously, and taken out only once IndexedDB
// holds it: a page closed while its copy runs finds the save there on its next start and
// copies it then, so a save that has started is finished or retried, never lost.
mergeInto(LibraryManager.library, {
  $babyStore: {
    kJournalPrefix: "baby-store:",
    kFirstRetry: 1000,
    kLongestRetry: 30000,

    journalKey: function(store) { return babyStore.kJournalPrefix + store.file; },

    readFile: function(store) {
      try {
        return FS.readFile(store.file, { encoding: "utf8" });
      } catch (e) {
        return null;
      }
    },

    journal: function(store, text) {
      try {
        if (text === null) localStorage.removeItem(babyStore.journalKey(store));
        else localStorage.setItem(babyStore.journalKey(store), text);
      } catch (e) {
        // No local storage (a private window may refuse it): IndexedDB alone then.
      }
    },

    journalled: function(store) {
      try {
        return localStorage.getItem(babyStore.journalKey(store));
      } catch (e) {
        return null;
      }
    },

    save: function(why) {
      var store = Module.babyStore;
      if (!store || !store.mounted || !store.ready) return;
      var text = babyStore.readFile(store);
      if (text !== null) babyStore.journal(store, text);
      if (store.syncing) {
        store.again = true;
        return;
      }
      if (store.retryTimer) {
        clearTimeout(store.retryTimer);
        store.retryTimer = 0;
      }
      store.syncing = true;
      FS.syncfs(false, function(error) {
        store.syncing = false;
        if (error) {
          store.failures++;
          var delay = store.retryDelay;
          store.retryDelay = Math.min(delay * 2, babyStore.kLongestRetry);
          console.warn("store: the settings could not be saved (" + error + "); trying again in " + delay / 1000 + " s");
          store.retryTimer = setTimeout(function() { store.retryTimer = 0; babyStore.save("retry"); }, delay);
          return;
        }
        store.saves++;
        store.retryDelay = babyStore.kFirstRetry;
        // Only what IndexedDB now holds leaves the journal: a later save keeps its own.
        if (text !== null && babyStore.journalled(store) === text) babyStore.journal(store, null);
        if (store.again) {
          store.again = false;
          babyStore.save("again");
        }
      });
    },
  },

  // Mounts IndexedDB at `folder` and fills it; Module.babyStore.ready turns true when that is
  // done (also when it failed: the game then starts from defaults).
  web_store_open__deps: ["$babyStore"],
  web_store_open: function(folder, file) {
    var store = (Module.babyStore = {
      folder: UTF8ToString(folder), file: UTF8ToString(file), mounted: false, ready: false,
      syncing: false, again: false, saves: 0, failures: 0, retryDelay: babyStore.kFirstRetry, retryTimer: 0,
    });
    try {
      FS.mkdir(store.folder);
      FS.mount(IDBFS, {}, store.folder);
      store.mounted = true;
    } catch (e) {
      console.warn("store: IndexedDB is not available (" + e + "); settings last until the page closes");
      store.ready = true;
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) console.warn("store: the saved settings could not be read (" + error + "); starting from defaults");
      store.ready = true;
      // A save the last visit began and did not see through.
      var pending = babyStore.journalled(store);
      if (pending !== null && pending !== babyStore.readFile(store)) {
        try {
          FS.writeFile(store.file, pending);
          console.log("store: the last visit's unfinished save is kept");
          babyStore.save("recovered");
        } catch (e) {
          console.warn("store: the last visit's unfinished save could not be kept (" + e + ")");
        }
      }
    });
    // A phone's page is closed or thrown away without warning once it is hidden.
    document.addEventListener("visibilitychange", function() {
      if (document.visibilityState === "hidden") babyStore.save("hidden");
    });
    window.addEventListener("pagehide", function() { babyStore.save("closed"); });
  },

  web_store_ready: function() { return Module.babyStore && Module.babyStore.ready ? 1 : 0; },

  web_store_save__deps: ["$babyStore"],
  web_store_save: function() { babyStore.save("flush"); },

  // A line for the person at the page (a mistyped address, say), shown over the game for a
  // while and written to the console.
  web_show_notice: function(text) {
    var message = UTF8ToString(text);
    console.warn(message);
    var notice = document.getElementById("notice");
    if (!notice) return;
    notice.textContent = message;
    notice.hidden = false;
    clearTimeout(notice.babyTimer);
    notice.babyTimer = setTimeout(function() { notice.hidden = true; }, 8000);
  },

  // The page address's query value for `name`, or "" (the caller frees the text).
  web_query_value: function(name) {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    var bytes = lengthBytesUTF8(value) + 1;
    var text = _malloc(bytes);
    stringToUTF8(value, text, bytes);
    return text;
  },

  // "https" on a page served over https, else "http".
  web_page_is_https: function() { return location.protocol === "https:" ? 1 : 0; },

  // The first frame is drawn: the loading picture goes, and the page fetches the front
  // screens' and the activities' content (Module.babyPackages, see index.html).
  web_first_frame: function() {
    if (Module.babyFirstFrame) Module.babyFirstFrame();
  },

  // The game runs: the page's script may look at it (the design size, to aim at it).
  web_announce_started: function(width, height) {
    Module.babyDesign = { width: width, height: height };
    Module.babyStarted = true;
  },

  // Before the game's frame `frame`: 0 while the page's script holds the game there
  // (Module.babyHoldAt), else 1 after it has sent the input due (Module.babyBeforeFrame).
  web_before_frame: function(frame) {
    if (Module.babyHoldAt === frame) return 0;
    if (Module.babyBeforeFrame) Module.babyBeforeFrame(frame);
    return 1;
  },

  // 1 once the front screens' (0) or the activities' (1) content is in the file system, or
  // when the page fetches none.
  web_content_ready: function(which) {
    var packages = Module.babyPackages;
    return !packages || (which === 0 ? packages.front : packages.later) ? 1 : 0;
  },
});
