/*
 * Exercises a typed key-value store kept in a SQLite file: what survives a reopen, what a flush
 * commits, and how the store copes with a file that is locked, damaged, foreign or out of reach.
 * The fixture gives a test its own directory; the usual path is to open a store there, change it,
 * let its destructor save, and open it again to see what reached the disk. Raw connections, byte
 * helpers and a lock-holding thread work on the same file behind the store's back. Log recorders
 * count what the store reports, so silence and a single line are checked as closely as the values.
 * The tests at the end use an in-memory store or the environment alone.
 */
#include "platform/store/SettingsStore.h"
#include "platform/log/LogRecorder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, which CountWalCommits takes as a log without
// commits.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed before
// the next statement runs.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// A raw connection to a settings file, for looking under the store.
class RawDb {
public:
    // SQLite creates a database that does not exist yet, which the cases that build a file from
    // plain SQL rely on.
    explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &m_db); }
    // When the last connection to a write-ahead database closes, SQLite copies the log into the
    // main file and removes it. Helpers that go on to read the file's bytes depend on that, so
    // they use a RawDb that lives for one statement.
    ~RawDb() { sqlite3_close(m_db); }
    // Runs the statements in the string in order and stops at the first that fails, returning its
    // code.
    int Exec(const std::string& sql) { return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr); }
    /// First column of the first row as text, or "<none>".
    std::string Query(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string result = "<none>";
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Finalizing a null statement does nothing, so this also covers a failed prepare. The text
        // belongs to the statement and has to be copied into result before this point.
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};

// Reads four bytes, highest first: 00 00 10 00 gives 4096. The caller makes sure that at + 3 is
// inside the string. Going through unsigned char matters, since a signed char of 0x80 or more
// would widen with its upper bits set and spoil the other bytes.
uint32_t BigEndian(const std::string& bytes, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

/// Number of committed transactions in a write-ahead log: frames that end a commit and carry the log's
/// current salt.
int CountWalCommits(const fs::path& wal) {
    std::string bytes = ReadFile(wal);
    // The log starts with a 32-byte header, so anything shorter holds no frames.
    if (bytes.size() < 32) return 0;
    uint32_t pageSize = BigEndian(bytes, 8);
    uint32_t salt1 = BigEndian(bytes, 16);
    uint32_t salt2 = BigEndian(bytes, 20);
    int commits = 0;
    // A frame is a 24-byte header and one page. With 4096-byte pages the frames start at 32, 4152
    // and 8272; the condition leaves out a last frame that is cut short.
    for (size_t at = 32; at + 24 + pageSize <= bytes.size(); at += 24 + pageSize) {
        // After a checkpoint SQLite may write the log again from its start with a new salt,
        // leaving older frames behind the new ones. The first frame with another salt therefore
        // ends the current log.
        if (BigEndian(bytes, at + 8) != salt1 || BigEndian(bytes, at + 12) != salt2) break;
        // This field holds the database size in pages on a frame that ends a commit, and zero on
        // the others, so a transaction of several frames counts once.
        if (BigEndian(bytes, at + 4) != 0) ++commits;
    }
    return commits;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run side by side out of each other's
        // files.
        m_root =
            fs::temp_directory_path() / ("wickmaw-store-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        // Named but not created: a test that goes straight to Open also checks that the store
        // makes its own directory.
        m_dir = m_root / "data";
    }
    void TearDown() override {
        std::error_code ec;
        // A directory left without write access would keep its entries from being removed. The
        // error code stops a missing m_dir from throwing here.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_root, ec);
    }

    fs::path DbPath() const { return m_dir / "settings.db"; }

    // Scratch space around the store's directory, for things that must not lie inside it, such as
    // the start signal of the forked copies.
    fs::path m_root;
    fs::path m_dir;
};

TEST_F(SettingsStoreTest, ValuesAndTheirTypesSurviveReopen) {
    LogRecorder log;
    {
        auto store = SettingsStore::Open(m_dir.string());
        EXPECT_TRUE(store->HasFile());
        store->SetString("Name", "Ærwen \"the\" 'brave'");
        store->SetString("Empty", "");
        store->SetInt("Level", 3);
        // The lowest int has to be computed: 2147483648 does not fit an int, so it can't be
        // written as a negated literal.
        store->SetInt("Lowest", -2147483647 - 1);
        store->SetFloat("Sensitivity", 1.8f);
        store->SetFloat("Offset", -0.25f);
        store->SetInt("Gone", 1);
        store->Flush();
        // "Gone" and Level = 3 are already in the file, so the destructor has to write a deletion
        // and an overwrite, not merely drop changes that were still waiting.
        store->DeleteKey("Gone");
        store->SetInt("Level", 4);
        // Left to the destructor.
    }
    {
        auto store = SettingsStore::Open(m_dir.string());
        EXPECT_EQ(store->GetString("Name"), "Ærwen \"the\" 'brave'");
        EXPECT_TRUE(store->HasKey("Empty"));
        EXPECT_EQ(store->GetString("Empty", "default"), "");
        EXPECT_EQ(store->GetInt("Level"), 4);
        EXPECT_EQ(store->GetInt("Lowest"), -2147483647 - 1);
        EXPECT_EQ(store->GetFloat("Sensitivity"), 1.8f);
        EXPECT_EQ(store->GetFloat("Offset"), -0.25f);
        EXPECT_FALSE(store->HasKey("Gone"));
        EXPECT_EQ(store->GetInt("Gone", 9), 9);
    }
    {
        RawDb raw(DbPath());
        // Checks the store's own type code together with SQLite's storage class: 1 goes with
        // integer, 2 with real and 3 with text. A number saved as text would show up here even if
        // the getters converted it back.
        EXPECT_EQ(raw.Query("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 'Level'"),
                  "1:integer");
        EXPECT_EQ(raw.Query("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 'Sensitivity'"),
                  "2:real");
        EXPECT_EQ(raw.Query("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 'Name'"), "3:text");
    }
    {
        auto store = SettingsStore::Open(m_dir.string());
        // Both changes are saved together on closing, and their order counts: the clearing must
        // not take the key set after it.
        store->DeleteAll();
        store->SetInt("AfterReset", 1);
    }
    auto store = SettingsStore::Open(m_dir.string());
    EXPECT_FALSE(store->HasKey("Name"));
    EXPECT_EQ(store->GetInt("AfterReset"), 1);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SettingsStoreTest, FlushCommitsAllChangesInOneTransaction) {
    auto store = SettingsStore::Open(m_dir.string());
    store->SetInt("Old", 1);
    ASSERT_TRUE(store->Flush());
    for (int i = 0; i < 50; ++i)
        store->SetInt("Key" + std::to_string(i), i);
    // Gives a waiting key a new value of another type, so the flush must write the later one. With
    // the deletion of a key committed earlier, the transaction mixes inserts and a delete.
    store->SetString("Key7", "seven");
    store->DeleteKey("Old");

    EXPECT_FALSE(SettingsStore::Open(m_dir.string())->HasKey("Key0")) << "written before the flush";
    // SQLite removes the log when the last connection closes, so `store` has to stay open across
    // both counts. Counting after the second store has closed keeps anything its opening wrote out
    // of the difference.
    int commitsBefore = CountWalCommits(m_dir / "settings.db-wal");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(CountWalCommits(m_dir / "settings.db-wal"), commitsBefore + 1);

    auto other = SettingsStore::Open(m_dir.string());
    EXPECT_EQ(other->GetInt("Key49"), 49);
    EXPECT_EQ(other->GetString("Key7"), "seven");
    EXPECT_FALSE(other->HasKey("Old"));
    EXPECT_EQ(RawDb(DbPath()).Query("PRAGMA journal_mode"), "wal");
}

TEST_F(SettingsStoreTest, FailedFlushLogsOnceAndKeepsChanges) {
    auto store = SettingsStore::Open(m_dir.string());
    // Another process holding the write lock.
    RawDb other(DbPath());
    // Takes the write lock at once without changing anything. Reads go on, but no other connection
    // can commit until this one ends its transaction.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);

    LogRecorder log;
    store->SetInt("Coins", 12);
    EXPECT_FALSE(store->Flush());
    // A further change between the two failures: the second flush has more to write, yet must not
    // log again.
    store->SetInt("Gems", 3);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.Count("Settings: "), 1);
    EXPECT_EQ(store->GetInt("Coins"), 12);

    other.Exec("COMMIT");
    // Nothing is set after the lock goes, so Coins and Gems can reach the file only if the failed
    // flushes kept them.
    EXPECT_TRUE(store->Flush());
    auto reopened = SettingsStore::Open(m_dir.string());
    EXPECT_EQ(reopened->GetInt("Coins"), 12);
    EXPECT_EQ(reopened->GetInt("Gems"), 3);
    // The flush that succeeds after the failures adds no line of its own.
    EXPECT_EQ(log.Lines().size(), 1u);
}

/// A closed store file holding Level = 5 and enough other rows to fill several pages.
void MakeStore(const fs::path& db) {
    auto store = SettingsStore::Open(db.parent_path().string());
    // The values alone come to 200 × 100 = 20000 bytes, about five pages of 4096 bytes before keys
    // and row overhead.
    for (int i = 0; i < 200; ++i) store->SetString("Filler" + std::to_string(i), std::string(100, 'x'));
    store->SetInt("Level", 5);
}

// Rewrites the whole file around one changed byte, so no connection may be open on it; `at` must
// lie inside the file.
void PatchByte(const fs::path& path, size_t at, char value) {
    std::string bytes = ReadFile(path);
    bytes[at] = value;
    WriteFile(path, bytes);
}

// The reverse of BigEndian: the shifts are 24, 16, 8 and 0, so 3 is written as 00 00 00 03.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

/// Frees a page, then makes the free list also hand out two pages the table still uses: reading is fine,
/// but the next writes overwrite saved rows.
void CrossLinkFreeList(const fs::path& db) {
    MakeStore(db);
    // Matches Filler1, Filler10 to 19 and Filler100 to 199, which is 111 of the 200 rows, enough
    // to empty whole pages. The connection closes with the statement, so the bytes read next
    // include the deletion.
    RawDb(db).Exec("DELETE FROM prefs WHERE key LIKE 'Filler1%'");
    std::string bytes = ReadFile(db);
    // The page size is the two bytes at offset 16. Reading four and shifting right by 16 drops the
    // two that follow: 10 00 and any two others give 4096.
    uint32_t pageSize = BigEndian(bytes, 16) >> 16;
    // Offset 32 names the first page of the free list. Pages are numbered from 1, so page 7 of
    // 4096 bytes starts at 6 × 4096 = 24576.
    size_t trunk = (BigEndian(bytes, 32) - 1) * size_t{pageSize};
    ASSERT_GT(trunk, 0u);
    // The header's count of free pages must agree with the list: the trunk page itself and the two
    // leaves written below make 3.
    PutBigEndian(bytes, 36, 3);
    // In a trunk page the number of leaves stands at offset 4 and their page numbers follow from
    // offset 8. Here that is two leaves, pages 4 and 5.
    PutBigEndian(bytes, trunk + 4, 2);
    PutBigEndian(bytes, trunk + 8, 4);
    PutBigEndian(bytes, trunk + 12, 5);
    WriteFile(db, bytes);
}

/// Swaps the key index of prefs with that of another table: reads see nothing wrong, but the next save
/// of a key goes by an index that names other rows.
void SwapKeyIndex(const fs::path& db) {
    MakeStore(db);
    RawDb raw(db);
    // Gives the second table an automatic key index with a single entry, "Level", whose row number
    // belongs to `other` and not to prefs.
    raw.Exec("CREATE TABLE other(key TEXT PRIMARY KEY); INSERT INTO other VALUES('Level')");
    std::string prefs = raw.Query("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
    std::string other = raw.Query("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_other_1'");
    // The schema table can be written only with writable_schema on. One UPDATE changes both rows,
    // so each index takes the root page read beforehand for the other; the WHERE clause leaves the
    // ELSE branch just the second index.
    ASSERT_EQ(raw.Exec("PRAGMA writable_schema=ON; UPDATE sqlite_schema SET rootpage = CASE name WHEN "
                       "'sqlite_autoindex_prefs_1' THEN " + other + " ELSE " + prefs +
                       " END WHERE name IN ('sqlite_autoindex_prefs_1', 'sqlite_autoindex_other_1')"),
              SQLITE_OK);
}

TEST_F(SettingsStoreTest, FileThatCannotBeUsedIsMovedAsideAsItWasAndReplaced) {
    // Whether Level = 5 can still be read out of the unusable file and must turn up in the new
    // one.
    enum class Level { Lost, Kept };
    struct Case {
        const char* name;
        void (*make)(const fs::path& db);
        Level level;
    };
    const Case cases[] = {
        {"text file", [](const fs::path& db) { WriteFile(db, "Volume=0.5\nthis is not a database\n"); }, Level::Lost},
        {"foreign prefs table",
         [](const fs::path& db) { RawDb(db).Exec("CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x')"); },
         Level::Lost},
        {"cut to 8193 bytes, into its key index",
         [](const fs::path& db) {
             // The temporary store saves and closes at the end of this statement, so the file is
             // complete before it is cut. With 4096-byte pages, 8193 bytes leave two whole pages
             // and one byte of the third.
             SettingsStore::Open(db.parent_path().string())->SetInt("Level", 5);
             fs::resize_file(db, 8193);
         },
         Level::Kept},
        {"header says a newer format (byte 18 is 3)",
         [](const fs::path& db) {
             MakeStore(db);
             // Byte 18 is the version needed for writing; the one for reading, in byte 19, is left
             // alone. SQLite can then still read the rows but treats the file as read-only, which
             // is why Level is kept.
             PatchByte(db, 18, 3);
         },
         Level::Kept},
        {"a header SQLite reads as out of memory (found by the fuzzer)",
         [](const fs::path& db) {
             fs::copy_file(fs::path(WICKMAW_SOURCE_DIR) / "fuzz/corpus/settings_file/unknown_encoding.db", db);
         },
         Level::Lost},
        // Views never run, so nothing is read through one; the copy set aside keeps it all.
        {"prefs is a view",
         [](const fs::path& db) {
             RawDb(db).Exec("CREATE TABLE kept(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                            "INSERT INTO kept VALUES('Level', 1, 5); CREATE VIEW prefs AS SELECT * FROM kept");
         },
         Level::Lost},
        {"prefs has an extra NOT NULL column",
         [](const fs::path& db) {
             // An insert that gives only key, type and value fails on `owner`, which has no
             // default. The three known columns can still be read.
             RawDb(db).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value, owner NOT NULL);"
                            "INSERT INTO prefs VALUES('Level', 1, 5, 'me')");
         },
         Level::Kept},
        {"key is an INTEGER PRIMARY KEY",
         [](const fs::path& db) {
             // Such a column is the row number itself and accepts integers only, so no text key
             // could be saved in it.
             RawDb(db).Exec("CREATE TABLE prefs(key INTEGER PRIMARY KEY, type INTEGER NOT NULL, value);"
                            "INSERT INTO prefs VALUES(1, 1, 5)");
         },
         Level::Lost},
        {"a trigger refuses inserts",
         [](const fs::path& db) {
             MakeStore(db);
             RawDb(db).Exec("CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
         },
         Level::Kept},
        // Triggers never run; a schema with anything but our table is not ours.
        {"an after insert trigger blanks the other rows",
         [](const fs::path& db) {
             // If this trigger ran, saving one key would succeed and wipe the values of the
             // others.
             MakeStore(db);
             RawDb(db).Exec("CREATE TRIGGER blank AFTER INSERT ON prefs BEGIN "
                            "UPDATE prefs SET value = '' WHERE key != NEW.key; END");
         },
         Level::Kept},
        {"a trigger that sets itself off again",
         [](const fs::path& db) {
             MakeStore(db);
             RawDb(db).Exec("CREATE TRIGGER again AFTER INSERT ON prefs BEGIN "
                            "INSERT OR REPLACE INTO prefs VALUES(NEW.key || 'x', 1, 0); END");
         },
         Level::Kept},
        {"a trigger whose recursive query never ends",
         [](const fs::path& db) {
             // Here a save would not fail but hang, so waiting for an error from the insert would
             // not be enough.
             MakeStore(db);
             RawDb(db).Exec("CREATE TRIGGER forever AFTER INSERT ON prefs BEGIN "
                            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) FROM n; END");
         },
         Level::Kept},
        // A table that refuses a key already saved in it is found at open, not at the next save.
        {"the table refuses a saved key",
         [](const fs::path& db) {
             // Changing just the schema text leaves the Level row in the table although the new
             // CHECK forbids it. The doubled quotes stand for one quote inside the SQL string.
             MakeStore(db);
             RawDb(db).Exec("PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = "
                            "'CREATE TABLE prefs(key TEXT PRIMARY KEY CHECK(key != ''Level''), type INTEGER NOT NULL, value)' "
                            "WHERE name = 'prefs'");
         },
         Level::Kept},
        {"a view beside the table",
         [](const fs::path& db) {
             MakeStore(db);
             RawDb(db).Exec("CREATE VIEW everything AS SELECT * FROM prefs");
         },
         Level::Kept},
        {"an index of its own on the table",
         [](const fs::path& db) {
             MakeStore(db);
             RawDb(db).Exec("CREATE INDEX by_value ON prefs(value)");
         },
         Level::Kept},
        {"free list hands out pages in use", CrossLinkFreeList, Level::Kept},
        {"key index disagrees with the table", SwapKeyIndex, Level::Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        c.make(DbPath());
        // Rows still in a log would be missing from `original`, and the comparison with the
        // set-aside copy would then cover only part of the store.
        ASSERT_FALSE(fs::exists(m_dir / "settings.db-wal")) << "the damage is all in the main file";
        std::string original = ReadFile(DbPath());

        LogRecorder log;
        {
            auto store = SettingsStore::Open(m_dir.string());
            EXPECT_EQ(log.Lines().size(), 1u);
            // An empty log gives a stand-by line, so the checks below fail with a message instead
            // of indexing an empty vector.
            LogRecorder::Line first = log.Lines().empty() ? LogRecorder::Line{LogLevel::Info, ""} : log.Lines()[0];
            const std::string& line = first.text;
            EXPECT_EQ(first.level, LogLevel::Error);
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(line.rfind("Settings: " + DbPath().string(), 0), 0u) << line;
            EXPECT_NE(line.find((m_dir / "settings.db.corrupt").string()), std::string::npos) << line;
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing two binary files.
            EXPECT_TRUE(ReadFile(m_dir / "settings.db.corrupt") == original)
                << "the copy must be the file as it was";
            EXPECT_TRUE(store->HasFile());
            if (c.level == Level::Kept) {
                EXPECT_EQ(store->GetInt("Level"), 5) << "what could be read is kept";
            } else if (c.level == Level::Lost) {
                EXPECT_FALSE(store->HasKey("Level"));
            }
            store->SetInt("Level", 6);
            // The text file case contains "Volume=0.5"; getting the default of 0.75 shows that it
            // was not parsed as settings.
            EXPECT_EQ(store->GetFloat("Volume", 0.75f), 0.75f);
            store->SetFloat("Volume", 0.5f);
            EXPECT_TRUE(store->Flush());
        }
        auto reopened = SettingsStore::Open(m_dir.string());
        EXPECT_EQ(reopened->GetFloat("Volume"), 0.5f);
        EXPECT_EQ(reopened->GetInt("Level"), 6);
        // Still the one line from the first open: neither saving to the new file nor reopening it
        // reports anything.
        EXPECT_EQ(log.Lines().size(), 1u);
    }

    // A second bad file must not replace the copy of the first.
    WriteFile(DbPath(), "second bad file");
    // The directory is cleared only at the start of a pass, so the copy set aside by the last case
    // is still here and the next one has to take the name with ".2".
    LogRecorder log;
    auto store = SettingsStore::Open(m_dir.string());
    EXPECT_EQ(log.Count("Settings: "), 1);
    EXPECT_EQ(ReadFile(m_dir / "settings.db.corrupt.2"), "second bad file");
    EXPECT_FALSE(ReadFile(m_dir / "settings.db.corrupt").empty());
}

TEST_F(SettingsStoreTest, TheTableIsFoundAsSqliteFindsIt) {
    const char* cases[] = {
        "CREATE TABLE Prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value); INSERT INTO Prefs VALUES('Level', 1, 5)",
        "CREATE TABLE PREFS(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value); INSERT INTO PREFS VALUES('Level', 1, 5)",
        // SQLite goes by the schema's SQL; the type column may say anything.
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value); INSERT INTO prefs VALUES('Level', 1, 5);"
        "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET type = 'taBle' WHERE name = 'prefs'",
    };
    for (const char* sql : cases) {
        SCOPED_TRACE(sql);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ASSERT_EQ(RawDb(DbPath()).Exec(sql), SQLITE_OK);
        LogRecorder log;
        {
            auto store = SettingsStore::Open(m_dir.string());
            EXPECT_EQ(store->GetInt("Level"), 5);
            store->SetInt("Level", 6);
        }
        EXPECT_EQ(SettingsStore::Open(m_dir.string())->GetInt("Level"), 6);
        EXPECT_EQ(log.Lines().size(), 0u);
        // One table means the store used the one it found and made no second beside it. LIKE
        // ignores ASCII case, so a type of 'taBle' is counted too.
        EXPECT_EQ(RawDb(DbPath()).Query("SELECT count(*) FROM sqlite_schema WHERE type LIKE 'table'"), "1");
    }
}

TEST_F(SettingsStoreTest, KeysAndValuesKeepTheirNulBytes) {
    // The lengths are needed because a constructor given only the pointer would stop at the first
    // NUL. They are 4 + 1 + 6 = 11 here and 6 + 1 + 5 + 1 = 13 below.
    const std::string key("Name\0Hidden", 11);
    const std::string value("before\0after\0", 13);
    SettingsStore::Open(m_dir.string())->SetString(key, value);
    auto store = SettingsStore::Open(m_dir.string());
    EXPECT_TRUE(store->GetString(key) == value);
    // A key cut at its NUL would be found under this name.
    EXPECT_FALSE(store->HasKey("Name"));
}

TEST_F(SettingsStoreTest, AStoreSavedByTheGameBeforeOpensWithItsValues) {
    fs::create_directories(m_dir);
    fs::copy_file(fs::path(WICKMAW_SOURCE_DIR) / "tests/platform/store/files/level2_unlocked.db", DbPath());
    LogRecorder log;
    {
        auto store = SettingsStore::Open(m_dir.string());
        EXPECT_TRUE(store->HasFile());
        EXPECT_NE(store->GetString("GameData").find("\"LevelsUnlocked\":2"), std::string::npos);
        EXPECT_EQ(store->GetString("MUSIC_KEY"), "True");
        // Makes the store write to the old file, so the reopen below shows that its values outlast
        // a save and not just a read.
        store->SetInt("Added", 1);
    }
    auto reopened = SettingsStore::Open(m_dir.string());
    EXPECT_NE(reopened->GetString("GameData").find("\"LevelsUnlocked\":2"), std::string::npos);
    EXPECT_EQ(reopened->GetInt("Added"), 1);
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_FALSE(fs::exists(m_dir / "settings.db.corrupt"));
}

/// Holds the file's write lock from another connection (as a backup tool or another copy of the game
/// would) for `seconds`, from the moment Hold returns.
class LockHolder {
public:
    LockHolder(const fs::path& db, double seconds) {
        // Local to the constructor and used by the thread through a reference; the wait at the end
        // holds the constructor back until the thread has reported the lock.
        std::promise<void> held;
        std::future<void> taken = held.get_future();
        m_thread = std::thread([db, seconds, &held] {
            RawDb raw(db);
            // On a saved store the CREATE changes nothing. On a fresh one the table appears with
            // the COMMIT, so a store that was waiting finds one made by somebody else.
            raw.Exec("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)");
            held.set_value();
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            raw.Exec("COMMIT");
        });
        taken.wait();
    }
    // Joining waits for the COMMIT, so once a holder has gone out of scope the lock is free. The
    // tests use a block's end for exactly this.
    ~LockHolder() { m_thread.join(); }

private:
    std::thread m_thread;
};

TEST_F(SettingsStoreTest, ALockHeldBrieflyAtStartIsWaitedFor) {
    for (bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "a saved store" : "a fresh store");
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        if (existing) SettingsStore::Open(m_dir.string())->SetInt("Level", 2);
        LogRecorder log;
        {
            // The store has to sit out 0.2 seconds and still come up with its file; the 2.5
            // seconds of the next test are more than it waits.
            LockHolder other(DbPath(), 0.2);
            auto store = SettingsStore::Open(m_dir.string());
            EXPECT_TRUE(store->HasFile());
            EXPECT_EQ(store->GetInt("Level", 1), existing ? 2 : 1);
            store->SetInt("Level", 3);
            EXPECT_TRUE(store->Flush());
        }
        EXPECT_EQ(SettingsStore::Open(m_dir.string())->GetInt("Level"), 3);
        // The message is evaluated only when the check fails, so the first line is not asked for
        // while the log is empty.
        EXPECT_EQ(log.Lines().size(), 0u) << log.Lines()[0].text;
    }
}

TEST_F(SettingsStoreTest, ALongerLockKeepsProgressInMemoryUntilASaveReachesTheFile) {
    {
        auto first = SettingsStore::Open(m_dir.string());
        first->SetInt("Level", 2);
        first->SetInt("Volume", 7);
    }
    LogRecorder log;
    // Declared outside the block so that the store outlives the lock and can save once it is gone.
    std::unique_ptr<SettingsStore> store;
    {
        LockHolder other(DbPath(), 2.5);
        store = SettingsStore::Open(m_dir.string());
        EXPECT_FALSE(store->HasFile());
        // In write-ahead mode a writer does not keep others from reading, so the saved 2 is there
        // although the store has no file to write to.
        EXPECT_EQ(store->GetInt("Level"), 2) << "what was saved is read all the same";
        store->SetInt("Level", 3);
        EXPECT_FALSE(store->Flush()) << "still locked";
    }
    // Another copy changed a key this one never touched meanwhile.
    SettingsStore::Open(m_dir.string())->SetInt("Volume", 9);
    store->SetInt("Coins", 5);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->HasFile());
    // The store read 7 at its opening. Seeing 9 after the flush means it saved its own changes
    // without putting back the old Volume, and took up the other copy's value.
    EXPECT_EQ(store->GetInt("Volume"), 9);
    store.reset();
    auto reopened = SettingsStore::Open(m_dir.string());
    EXPECT_EQ(reopened->GetInt("Level"), 3);
    EXPECT_EQ(reopened->GetInt("Coins"), 5);
    EXPECT_EQ(reopened->GetInt("Volume"), 9);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1) << "one line for the whole locked spell";
    EXPECT_NE(log.Lines()[0].text.find("keeping settings in memory only"), std::string::npos);
    EXPECT_EQ(log.Count("can be written again"), 1);
}

TEST_F(SettingsStoreTest, SixCopiesStartingAtOnceOnAFreshStoreAllWriteIt) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The start signal: the children spin until this file exists, so all six open the store at
        // nearly the same moment. It must be gone before the next round forks.
        const fs::path go = m_root / "go";
        fs::remove(go);
        std::vector<pid_t> copies;
        for (int i = 0; i < 6; ++i) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                while (!fs::exists(go)) std::this_thread::yield();
                auto store = SettingsStore::Open(m_dir.string());
                store->SetInt("Copy" + std::to_string(i), i);
                // _exit skips destructors, the store's included, so the save has to be an explicit
                // Flush. It also keeps the child from returning into the test runner; the exit
                // code is its only report.
                _exit(store->HasFile() && store->Flush() ? 0 : 1);
            }
            copies.push_back(pid);
        }
        WriteFile(go, "");
        for (pid_t pid : copies) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            // The exit code means something only after a normal exit, so a child killed by a
            // signal is ruled out first.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy fell back to memory";
        }
        auto store = SettingsStore::Open(m_dir.string());
        // A default of -1 tells a missing key from Copy0, whose value is 0.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(store->GetInt("Copy" + std::to_string(i), -1), i);
    }
}

TEST_F(SettingsStoreTest, AnythingButARegularFileIsRefusedAtOnce) {
    struct Case {
        const char* part;
        enum { Fifo, Directory } kind;
        const char* named;
    };
    const Case cases[] = {
        {"settings.db", Case::Fifo, "a FIFO"},
        {"settings.db-journal", Case::Fifo, "a FIFO"},
        {"settings.db-wal", Case::Fifo, "a FIFO"},
        {"settings.db-shm", Case::Fifo, "a FIFO"},
        {"settings.db", Case::Directory, "a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        const bool besideAStore = std::string(c.part) != "settings.db";
        // The temporary store has closed by the end of this statement and SQLite has removed its
        // side files, so their names are free for the FIFO.
        if (besideAStore) SettingsStore::Open(m_dir.string())->SetInt("Level", 2);
        const fs::path odd = m_dir / c.part;
        if (c.kind == Case::Fifo) ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
        else fs::create_directories(odd);

        LogRecorder log;
        auto store = SettingsStore::Open(m_dir.string());
        EXPECT_FALSE(store->HasFile());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, "Settings: " + odd.string() + " is " + c.named +
                                           ", not a regular file; keeping settings in memory only");
        // An odd file beside the database does not stop the saved 2 from being read; one in its
        // place leaves only the default.
        EXPECT_EQ(store->GetInt("Level", 1), besideAStore ? 2 : 1);
        store->SetInt("Level", 3);
        EXPECT_FALSE(store->Flush());

        // Once the odd file goes, the next save reaches the file.
        fs::remove(odd);
        // No key is set after the removal: what goes out is the 3 that the failed flush kept.
        EXPECT_TRUE(store->Flush());
        store.reset();
        EXPECT_EQ(SettingsStore::Open(m_dir.string())->GetInt("Level"), 3);
    }
}

TEST_F(SettingsStoreTest, TheDirectoryIsAlwaysAPath) {
    // Relative names are taken from the working directory, as a player's --data-dir is.
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process, so it is put back at the end, before
    // TearDown removes this one.
    fs::current_path(m_root);
    // SQLite gives these names another meaning when it reads them as URIs: "mode=memory" would
    // leave no file at all, and "per%41cent" would become "perAcent". The directory must bear the
    // name exactly as written.
    for (const char* name : {"file:data", "file:data?mode=memory", "file:data?vfs=none#x", "per%41cent"}) {
        SCOPED_TRACE(name);
        LogRecorder log;
        SettingsStore::Open(name)->SetInt("Level", 4);
        EXPECT_TRUE(fs::is_regular_file(m_root / name / "settings.db"));
        EXPECT_EQ(SettingsStore::Open(name)->GetInt("Level"), 4);
        EXPECT_EQ(log.Lines().size(), 0u);
    }
    fs::current_path(before);
}

TEST_F(SettingsStoreTest, UncreatableDirectoryRunsInMemory) {
    // A regular file in the middle of the path stops the directory from being created even for
    // root, so this test needs no check of the user.
    WriteFile(m_root / "file", "a regular file");
    LogRecorder log;
    {
        auto store = SettingsStore::Open((m_root / "file" / "wickmaw").string());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text.rfind("Settings: ", 0), 0u);
        EXPECT_FALSE(store->HasFile());

        store->SetInt("Level", 2);
        EXPECT_EQ(store->GetInt("Level"), 2);
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->Flush());
    }
    // One line for the failed opening; the two failed flushes and the destructor add none.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(ReadFile(m_root / "file"), "a regular file");
}

TEST_F(SettingsStoreTest, ReadOnlyDirectoryKeepsValuesReadEarlier) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through file modes";
    SettingsStore::Open(m_dir.string())->SetInt("Level", 5);
    // Reading and entering the directory stay allowed, but no file can be created in it, and
    // SQLite needs side files next to a write-ahead database.
    ASSERT_EQ(chmod(m_dir.c_str(), 0555), 0);

    LogRecorder log;
    {
        auto store = SettingsStore::Open(m_dir.string());
        EXPECT_EQ(log.Count("Settings: "), 1);
        EXPECT_FALSE(store->HasFile());
        EXPECT_EQ(store->GetInt("Level"), 5);
        store->SetInt("Level", 6);
        EXPECT_EQ(store->GetInt("Level"), 6);
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(log.Lines().size(), 1u);
    chmod(m_dir.c_str(), 0755);
    // The store was destroyed before write access came back, so its 6 existed only in memory and
    // the file still says 5.
    EXPECT_EQ(SettingsStore::Open(m_dir.string())->GetInt("Level"), 5);
}

TEST(SettingsStore, WrongTypesConvertOrFallBack) {
    Log::SetConsoleEnabled(false);
    auto store = SettingsStore::OpenInMemory();
    store->SetInt("Int", 3);
    store->SetFloat("Float", 2.9f);
    store->SetFloat("Negative", -2.9f);
    store->SetFloat("Huge", 1e20f);
    store->SetString("IntText", "42");
    store->SetString("FloatText", "2.5");
    store->SetString("Word", "abc");
    store->SetString("Blank", "");

    LogRecorder log;
    EXPECT_EQ(store->GetFloat("Int"), 3.0f);
    EXPECT_EQ(store->GetString("Int"), "3");
    // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2, where rounding down would
    // give -3.
    EXPECT_EQ(store->GetInt("Float"), 2);
    EXPECT_EQ(store->GetInt("Negative"), -2);
    // 1e20 is far above the int range and is held at the largest int; a plain cast would be
    // undefined.
    EXPECT_EQ(store->GetInt("Huge"), 2147483647);
    // The text is the short form of the float. Widened to double first, it would read
    // 2.9000000953674316.
    EXPECT_EQ(store->GetString("Float"), "2.9");
    EXPECT_EQ(store->GetInt("IntText"), 42);
    EXPECT_EQ(store->GetFloat("FloatText"), 2.5f);
    EXPECT_EQ(store->GetInt("FloatText"), 2);
    EXPECT_EQ(log.Lines().size(), 0u);

    // Text that is no number gives the caller's default. Three such reads of "Word", as int and as
    // float, share one log line.
    EXPECT_EQ(store->GetInt("Word", 7), 7);
    EXPECT_EQ(store->GetFloat("Word", 0.5f), 0.5f);
    EXPECT_EQ(store->GetInt("Word", 7), 7);
    EXPECT_EQ(log.Count("Settings: key 'Word'"), 1) << "once per key";
    EXPECT_EQ(store->GetInt("Blank", 1), 1);
    // "Blank" adds its own line to the one for "Word", as the limit is per key and not per store.
    EXPECT_EQ(log.Lines().size(), 2u);

    // A new value is a new case.
    store->SetString("Word", "xyz");
    // Setting the key again clears its mark, so the same failure is logged a second time.
    EXPECT_EQ(store->GetInt("Word", 7), 7);
    EXPECT_EQ(log.Count("Settings: key 'Word'"), 2);
}

TEST(SettingsStore, NaNIsRefused) {
    Log::SetConsoleEnabled(false);
    auto store = SettingsStore::OpenInMemory();
    store->SetFloat("Volume", 0.5f);
    LogRecorder log;
    // SQLite turns a bound NaN into NULL, so it could not be read back as a number. The set is
    // dropped with one log line and the earlier 0.5 stays.
    store->SetFloat("Volume", std::nanf(""));
    EXPECT_EQ(store->GetFloat("Volume"), 0.5f);
    EXPECT_EQ(log.Count("Settings: "), 1);
}

TEST(SettingsStore, OnSavedSeesEveryChange) {
    auto store = SettingsStore::OpenInMemory();
    std::vector<std::string> saved;
    store->SetOnSaved([&](const std::string& key) { saved.push_back(key); });
    store->SetInt("A", 1);
    // Setting the same value again is still reported.
    store->SetInt("A", 1);
    store->SetString("B", "x");
    store->GetInt("A");
    store->Flush();
    // Deleting a key that isn't there reports nothing, like the read and the flush before it. The
    // five calls are three sets, the deletion of "A" and one for DeleteAll.
    store->DeleteKey("Missing");
    store->DeleteKey("A");
    store->DeleteAll();
    EXPECT_EQ(saved, (std::vector<std::string>{"A", "A", "B", "A", ""}));
}

TEST(SettingsStore, DefaultDirectoryIgnoresRelativeValues) {
    struct Case {
        const char* data;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The variables are tried from left to right, and a relative path passes on to the next. With
    // "xdg" and "/home/p" the result is "/home/p/.local/share/wickmaw". The first variable is used
    // as it is, while the other two get a suffix.
    const Case cases[] = {
        {"/games/wm", "/xdg", "/home/p", "/games/wm"},
        {"relative", "/xdg", "/home/p", "/xdg/wickmaw"},
        {nullptr, "/xdg", "/home/p", "/xdg/wickmaw"},
        {nullptr, "", "/home/p", "/home/p/.local/share/wickmaw"},
        {nullptr, "xdg", "/home/p", "/home/p/.local/share/wickmaw"},
        {nullptr, nullptr, "home", ""},
    };
    const char* names[] = {"WICKMAW_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    // An optional tells a variable that was unset from one that was set but empty. The value is
    // copied because a later setenv may invalidate the pointer from getenv.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;

    for (const Case& c : cases) {
        const char* values[] = {c.data, c.xdg, c.home};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        EXPECT_EQ(SettingsStore::DefaultDirectory(), c.expected)
            << (c.data ? c.data : "-") << " " << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
    // The environment is shared by the whole process, so later tests must find it as it was, with
    // variables that were unset removed again.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

} // namespace
