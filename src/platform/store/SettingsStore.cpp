#include "platform/store/SettingsStore.h"

#include "platform/files/RegularFile.h"
#include "platform/log/Log.h"
#include "platform/math/FloatChars.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kCorruptSuffix = ".corrupt";
/// How many moved-aside copies we keep apart before giving up (settings.db.corrupt, .corrupt.2, ...).
constexpr int kMaxCorruptCopies = 100;
/// Largest settings file (or journal) we open; one holding a few hundred values takes some kilobytes.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
/// How long the open waits for another program holding the file's lock (a backup tool, another copy of
/// the game starting), in milliseconds: long enough for their short writes, short enough for a start.
constexpr int kOpenBusyTimeoutMs = 1000;
/// How long a flush waits for the lock: saves happen in play, so a frame may stall this long at most;
/// changes that could not wait stay pending for the next flush.
constexpr int kSaveBusyTimeoutMs = 250;
/// The name OpenInMemory connects to.
constexpr const char* kMemoryDatabase = ":memory:";

static_assert(SQLITE_INTEGER == 1 && SQLITE_FLOAT == 2 && SQLITE_TEXT == 3,
              "type codes in the prefs table follow SQLite's own");

/// Closes a connection that is not (or no longer) the store's.
void Close(sqlite3* db) {
    if (db) sqlite3_close_v2(db);
}

/// Runs statements without results; on failure fills `error` and returns the SQLite code.
int Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
    }
    sqlite3_free(message);
    return rc;
}

/// The statements every write uses; the probe at open runs the same ones.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)";
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";

/// A code that says the file itself is unusable (damaged, not ours, or refusing writes by its own
/// header or schema), as opposed to the place it lives in (permissions, locks, a full disk).
bool IsDamage(int extendedCode) {
    switch (extendedCode & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_ERROR:
    case SQLITE_TOOBIG:
    case SQLITE_SCHEMA:
    // A header naming an unknown text encoding reads as out of memory.
    case SQLITE_NOMEM:
        return true;
    case SQLITE_READONLY:
        // The plain code: the file's header forbids writing. The extended ones are about the place.
        return extendedCode == SQLITE_READONLY;
    default:
        return false;
    }
}

/// Fails with the connection's extended code and message.
int Failure(sqlite3* db, std::string& error) {
    error = sqlite3_errmsg(db);
    return sqlite3_extended_errcode(db);
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

/// The first finding of an integrity check, without the "*** in database main ***" heading.
std::string FirstFinding(std::string verdict) {
    if (verdict.rfind("***", 0) == 0 && verdict.find('\n') != std::string::npos)
        verdict.erase(0, verdict.find('\n') + 1);
    return verdict.substr(0, verdict.find('\n'));
}

/// PRAGMA integrity_check (quick_check misses an index that disagrees with its table, which breaks the
/// next write of a saved key): SQLITE_OK when it finds nothing, SQLITE_CORRUPT with its first finding otherwise.
int CheckIntegrity(sqlite3* db, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string verdict = rc == SQLITE_ROW ? ColumnBytes(stmt, 0) : std::string();
    if (rc != SQLITE_ROW) rc = Failure(db, error);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return rc;
    if (verdict == "ok") return SQLITE_OK;
    error = "it fails its integrity check: " + FirstFinding(verdict);
    return SQLITE_CORRUPT;
}

/// Whether the file holds a table (or view) named prefs, as SQLite finds it: in any letter case, and by
/// its schema's SQL (the type column of sqlite_schema may say anything).
int FindTable(sqlite3* db, bool& hasTable, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM pragma_table_info('prefs')", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    hasTable = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) > 0;
    if (rc != SQLITE_ROW) rc = Failure(db, error);
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

/// SQLITE_OK when the schema holds our table (in any letter case) and its key index only; anything else
/// (a trigger, a view, another table or index) makes the file not ours.
int CheckSchema(sqlite3* db, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name FROM sqlite_schema WHERE NOT ("
                                "(type = 'table' COLLATE NOCASE AND name = 'prefs' COLLATE NOCASE) OR "
                                "(type = 'index' AND name = 'sqlite_autoindex_prefs_1' COLLATE NOCASE AND "
                                "tbl_name = 'prefs' COLLATE NOCASE AND sql IS NULL)) LIMIT 1",
                                -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        error = "its schema holds the " + ColumnBytes(stmt, 0) + " '" + ColumnBytes(stmt, 1) + "', which is not ours";
        rc = SQLITE_ERROR;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    } else {
        rc = Failure(db, error);
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool IsBusy(int extendedCode) {
    return (extendedCode & 0xFF) == SQLITE_BUSY || (extendedCode & 0xFF) == SQLITE_LOCKED;
}

/// Steps a prepared statement with a key (and a text value) bound by length; the SQLite code of the step.
int StepWith(sqlite3_stmt* stmt, const std::string& key, const std::string* text) {
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (text) {
        sqlite3_bind_int(stmt, 2, SQLITE_TEXT);
        sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    }
    return sqlite3_step(stmt);
}

std::string FloatText(float value) { return FloatChars::Shortest(value); }

std::string EnvAbsolute(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

/// The absolute `path` as a SQLite URI with the characters that have meaning there escaped, so that no
/// text in a path (a leading "file:", a "?") changes what SQLite does.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file://";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return *query ? uri + "?" + query : uri;
}

/// A file and its journals as they were found, taken before anything opens them, so that a file that
/// fails at open is set aside byte for byte whatever the checks did to it.
struct FileImage {
    /// Suffix and bytes of each part that exists ("" is the file itself).
    std::vector<std::pair<std::string, std::string>> parts;
    /// Every part that exists was read.
    bool complete = true;
    /// A part is larger than kMaxFileBytes: nothing was read.
    bool tooLarge = false;
};

/// Parts of a settings file: SQLite looks for the journals beside it under these names.
constexpr const char* kParts[] = {"", "-wal", "-journal"};

FileImage TakeImage(const std::string& path) {
    FileImage image;
    for (const char* suffix : kParts) {
        std::error_code ec;
        std::uintmax_t size = fs::file_size(path + suffix, ec);
        if (ec) continue;
        if (size > kMaxFileBytes) {
            image.tooLarge = true;
            image.complete = false;
            image.parts.clear();
            return image;
        }
        std::ifstream in(path + suffix, std::ios::binary);
        std::string bytes(static_cast<size_t>(size), '\0');
        if (in.read(bytes.data(), static_cast<std::streamsize>(size))) image.parts.emplace_back(suffix, std::move(bytes));
        else image.complete = false;
    }
    return image;
}

/// "<part> is a FIFO, not a regular file" for the first of the file and the journals SQLite would open
/// beside it that is anything but a regular file; empty when each is one or missing.
std::string OtherKindOfPart(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (std::string kind = RegularFile::OtherKind(path + suffix); !kind.empty())
            return path + suffix + " is " + kind + ", not a regular file";
    return {};
}

/// The first free `<path>.corrupt[.N]`; empty when all are taken.
std::string FreeAsideName(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        std::string candidate = path + kCorruptSuffix + (n == 1 ? std::string() : "." + std::to_string(n));
        if (!fs::exists(candidate, ec) && !fs::exists(candidate + "-wal", ec)) return candidate;
    }
    return {};
}

/// Renames `path` and its journals to the first free `<path>.corrupt[.N]`, for a file that nothing has
/// opened. Returns the new name, or empty (with `error`).
std::string MoveAside(const std::string& path, std::string& error) {
    std::string aside = FreeAsideName(path);
    std::error_code ec;
    if (aside.empty()) error = "no free name for a copy";
    else fs::rename(path, aside, ec);
    if (ec) error = ec.message();
    if (aside.empty() || ec) return {};
    for (const char* suffix : {"-wal", "-journal"}) fs::rename(path + suffix, aside + suffix, ec);
    return aside;
}

/// Writes `image` under the first free `<path>.corrupt[.N]` (journals beside it, where SQLite would look
/// for them), then removes `path` and its journals. Returns the new name, or empty (with `error`).
std::string SetAside(const std::string& path, const FileImage& image, std::string& error) {
    std::string aside = FreeAsideName(path);
    if (aside.empty()) {
        error = "no free name for a copy";
        return {};
    }
    // The copy is complete before the original goes, so a crash in between loses nothing.
    for (const auto& [suffix, bytes] : image.parts) {
        std::ofstream out(aside + suffix, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            error = "could not write " + aside + suffix;
            return {};
        }
    }
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
    return aside;
}

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& directory) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->OpenFile(directory);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    std::string error;
    std::unordered_map<std::string, Entry> none;
    if (store->Connect(kMemoryDatabase, none, error, kSaveBusyTimeoutMs) != SQLITE_OK) {
        Log::Warning("Settings: could not open a memory database (" + error +
                     "); keeping settings in memory only");
    }
    return store;
}

std::string SettingsStore::DefaultDirectory() {
    if (std::string dir = EnvAbsolute("WICKMAW_DATA_DIR"); !dir.empty()) return dir;
    if (std::string dir = EnvAbsolute("XDG_DATA_HOME"); !dir.empty()) return dir + "/wickmaw";
    if (std::string dir = EnvAbsolute("HOME"); !dir.empty()) return dir + "/.local/share/wickmaw";
    return {};
}

SettingsStore::~SettingsStore() {
    Flush();
    Close(m_db);
}

void SettingsStore::OpenFile(const std::string& directory) {
    if (directory.empty()) {
        Log::Warning("Settings: no data directory; keeping settings in memory only");
        return;
    }
    std::error_code ec;
    fs::create_directories(directory, ec);
    std::error_code statEc;
    if (!fs::is_directory(directory, statEc)) {
        std::string why = ec ? ec.message() : std::string("not a directory");
        Log::Warning("Settings: cannot create " + directory + " (" + why +
                     "); keeping settings in memory only");
        return;
    }
    m_path = fs::absolute(fs::path(directory) / kFileName, ec).lexically_normal().string();
    if (std::string refused = OtherKindOfPart(m_path); !refused.empty()) {
        // Never opened: a FIFO would hang the start, a device would feed it garbage.
        if (RegularFile::OtherKind(m_path).empty()) ReadOnly(m_path, m_values);
        m_retryOpen = true;
        Log::Warning("Settings: " + refused + "; keeping settings in memory only");
        return;
    }

    std::string error;
    std::string moveError;
    FileImage image = TakeImage(m_path);
    if (image.tooLarge) {
        std::string aside = MoveAside(m_path, moveError);
        StartAfresh({}, "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB", aside, moveError);
        return;
    }
    std::unordered_map<std::string, Entry> found;
    int rc = ConnectWaiting(found, error);
    if (rc == SQLITE_OK) {
        m_values = std::move(found);
        return;
    }
    if (IsDamage(rc)) {
        // What the checks wrote to a bad file must not reach the copy: it is written from the image.
        std::string aside = image.complete ? SetAside(m_path, image, moveError) : MoveAside(m_path, moveError);
        StartAfresh(std::move(found), error, aside, moveError);
        return;
    }
    if (found.empty()) ReadOnly(m_path, found);
    m_values = std::move(found);
    m_retryOpen = true;
    std::string kept =
        m_values.empty() ? std::string() : " (saved values read: " + std::to_string(m_values.size()) + ")";
    Log::Warning("Settings: cannot write " + m_path + " (" + error + "); keeping settings in memory only" +
                 kept);
}

void SettingsStore::StartAfresh(std::unordered_map<std::string, Entry> found, const std::string& why,
                                const std::string& aside, const std::string& moveError) {
    std::string problem = "Settings: " + m_path + " cannot be used (" + why + ")";
    m_values = std::move(found);
    if (aside.empty()) {
        Log::Error(problem + " and could not be moved aside (" + moveError + "); keeping settings in memory only");
        return;
    }
    std::string freshError;
    std::unordered_map<std::string, Entry> none;
    if (Connect(m_path, none, freshError, kOpenBusyTimeoutMs) != SQLITE_OK) {
        Log::Error(problem + "; moved it as it was to " + aside + " but could not start a fresh one (" +
                   freshError + "); keeping settings in memory only");
        return;
    }
    std::string carried = m_values.empty() ? std::string()
                                           : ", keeping the " + std::to_string(m_values.size()) +
                                                 " values that could be read from it";
    Log::Error(problem + "; moved it as it was to " + aside + " and started a fresh one" + carried);
    for (const auto& [key, entry] : m_values) m_dirty.insert(key);
    Flush();
}

int SettingsStore::Connect(const std::string& path, std::unordered_map<std::string, Entry>& found,
                           std::string& error, int busyTimeoutMs) {
    sqlite3* db = nullptr;
    const bool memory = path == kMemoryDatabase;
    const std::string location = memory ? path : FileUri(path, "");
    int rc = sqlite3_open_v2(location.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (memory ? 0 : SQLITE_OPEN_URI), nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        Close(db);
        return rc;
    }
    sqlite3_extended_result_codes(db, 1);
    // Nothing stored in the file runs: a trigger could blank a saved row or recurse for ever.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, static_cast<int*>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, static_cast<int*>(nullptr));
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite quietly opens a file it may not write read-only. Asked before anything is read, this sees
    // only the file's permissions; a header that forbids writing shows in the probe.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        Close(db);
        return SQLITE_PERM;
    }
    rc = Inspect(db, found, error);
    if (rc == SQLITE_OK && (Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error) != SQLITE_OK ||
                            Exec(db, kCreateSql, error) != SQLITE_OK))
        rc = sqlite3_extended_errcode(db);
    if (rc == SQLITE_OK && (rc = ProbeWrite(db, found, error)) != SQLITE_OK) error = "it refuses a test write: " + error;
    if (rc != SQLITE_OK) {
        Close(db);
        return rc;
    }
    sqlite3_busy_timeout(db, kSaveBusyTimeoutMs);
    m_db = db;
    return SQLITE_OK;
}

int SettingsStore::ConnectWaiting(std::unordered_map<std::string, Entry>& found, std::string& error) {
    // The busy timeout covers most waits; a lock met while upgrading one (or while a log is recovered)
    // fails at once, so the whole connect is tried again within the same time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenBusyTimeoutMs);
    for (;;) {
        found.clear();
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        int rc = Connect(m_path, found, error, static_cast<int>(std::max<int64_t>(left.count(), 1)));
        if (!IsBusy(rc) || std::chrono::steady_clock::now() >= giveUp) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool SettingsStore::Reconnect() {
    if (!m_retryOpen || !OtherKindOfPart(m_path).empty()) return false;
    std::unordered_map<std::string, Entry> found;
    std::string error;
    if (Connect(m_path, found, error, kSaveBusyTimeoutMs) != SQLITE_OK) return false;
    m_retryOpen = false;
    // What other copies saved meanwhile holds wherever this copy changed nothing.
    if (!m_clearPending) {
        for (auto it = m_values.begin(); it != m_values.end();) {
            if (!m_dirty.count(it->first) && !found.count(it->first)) it = m_values.erase(it);
            else ++it;
        }
        for (auto& [key, entry] : found) {
            if (m_dirty.count(key)) continue;
            if (m_merges.count(key)) m_base[key] = entry.text;
            m_values[key] = std::move(entry);
        }
    }
    Log::Info("Settings: " + m_path + " can be written again; saving what was kept in memory");
    return true;
}

void SettingsStore::BindEntry(sqlite3_stmt* stmt, const std::string& key, const Entry& entry) {
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, static_cast<int>(entry.type));
    switch (entry.type) {
    case ValueType::Int:
        sqlite3_bind_int64(stmt, 3, entry.intValue);
        break;
    case ValueType::Float:
        sqlite3_bind_double(stmt, 3, entry.floatValue);
        break;
    case ValueType::String:
        sqlite3_bind_text(stmt, 3, entry.text.data(), static_cast<int>(entry.text.size()), SQLITE_STATIC);
        break;
    }
}

int SettingsStore::ProbeWrite(sqlite3* db, const std::unordered_map<std::string, Entry>& found, std::string& error) {
    const std::string key("\x01probe", 6);
    Entry probe;
    probe.text = std::string("written\0read", 12);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    int rc = SQLITE_OK;
    auto fail = [&]() {
        if (rc == SQLITE_OK) rc = Failure(db, error);
        return false;
    };
    auto run = [&](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(); };
    auto write = [&](const std::string& name, const Entry& entry) {
        BindEntry(upsert, name, entry);
        return sqlite3_step(upsert) == SQLITE_DONE || fail();
    };
    auto readsBack = [&](const std::string& name, const Entry* entry) {
        int step = StepWith(select, name, nullptr);
        if (step != SQLITE_ROW && step != SQLITE_DONE) return fail();
        if (step != (entry ? SQLITE_ROW : SQLITE_DONE)) return false;
        if (!entry) return true;
        if (sqlite3_column_int(select, 0) != static_cast<int>(entry->type)) return false;
        switch (entry->type) {
        case ValueType::Int: return sqlite3_column_int64(select, 1) == entry->intValue;
        case ValueType::Float: return static_cast<float>(sqlite3_column_double(select, 1)) == entry->floatValue;
        case ValueType::String: return ColumnBytes(select, 1) == entry->text;
        }
        return false;
    };
    // The keys a save writes, rewritten with their own values and read back, then rolled back.
    auto rewritesFound = [&]() {
        for (const auto& [name, entry] : found)
            if (!write(name, entry) || !readsBack(name, &entry)) return false;
        return true;
    };
    bool ok = (sqlite3_prepare_v2(db, kUpsertSql, -1, &upsert, nullptr) == SQLITE_OK || fail()) &&
              (sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &select, nullptr) ==
                   SQLITE_OK ||
               fail()) &&
              (sqlite3_prepare_v2(db, kDeleteSql, -1, &remove, nullptr) == SQLITE_OK || fail()) &&
              run("BEGIN IMMEDIATE") && write(key, probe) && run("COMMIT") && readsBack(key, &probe) &&
              run("BEGIN IMMEDIATE") && StepWith(remove, key, nullptr) == SQLITE_DONE && sqlite3_changes(db) == 1 &&
              run("COMMIT") && readsBack(key, nullptr) &&
              (found.empty() || (run("BEGIN IMMEDIATE") && rewritesFound() && run("ROLLBACK")));
    if (!ok && rc == SQLITE_OK) {
        rc = SQLITE_CORRUPT;
        error = "a row written to it does not read back as written";
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(select);
    sqlite3_finalize(remove);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

int SettingsStore::Inspect(sqlite3* db, std::unordered_map<std::string, Entry>& found, std::string& error) {
    int rc = CheckIntegrity(db, error);
    if (rc == SQLITE_OK) rc = CheckSchema(db, error);
    // Rows are read even from a file that fails the check: they are carried into the fresh one.
    bool hasTable = false;
    std::string tableError;
    int tableRc = FindTable(db, hasTable, tableError);
    if (tableRc == SQLITE_OK && hasTable) tableRc = LoadRows(db, found, tableError);
    if (rc != SQLITE_OK || tableRc == SQLITE_OK) return rc;
    error = (tableRc & 0xFF) == SQLITE_ERROR ? "its prefs table is not ours: " + tableError : tableError;
    return tableRc;
}

void SettingsStore::ReadOnly(const std::string& path, std::unordered_map<std::string, Entry>& found) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    // Immutable: no locks, no journal files, so it works in a directory we cannot write.
    sqlite3* db = nullptr;
    std::string uri = FileUri(path, "immutable=1");
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        std::string error;
        bool hasTable = false;
        if (FindTable(db, hasTable, error) == SQLITE_OK && hasTable) LoadRows(db, found, error);
    }
    Close(db);
}

int SettingsStore::LoadRows(sqlite3* db, std::unordered_map<std::string, Entry>& values, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        if (sqlite3_column_type(stmt, 0) == SQLITE_NULL) continue;
        std::string key = ColumnBytes(stmt, 0);
        int type = sqlite3_column_int(stmt, 1);
        int storage = sqlite3_column_type(stmt, 2);
        Entry entry;
        if (type == static_cast<int>(ValueType::Int) && storage == SQLITE_INTEGER) {
            entry.type = ValueType::Int;
            entry.intValue = sqlite3_column_int64(stmt, 2);
        } else if (type == static_cast<int>(ValueType::Float) &&
                   (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            entry.type = ValueType::Float;
            entry.floatValue = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else {
            // Text, or a row whose type and value disagree: keep its text; the getters judge it.
            entry.type = ValueType::String;
            entry.text = ColumnBytes(stmt, 2);
        }
        values[std::move(key)] = std::move(entry);
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) rc = Failure(db, error);
    sqlite3_finalize(stmt);
    return rc;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    const Entry& entry = it->second;
    switch (entry.type) {
    case ValueType::Int:
        return std::to_string(entry.intValue);
    case ValueType::Float:
        return FloatText(entry.floatValue);
    case ValueType::String:
        break;
    }
    return entry.text;
}

bool SettingsStore::ReadNumber(const std::string& key, const Entry& entry, const char* wanted, bool& isInt,
                               int64_t& intValue, double& floatValue) const {
    if (entry.type == ValueType::Int) {
        isInt = true;
        intValue = entry.intValue;
        return true;
    }
    if (entry.type == ValueType::Float) {
        isInt = false;
        floatValue = entry.floatValue;
        return true;
    }
    const char* begin = entry.text.data();
    const char* end = begin + entry.text.size();
    if (!entry.text.empty()) {
        auto intResult = std::from_chars(begin, end, intValue);
        if (intResult.ec == std::errc() && intResult.ptr == end) {
            isInt = true;
            return true;
        }
        if (FloatChars::Parse(begin, end, floatValue) && !std::isnan(floatValue)) {
            isInt = false;
            return true;
        }
    }
    if (m_warnedKeys.insert(key).second) {
        Log::Warning("Settings: key '" + key + "' holds the text \"" + entry.text + "\", not " + wanted +
                     "; using the default");
    }
    return false;
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    bool isInt = false;
    int64_t intValue = 0;
    double floatValue = 0.0;
    if (!ReadNumber(key, it->second, "an int", isInt, intValue, floatValue)) return fallback;
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    if (isInt) {
        if (intValue < kMin) return kMin;
        if (intValue > kMax) return kMax;
        return static_cast<int>(intValue);
    }
    // Truncation toward zero, clamped so that huge values and infinities stay defined.
    if (floatValue <= static_cast<double>(kMin)) return kMin;
    if (floatValue >= static_cast<double>(kMax)) return kMax;
    return static_cast<int>(floatValue);
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    bool isInt = false;
    int64_t intValue = 0;
    double floatValue = 0.0;
    if (!ReadNumber(key, it->second, "a number", isInt, intValue, floatValue)) return fallback;
    return isInt ? static_cast<float>(intValue) : static_cast<float>(floatValue);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Entry entry;
    entry.type = ValueType::String;
    entry.text = value;
    Set(key, std::move(entry));
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Entry entry;
    entry.type = ValueType::Int;
    entry.intValue = value;
    Set(key, std::move(entry));
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    // SQLite would store a NaN as NULL, so it could never read back.
    if (std::isnan(value)) {
        Log::Warning("Settings: refusing a NaN for key '" + key + "'; keeping its old value");
        return;
    }
    Entry entry;
    entry.type = ValueType::Float;
    entry.floatValue = value;
    Set(key, std::move(entry));
}

void SettingsStore::Set(const std::string& key, Entry entry) {
    m_values[key] = std::move(entry);
    m_dirty.insert(key);
    m_warnedKeys.erase(key);
    Saved(key);
}

bool SettingsStore::HasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (m_values.erase(key) == 0) return;
    m_dirty.insert(key);
    m_warnedKeys.erase(key);
    Saved(key);
}

void SettingsStore::DeleteAll() {
    if (m_values.empty()) return;
    m_values.clear();
    m_dirty.clear();
    m_warnedKeys.clear();
    m_clearPending = true;
    Saved("");
}

void SettingsStore::Saved(const std::string& key) {
    if (m_onSaved) m_onSaved(key);
}

bool SettingsStore::Flush() {
    if (m_dirty.empty() && !m_clearPending) return true;
    if (!m_db && !Reconnect()) return false;
    std::string error;
    if (!WritePending(error)) {
        if (!m_flushFailureLogged) {
            Log::Warning("Settings: could not save to " + (m_path.empty() ? std::string("memory") : m_path) +
                         " (" + error + "); keeping the changes in memory for the next flush");
            m_flushFailureLogged = true;
        }
        return false;
    }
    m_dirty.clear();
    m_clearPending = false;
    m_flushFailureLogged = false;
    return true;
}

void SettingsStore::SetMerge(const std::string& key, Merge merge) {
    auto it = m_values.find(key);
    m_base[key] = it != m_values.end() && !m_dirty.count(key) ? it->second.text : std::string();
    m_merges[key] = std::move(merge);
}

bool SettingsStore::MergeWithStored(const std::string& key, const Entry& mine, std::string& merged,
                                    std::string& error) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
    if (rc == SQLITE_OK) rc = StepWith(select, key, nullptr);
    if (rc == SQLITE_ROW) {
        std::string stored = ColumnBytes(select, 0);
        merged = stored == mine.text ? mine.text : m_merges[key](m_base[key], stored, mine.text);
    } else if (rc == SQLITE_DONE) {
        merged = mine.text;
    } else {
        error = sqlite3_errmsg(m_db);
    }
    sqlite3_finalize(select);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool SettingsStore::WritePending(std::string& error) {
    // IMMEDIATE takes the write lock up front, so a busy file fails before anything is written.
    if (Exec(m_db, "BEGIN IMMEDIATE", error) != SQLITE_OK) return false;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok = (!m_clearPending || Exec(m_db, "DELETE FROM prefs", error) == SQLITE_OK) &&
              sqlite3_prepare_v2(m_db, kUpsertSql, -1, &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(m_db, kDeleteSql, -1, &remove, nullptr) == SQLITE_OK;
    // Per merged key: this copy's text and the merged one.
    std::unordered_map<std::string, std::pair<std::string, std::string>> merged;
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = m_values.find(key);
        if (found == m_values.end()) {
            ok = StepWith(remove, key, nullptr) == SQLITE_DONE;
            continue;
        }
        Entry entry = found->second;
        if (entry.type == ValueType::String && m_merges.count(key)) {
            merged[key].first = entry.text;
            ok = MergeWithStored(key, found->second, merged[key].second, error);
            entry.text = merged[key].second;
        }
        if (!ok) break;
        BindEntry(upsert, key, entry);
        ok = sqlite3_step(upsert) == SQLITE_DONE;
    }
    if (!ok && error.empty()) error = sqlite3_errmsg(m_db);
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (ok && Exec(m_db, "COMMIT", error) == SQLITE_OK) {
        // The next save tells this copy's changes from its own last text: its caller's record does not take
        // the other copies' values.
        for (auto& [key, texts] : merged) {
            m_base[key] = std::move(texts.first);
            m_values[key].text = std::move(texts.second);
        }
        return true;
    }
    std::string ignored;
    Exec(m_db, "ROLLBACK", ignored);
    return false;
}
