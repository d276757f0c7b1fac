#include "platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

// The state lives on Module.wickmawStorage: loaded, ok, writing, again. The page's
// Module.wickmawStorageReady(ok) hears how the read went. A write that fails is logged once a run and
// tried again with the next one.
EM_JS(void, MountAndLoad, (const char* mountPoint), {
    var path = UTF8ToString(mountPoint);
    var state = Module.wickmawStorage = {loaded: false, ok: false, writing: false, again: false, failed: false};
    var refuse = function() {
        state.loaded = true;
        if (typeof Module.wickmawStorageReady === 'function') Module.wickmawStorageReady(false);
    };
    FS.mkdirTree(path);
    // IDBFS gives up on the whole runtime where there is no IndexedDB at all: look first.
    var hasIndexedDB = false;
    try { hasIndexedDB = typeof indexedDB !== 'undefined' && !!indexedDB; } catch (e) {}
    if (!hasIndexedDB) return refuse();
    try {
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        return refuse();
    }
    state.write = function() {
        if (!state.ok) return;
        if (state.writing) { state.again = true; return; }
        state.writing = true;
        FS.syncfs(false, function(error) {
            state.writing = false;
            if (error && !state.failed) {
                state.failed = true;
                console.error('Storage: the browser refused to keep the saved game (' + error + ')');
            }
            if (state.again) { state.again = false; state.write(); }
        });
    };
    FS.syncfs(true, function(error) {
        state.loaded = true;
        state.ok = !error;
        if (typeof Module.wickmawStorageReady === 'function') Module.wickmawStorageReady(state.ok);
    });
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') state.write();
    });
    window.addEventListener('pagehide', function() { state.write(); });
});

EM_JS(int, StorageLoaded, (), { return Module.wickmawStorage && Module.wickmawStorage.loaded ? 1 : 0; });
EM_JS(int, StoragePersistent, (), { return Module.wickmawStorage && Module.wickmawStorage.ok ? 1 : 0; });
EM_JS(void, StorageWrite, (), { if (Module.wickmawStorage && Module.wickmawStorage.write) Module.wickmawStorage.write(); });

void BrowserStorage::StartLoading() { MountAndLoad(kMountPoint); }

bool BrowserStorage::Loaded() { return StorageLoaded() != 0; }

bool BrowserStorage::Persistent() { return StoragePersistent() != 0; }

void BrowserStorage::WriteThrough() { StorageWrite(); }
