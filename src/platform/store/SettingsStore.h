#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

/// Durable key/value store for progress and settings: string, int and float values by key.
///
/// Every value lives in an in-memory map; the file is read once when the store opens and written only by
/// Flush (and the destructor), which commits all changes since the last flush in one transaction.
/// A file must prove itself at open: it passes an integrity check and takes test writes that read back.
/// Bad files never stop the game: a damaged or foreign file (a schema holding anything but our table), or
/// one that refuses writes, is set aside byte for byte as it was found (its bytes are taken before anything
/// opens it) and replaced by a fresh one holding whatever could be read from it. A file that cannot be
/// written for now (locked by another program for longer than the wait at open, an unwritable place, or
/// anything but a regular file where the file or its journals go) leaves the store working in memory, and
/// each flush tries the file again, so what was kept in memory reaches it once it can. Each such case logs
/// one line prefixed "Settings: ". Keys and values are counted strings: NUL bytes survive. Triggers and
/// views never run, and the path reaches SQLite as a path only, whatever its text.
///
/// Several copies of the game may share the file: a flush writes only the keys this copy changed, and a key
/// with a merge (SetMerge) is merged with what another copy stored meanwhile, inside the write.
///
/// Not thread-safe: main thread only.
class SettingsStore {
public:
    /// Opens `<directory>/settings.db`, creating the directory (and its parents) when missing.
    /// Never fails: on a bad or unwritable file the store runs in memory only (see HasFile).
    static std::unique_ptr<SettingsStore> Open(const std::string& directory);
    /// A store backed by no file, for tests. Flush works as usual but keeps nothing after the store dies.
    static std::unique_ptr<SettingsStore> OpenInMemory();
    /// Where the game keeps its data: $WICKMAW_DATA_DIR, else $XDG_DATA_HOME/wickmaw, else
    /// $HOME/.local/share/wickmaw. Relative values of these variables are ignored; empty when none is usable.
    static std::string DefaultDirectory();

    /// Flushes, then closes the file.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Text of the value; ints and floats give their decimal text (floats in the shortest form that reads
    /// back to the same float). `fallback` when the key is missing.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    /// An int value, a float truncated toward zero (clamped to the int range), or text that reads as a
    /// number. `fallback` when missing; text that is no number gives `fallback` and one warning per key.
    int GetInt(const std::string& key, int fallback = 0) const;
    /// A float value, an int converted, or text that reads as a number. Same fallback rules as GetInt.
    float GetFloat(const std::string& key, float fallback = 0.0f) const;

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    /// A NaN is refused (logged, the old value stays); infinities are kept.
    void SetFloat(const std::string& key, float value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    /// Removes every key.
    void DeleteAll();

    /// Writes every change since the last successful flush in one transaction. Returns true when nothing is
    /// left unsaved. On failure the changes stay pending for the next flush; a run of failures logs once.
    /// A memory-only store (see HasFile) first tries its file again; while it cannot, it writes nothing and
    /// returns false while it has changes.
    bool Flush();

    /// True while values are backed by a writable settings file (or by the memory database of
    /// OpenInMemory); false when the store fell back to memory only.
    bool HasFile() const { return m_db != nullptr; }

    /// Called after every Set, and after every Delete that removed something, with the key
    /// (an empty key for DeleteAll). May read the store; pass an empty function to stop.
    void SetOnSaved(std::function<void(const std::string& key)> onSaved) { m_onSaved = std::move(onSaved); }

    /// Gives the text this copy flushes for a key from `base` (the key's text as this copy read it from
    /// the file, or as it last set it before a flush), `stored` (what the file holds now, found inside the write) and `mine` (this copy's text).
    using Merge = std::function<std::string(const std::string& base, const std::string& stored,
                                            const std::string& mine)>;
    /// Flushes of the text value under `key` merge with the stored one whenever the file holds a different
    /// text; the merged text becomes the value. Call once the store is open.
    void SetMerge(const std::string& key, Merge merge);

private:
    /// Type codes as written in the table's `type` column.
    enum class ValueType : int { Int = 1, Float = 2, String = 3 };

    struct Entry {
        ValueType type = ValueType::String;
        std::string text;
        int64_t intValue = 0;
        float floatValue = 0.0f;
    };

    SettingsStore() = default;

    void OpenFile(const std::string& directory);
    /// Opens `path`, checks its integrity, reads its rows into `found` and proves that it takes a write
    /// (in a transaction rolled back) before anything writes to it; then configures it and sets m_db. Returns the extended SQLite code; on failure `found` holds what could be read.
    int Connect(const std::string& path, std::unordered_map<std::string, Entry>& found, std::string& error,
                int busyTimeoutMs);
    /// Connect, tried again while another connection keeps the file locked, up to the wait at open.
    int ConnectWaiting(std::unordered_map<std::string, Entry>& found, std::string& error);
    /// Opens the file again for a store that could not write it; takes what other copies saved meanwhile
    /// for the keys this copy has not changed. False while it still cannot.
    bool Reconnect();
    /// Proves the probe row and every row in `found` can be written and read back (the probe row is
    /// committed and removed again; the rewrite of `found` is rolled back).
    static int ProbeWrite(sqlite3* db, const std::unordered_map<std::string, Entry>& found, std::string& error);
    static void BindEntry(sqlite3_stmt* stmt, const std::string& key, const Entry& entry);
    /// The merged text for a dirty key with a merge, read inside the write transaction; false on a failed
    /// read.
    bool MergeWithStored(const std::string& key, const Entry& mine, std::string& merged, std::string& error);
    /// The integrity check and the rows; SQLITE_OK when the file is sound and its table (if any) is ours.
    static int Inspect(sqlite3* db, std::unordered_map<std::string, Entry>& found, std::string& error);
    /// Starts a fresh file holding `found` in place of one that cannot be used (`why`), now at `aside`
    /// (empty when it could not be set aside, with `moveError`), with one log line naming both.
    void StartAfresh(std::unordered_map<std::string, Entry> found, const std::string& why, const std::string& aside,
                     const std::string& moveError);
    /// Reads an existing file into `found` without writing anything (for places we cannot write).
    static void ReadOnly(const std::string& path, std::unordered_map<std::string, Entry>& found);
    static int LoadRows(sqlite3* db, std::unordered_map<std::string, Entry>& values, std::string& error);
    bool WritePending(std::string& error);
    void Set(const std::string& key, Entry entry);
    void Saved(const std::string& key);
    /// Resolves a value to a number for GetInt/GetFloat; false (with one warning per key) for text that is
    /// no number.
    bool ReadNumber(const std::string& key, const Entry& entry, const char* wanted, bool& isInt,
                    int64_t& intValue, double& floatValue) const;

    std::unordered_map<std::string, Entry> m_values;
    /// Keys whose current state (present or deleted) is not yet in the file.
    std::unordered_set<std::string> m_dirty;
    /// DeleteAll since the last flush: the table is emptied before the dirty keys are written.
    bool m_clearPending = false;
    mutable std::unordered_set<std::string> m_warnedKeys;
    std::function<void(const std::string&)> m_onSaved;
    std::unordered_map<std::string, Merge> m_merges;
    /// For keys with a merge: the text as this copy read it from the file, or as it last set it before a
    /// flush (its changes since are what it merges in).
    std::unordered_map<std::string, std::string> m_base;
    sqlite3* m_db = nullptr;
    std::string m_path;
    bool m_flushFailureLogged = false;
    /// The file could not be written at open for a passing reason: each flush tries it again.
    bool m_retryOpen = false;
};
