#include "platform/store/SettingsStore.h"

#include "platform/log/Log.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kCorruptSuffix = ".corrupt";
/// How many moved-aside copies we keep apart before giving up (settings.db.corrupt, .corrupt.2, ...).
constexpr int kMaxCorruptCopies = 100;
/// How long a flush waits for another process holding the file's write lock, in milliseconds.
constexpr int kBusyTimeoutMs = 50;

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

/// The file is there but is not a settings database we can read.
bool IsNotOurDatabase(int rc) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string EnvAbsolute(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

/// `path` as a SQLite URI with the characters that have meaning there escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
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
    return uri + "?" + query;
}

/// Whether `db` is a file we can use: SQLITE_OK (with `hasTable` telling whether our table is there yet),
/// SQLITE_NOTADB when it holds a table named prefs that is not ours, or the SQLite code of a file that
/// cannot be read at all (SQLITE_NOTADB for one that is no database). Reads only.
int CheckOurs(sqlite3* db, bool& hasTable, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return rc;
    }
    hasTable = rc == SQLITE_ROW;
    if (!hasTable) return SQLITE_OK;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ERROR) {
        error = std::string("a foreign prefs table: ") + sqlite3_errmsg(db);
        return SQLITE_NOTADB;
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    return rc;
}

/// Moves `path` and its companion files to the first free `<path>.corrupt[.N]`; returns the new name of
/// the main file, or empty (with `error`) when it could not be moved.
std::string MoveAside(const std::string& path, std::string& error) {
    std::string aside;
    std::error_code ec;
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        std::string candidate = path + kCorruptSuffix + (n == 1 ? std::string() : "." + std::to_string(n));
        if (!fs::exists(candidate, ec) && !fs::exists(candidate + "-wal", ec)) {
            aside = candidate;
            break;
        }
    }
    if (aside.empty()) {
        error = "no free name for a copy";
        return {};
    }
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A journal belongs to the bad file; keep it beside it, where SQLite would look for it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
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
    if (store->Connect(":memory:", error) != SQLITE_OK) {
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
    m_path = (fs::path(directory) / kFileName).string();

    std::string error;
    int rc = Connect(m_path, error);
    if (rc == SQLITE_OK) return;

    if (IsNotOurDatabase(rc)) {
        std::string moveError;
        std::string aside = MoveAside(m_path, moveError);
        if (aside.empty()) {
            Log::Error("Settings: " + m_path + " is not a readable settings database (" + error +
                       ") and could not be moved aside (" + moveError + "); keeping settings in memory only");
            return;
        }
        std::string freshError;
        if (Connect(m_path, freshError) != SQLITE_OK) {
            Log::Error("Settings: " + m_path + " is not a readable settings database (" + error +
                       "); moved it to " + aside + " but could not start a fresh one (" + freshError +
                       "); keeping settings in memory only");
            return;
        }
        Log::Error("Settings: " + m_path + " is not a readable settings database (" + error +
                   "); moved it to " + aside + " and started a fresh one");
        return;
    }

    ReadOnly(m_path);
    std::string kept =
        m_values.empty() ? std::string() : " (saved values read: " + std::to_string(m_values.size()) + ")";
    Log::Warning("Settings: cannot write " + m_path + " (" + error + "); keeping settings in memory only" +
                 kept);
}

int SettingsStore::Connect(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        Close(db);
        return rc;
    }
    // SQLite quietly opens a file it may not write read-only.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        Close(db);
        return SQLITE_READONLY;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Judge and read the file before changing anything in it, so a file we move aside is moved as it was.
    bool hasTable = false;
    std::unordered_map<std::string, Entry> values;
    rc = CheckOurs(db, hasTable, error);
    if (rc == SQLITE_OK && hasTable) rc = LoadRows(db, values, error);
    if (rc == SQLITE_OK) {
        rc = Exec(db,
                  "PRAGMA journal_mode=WAL;"
                  "PRAGMA synchronous=NORMAL;"
                  "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);",
                  error);
    }
    if (rc != SQLITE_OK) {
        Close(db);
        return rc;
    }
    m_values = std::move(values);
    m_db = db;
    return SQLITE_OK;
}

void SettingsStore::ReadOnly(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    // Immutable: no locks, no journal files, so it works in a directory we cannot write.
    sqlite3* db = nullptr;
    std::string uri = FileUri(path, "immutable=1");
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        std::unordered_map<std::string, Entry> values;
        std::string error;
        if (LoadRows(db, values, error) == SQLITE_OK) m_values = std::move(values);
    }
    Close(db);
}

int SettingsStore::LoadRows(sqlite3* db, std::unordered_map<std::string, Entry>& values, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const unsigned char* key = sqlite3_column_text(stmt, 0);
        if (!key) continue;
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
            const unsigned char* text = sqlite3_column_text(stmt, 2);
            entry.type = ValueType::String;
            entry.text = text ? reinterpret_cast<const char*>(text) : "";
        }
        values[reinterpret_cast<const char*>(key)] = std::move(entry);
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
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
        auto floatResult = std::from_chars(begin, end, floatValue);
        if (floatResult.ec == std::errc() && floatResult.ptr == end && !std::isnan(floatValue)) {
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
    if (!m_db) return false;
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

bool SettingsStore::WritePending(std::string& error) {
    // IMMEDIATE takes the write lock up front, so a busy file fails before anything is written.
    if (Exec(m_db, "BEGIN IMMEDIATE", error) != SQLITE_OK) return false;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok = (!m_clearPending || Exec(m_db, "DELETE FROM prefs", error) == SQLITE_OK) &&
              sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                                 -1, &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) == SQLITE_OK;
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = m_values.find(key);
        sqlite3_stmt* stmt = found == m_values.end() ? remove : upsert;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != m_values.end()) {
            const Entry& entry = found->second;
            sqlite3_bind_int(stmt, 2, static_cast<int>(entry.type));
            switch (entry.type) {
            case ValueType::Int:
                sqlite3_bind_int64(stmt, 3, entry.intValue);
                break;
            case ValueType::Float:
                sqlite3_bind_double(stmt, 3, entry.floatValue);
                break;
            case ValueType::String:
                sqlite3_bind_text(stmt, 3, entry.text.data(), static_cast<int>(entry.text.size()),
                                  SQLITE_STATIC);
                break;
            }
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    if (!ok && error.empty()) error = sqlite3_errmsg(m_db);
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (ok && Exec(m_db, "COMMIT", error) == SQLITE_OK) return true;
    std::string ignored;
    Exec(m_db, "ROLLBACK", ignored);
    return false;
}
