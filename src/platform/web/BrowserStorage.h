#pragma once

/// The folder of the game's files that outlive the page: IndexedDB mounted at kMountPoint. Read once
/// before anything opens a file there; written back after changes and whenever the page is hidden (the
/// page may be closed or killed while hidden). Where the browser cannot keep it (a private window),
/// play goes on in memory: Persistent() is false and the log says so once. Main thread only.
class BrowserStorage {
public:
    static constexpr const char* kMountPoint = "/data";

    /// Mounts the folder and starts reading it from IndexedDB.
    static void StartLoading();
    /// The read has finished (or failed).
    static bool Loaded();
    /// The read worked: what is written there outlives the page.
    static bool Persistent();
    /// Writes the folder to IndexedDB; a write asked for while one runs follows it.
    static void WriteThrough();
};
