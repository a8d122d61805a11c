/*
 * Puts the SQLite preference store through restarts, a killed process, broken files, blocked paths
 * and full disks, and the directory lock through rival holders. Two outcomes are kept apart: a
 * broken database is moved aside under a ".damaged-" name and a fresh one takes over, while
 * trouble that is not damage leaves the file untouched and holds values in memory for the run.
 * Most tests prepare a data directory, open a store whose reports go to a shared list, then check
 * values, messages and the files left behind. A store holds its directory until it is destroyed,
 * so the inner braces matter: they end one store before the next one opens.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/DirectoryLock.h"
#include "desktop/SqlitePreferenceStore.h"
#include "host/desktop/FullDiskVfs.h"
#include "host/desktop/SmallDisk.h"
#include "support/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for the comparisons below. A file that cannot be opened gives
// an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are in place before a store opens the path.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one or more statements on a connection of its own. A failed ASSERT leaves only this helper,
// not the calling test. Closing the last connection to a database with a write-ahead log also
// folds the log into the main file.
void runSql(const fs::path& database, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Matches the mark anywhere in the name, so the "-wal" and "-shm" companions of a moved database
// are found too. The order is whatever the directory gives, so callers must not rely on it.
std::vector<fs::path> movedAside(const fs::path& directory) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    // The callback holds a pointer to the fixture, which is fine for stores local to a test body:
    // they are destroyed before it. Stores of one test share the list, so a count of 1 after a
    // reopening means the second start reported nothing.
    SqlitePreferenceStore::Reporter recorder() {
        return [this](const std::string& message) { messages.push_back(message); };
    }
    fs::path databasePath() const { return directory.path() / SqlitePreferenceStore::FILE_NAME; }

    TemporaryDirectory directory;
    std::vector<std::string> messages;
};

TEST_F(SqlitePreferenceStoreTest, ValuesOfEveryTypeLastAcrossReopening) {
    // The explicit length keeps the bytes after the embedded zero, which a plain C string would
    // lose. With the 0xFF byte, which is never valid in UTF-8, it shows that strings are stored as
    // raw bytes.
    const std::string bytes("a\0b\xFF 수정", 10);
    {
        SqlitePreferenceStore store(directory.path(), recorder());
        ASSERT_TRUE(store.isPersistent());
        store.setBool("Sound", false);
        store.setInt("Coins", INT_MAX);
        store.setInt("Crystal", INT_MIN);
        store.setFloat("Volume", 0.8f);
        store.setString("Name", bytes);
        // Written a second time under the same key: 1234 must replace INT_MAX, not stand beside
        // it.
        store.setInt("Coins", 1234);
    }
    SqlitePreferenceStore store(directory.path(), recorder());
    EXPECT_FALSE(store.getBool("Sound", true));
    EXPECT_EQ(store.getInt("Coins", 0), 1234);
    EXPECT_EQ(store.getInt("Crystal", 0), INT_MIN);
    // Compared exactly on purpose: a float must come back with the same bits, not merely close.
    EXPECT_EQ(store.getFloat("Volume", 0.f), 0.8f);
    EXPECT_EQ(store.getString("Name", ""), bytes);
    EXPECT_EQ(store.getInt("Missing", 77), 77);
    // A value read as another type counts as missing. "Sound" holds a bool, so getInt gives the
    // default 5 and not 0; "Coins" holds an int, so getBool and getString give their defaults as
    // well.
    EXPECT_EQ(store.getInt("Sound", 5), 5);
    EXPECT_TRUE(store.getBool("Coins", true));
    EXPECT_EQ(store.getString("Coins", "none"), "none");
    EXPECT_TRUE(messages.empty());
}

TEST_F(SqlitePreferenceStoreTest, KeysAreDataNotSql) {
    SqlitePreferenceStore store(directory.path(), recorder());
    // Pasted into the SQL text, this key would close the string literal and drop the table. Bound
    // as a value it is an ordinary key, and "Coins" can still be stored after it.
    const std::string hostile = "x'); DROP TABLE preferences; --";
    store.setInt(hostile, 5);
    store.setInt("Coins", 9);
    EXPECT_EQ(store.getInt(hostile, 0), 5);
    EXPECT_EQ(store.getInt("Coins", 0), 9);
}

// The journal mode is recorded in the database file, so a plain connection that asks for no mode
// of its own sees what the store has set.
TEST_F(SqlitePreferenceStoreTest, TheDatabaseUsesAWriteAheadLog) {
    { SqlitePreferenceStore store(directory.path(), recorder()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement, so it has to be compared before sqlite3_finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The child writes, then sends one byte through a pipe; the parent kills it only after that byte,
// when every write has returned. SIGKILL runs no destructor, so the next store finds a database
// that was never closed. This covers the death of a process, not a power cut: what the system
// already holds in its cache outlives the process.
TEST_F(SqlitePreferenceStoreTest, AValueWrittenSurvivesTheProcessBeingKilledRightAfter) {
    int written[2];
    ASSERT_EQ(pipe(written), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(written[0]);
        SqlitePreferenceStore store(directory.path(), [](const std::string&) {});
        for (int coins = 1; coins <= 100; ++coins) store.setInt("Coins", coins);
        store.setBool("Tutorial", true);
        store.setString("Last", "killed");
        const char done = 1;
        if (write(written[1], &done, 1) != 1) _exit(1);
        // Keeps the child here until it is killed. Going on would destroy the store, and would run
        // the parent's checks in the child.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking forever.
    close(written[1]);
    char done = 0;
    ASSERT_EQ(read(written[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child to be gone matters for the store below: a dying process may still have
    // the directory locked.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    close(written[0]);

    SqlitePreferenceStore store(directory.path(), recorder());
    EXPECT_EQ(store.getInt("Coins", 0), 100);
    EXPECT_TRUE(store.getBool("Tutorial", false));
    EXPECT_EQ(store.getString("Last", ""), "killed");
    EXPECT_TRUE(messages.empty());
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Has no SQLite header, so SQLite does not take it for a database at all.
void writeGarbage(const fs::path& database) {
    writeFile(database, std::string(4096, '\x5A') + "these are not the preferences");
}

// The 3000 rows carry 200 random bytes each, at least 600,000 bytes in all, so the cut takes away
// many pages while the header at the front stays whole. The DELETE journal mode keeps everything
// in the one file that is cut.
void truncateHalfway(const fs::path& database) {
    runSql(database,
           "PRAGMA journal_mode = DELETE; CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT "
           "NOT NULL,"
           " value) WITHOUT ROWID; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
           "3000) "
           "INSERT INTO preferences SELECT 'key' || i, 'string', randomblob(200) FROM n;");
    fs::resize_file(database, fs::file_size(database) / 2);
}

// A sound database whose table has the right name but the wrong columns: only a look at the schema
// can tell it from the game's own.
void writeForeignTable(const fs::path& database) { runSql(database, "CREATE TABLE preferences (a, b)"); }

// The game's own table, with something beside it that would run or change on the game's writes.
void addTrigger(const fs::path& database) {
    { SqlitePreferenceStore store(database.parent_path(), nullptr); }
    // The store above is already closed, so this is the only connection, and its closing leaves
    // the trigger in the main file. Any update of a row would then empty the whole table.
    runSql(database, "CREATE TRIGGER wipe AFTER UPDATE ON preferences BEGIN DELETE FROM preferences; END");
}

// Unlike the file made by emptyTheIndex, this index agrees with its table; its mere presence is
// what the store must refuse.
void addIndex(const fs::path& database) {
    { SqlitePreferenceStore store(database.parent_path(), nullptr); }
    runSql(database, "CREATE INDEX by_type ON preferences (type)");
}

// Gives the first column of the last row as a number, or -1 when there is no row. sqlite3_exec
// takes a plain C callback, so the lambda captures nothing and gets the result's address through
// the void pointer.
int queryInt(const fs::path& database, const char* sql) {
    sqlite3* db = nullptr;
    int value = -1;
    sqlite3_open(database.c_str(), &db);
    sqlite3_exec(
        db, sql,
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::atoi(values[0]);
            // Anything but 0 would make sqlite3_exec stop with an error.
            return 0;
        },
        &value, nullptr);
    sqlite3_close(db);
    return value;
}

// A file whose pages are all well formed but whose index has lost its rows: a quick look finds
// nothing wrong, and every later write of an indexed row fails as malformed.
void emptyTheIndex(const fs::path& database) {
    runSql(database,
           "PRAGMA journal_mode = DELETE; CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT "
           "NOT NULL, value) WITHOUT ROWID; CREATE INDEX by_type ON preferences (type); "
           "INSERT INTO preferences VALUES ('Coins', 'int', 99), ('Sound', 'bool', 1);");
    const int pageSize = queryInt(database, "PRAGMA page_size");
    const int indexRoot = queryInt(database, "SELECT rootpage FROM sqlite_master WHERE name = 'by_type'");
    // Page 1 holds the file header and the schema, so an index root lies beyond it. The -1 of a
    // query without rows is stopped here too, before it becomes a file offset.
    ASSERT_GT(indexRoot, 1);
    // An empty leaf page of an index: no cells, no free blocks, the cell area starting at the page end.
    const char emptyLeaf[8] = {
        0x0A, 0, 0, 0, 0, static_cast<char>(pageSize >> 8), static_cast<char>(pageSize & 0xFF), 0};
    // Opened for reading and writing, because output alone would empty the file.
    std::fstream file(database, std::ios::binary | std::ios::in | std::ios::out);
    // Pages count from 1: with pages of 4096 bytes, root page 3 would start at byte 8192. Only the
    // 8-byte page header is replaced, which is enough to make the page count as empty.
    file.seekp(static_cast<std::streamoff>(indexRoot - 1) * pageSize);
    file.write(emptyLeaf, sizeof emptyLeaf);
}

TEST_F(SqlitePreferenceStoreTest, ADamagedDatabaseIsKeptAsideAndTheGameStartsWithDefaults) {
    const Damage cases[] = {{"garbage", writeGarbage},
                            {"truncated", truncateHalfway},
                            {"foreign table", writeForeignTable},
                            {"a trigger beside the table", addTrigger},
                            {"an index beside the table", addIndex},
                            {"index out of step with its table", emptyTheIndex}};
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        // The cases share one directory, so the database and the kept files of the case before
        // must go, or the search below could find the wrong file.
        fs::remove_all(databasePath());
        for (const auto& old : movedAside(directory.path())) fs::remove_all(old);
        messages.clear();
        damage.make(databasePath());
        const bool isFile = fs::is_regular_file(databasePath());
        // Taken before the store opens, since opening moves the file away.
        const std::string original = isFile ? readFile(databasePath()) : "";
        {
            SqlitePreferenceStore store(directory.path(), recorder());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find("kept as"), std::string::npos) << messages[0];
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(store.getInt("key1", -1), -1);
            store.setInt("Coins", 5);
        }
        const auto aside = movedAside(directory.path());
        // A log or its index may have been moved along with the database; only the name without
        // either suffix is the database itself.
        const auto mainFile = std::find_if(aside.begin(), aside.end(), [](const fs::path& p) {
            const std::string name = p.filename().string();
            return name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos;
        });
        ASSERT_NE(mainFile, aside.end());
        if (isFile) {
            EXPECT_TRUE(readFile(*mainFile) == original) << "the kept file differs from the player's";
        }
        SqlitePreferenceStore reopened(directory.path(), recorder());
        EXPECT_EQ(reopened.getInt("Coins", 0), 5);
        // Still the one message from the first start: the replacement database is accepted without
        // complaint.
        EXPECT_EQ(messages.size(), 1u);
    }
}

TEST_F(SqlitePreferenceStoreTest, DamageTwiceInOneSecondKeepsBothFiles) {
    writeFile(databasePath(), std::string(1000, 'a'));
    { SqlitePreferenceStore store(directory.path(), recorder()); }
    // The first store left a fresh database under this name; it is spoilt again, with other bytes,
    // to tell the two kept files apart.
    writeFile(databasePath(), std::string(1000, 'b'));
    { SqlitePreferenceStore store(directory.path(), recorder()); }
    std::vector<std::string> contents;
    for (const auto& path : movedAside(directory.path())) contents.push_back(readFile(path));
    // Sorted because a directory lists its files in no set order. A second file moved over the
    // first would leave one entry here instead of two.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(1000, 'a'), std::string(1000, 'b')}));
}

TEST_F(SqlitePreferenceStoreTest, WithoutAUsableDirectoryValuesLastForTheRunOnly) {
    // A regular file where a parent directory is needed: no data directory can be made below it,
    // not even by root.
    const fs::path blocker = directory.path() / "not-a-directory";
    writeFile(blocker, "player's file");
    SqlitePreferenceStore store(blocker / "korvalo", recorder());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("will not be saved"), std::string::npos) << messages[0];
    EXPECT_FALSE(store.isPersistent());
    store.setInt("Coins", 3);
    EXPECT_EQ(store.getInt("Coins", 0), 3);
    EXPECT_EQ(readFile(blocker), "player's file");
}

TEST_F(SqlitePreferenceStoreTest, TheDataDirectoryIsCreated) {
    SqlitePreferenceStore store(directory.path() / "share" / "korvalo", recorder());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(
        fs::is_regular_file(directory.path() / "share" / "korvalo" / SqlitePreferenceStore::FILE_NAME));
    EXPECT_TRUE(messages.empty());
}

// Differs from the default 0 and from the 7 written during the trouble, so reading it back proves
// it came from the saved file.
constexpr int SAVED_COINS = 50000;

// The store is destroyed on return, which frees the directory for the store the test opens next.
void saveCoins(const fs::path& directory) {
    SqlitePreferenceStore store(directory, nullptr);
    ASSERT_TRUE(store.isPersistent());
    ASSERT_TRUE(store.setInt("Coins", SAVED_COINS));
}

// Overwrites a single byte in place; the rest of the file and its length stay as they were.
void setHeaderByte(const fs::path& database, int offset, char value) {
    std::fstream file(database, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    file.put(value);
}

// Header byte 18: the version a writer must understand; above 2, SQLite only reads the file.
constexpr int WRITE_VERSION_OFFSET = 18;

// One obstacle around a good save: make puts it there, and clear must undo it fully, since the
// same save serves the next case.
struct Trouble {
    const char* name;
    std::function<void(const fs::path& database)> make;
    std::function<void(const fs::path& database)> clear;
    // Whether the saved values can still be read for this run.
    bool readable;
};

TEST_F(SqlitePreferenceStoreTest, TroubleThatIsNotDamageLeavesTheSaveAloneForTheNextStart) {
    std::unique_ptr<SqlitePreferenceStore> otherGame;
    const fs::path away = databasePath().string() + ".away";
    const Trouble cases[] = {
        {"the log is a directory", [](const fs::path& db) { fs::create_directory(db.string() + "-wal"); },
         [](const fs::path& db) { fs::remove(db.string() + "-wal"); }, false},
        {"the log index is a directory",
         [](const fs::path& db) { fs::create_directory(db.string() + "-shm"); },
         [](const fs::path& db) { fs::remove(db.string() + "-shm"); }, true},
        {"the database is a directory",
         [&](const fs::path& db) {
             // The save is moved out of the way first, as the directory needs its name. The
             // ".away" name is not one that movedAside looks for.
             fs::rename(db, away);
             fs::create_directory(db);
         },
         [&](const fs::path& db) {
             // Removes only an empty directory and throws otherwise, so anything a store had left
             // inside would fail the test.
             fs::remove(db);
             fs::rename(away, db);
         },
         false},
        {"the header allows reading only",
         [](const fs::path& db) { setHeaderByte(db, WRITE_VERSION_OFFSET, 3); },
         [](const fs::path& db) { setHeaderByte(db, WRITE_VERSION_OFFSET, 2); }, true},
        {"another game holds the directory",
         [&](const fs::path& db) {
             // Both stores live in one process, so the lock has to work between two holders in the
             // same process too.
             otherGame = std::make_unique<SqlitePreferenceStore>(db.parent_path(), nullptr);
         },
         [&](const fs::path&) { otherGame.reset(); }, true},
    };
    saveCoins(directory.path());
    for (const auto& trouble : cases) {
        SCOPED_TRACE(trouble.name);
        messages.clear();
        trouble.make(databasePath());
        // Stays empty when a directory stands in place of the database; the comparison further
        // down is then skipped.
        const std::string original = fs::is_regular_file(databasePath()) ? readFile(databasePath()) : "";
        {
            SqlitePreferenceStore store(directory.path(), recorder());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find("will not be saved"), std::string::npos) << messages[0];
            EXPECT_FALSE(store.isPersistent());
            // otherGame is set only while the last case runs, so the first four must not be
            // reported as a directory in use.
            EXPECT_EQ(store.isInUseByAnotherGame(), otherGame != nullptr);
            EXPECT_EQ(store.getInt("Coins", 0), trouble.readable ? SAVED_COINS : 0);
            // Succeeds although nothing reaches the disk: the value counts for this run. The
            // reopened store below must see 50000 again, not 7.
            EXPECT_TRUE(store.setInt("Coins", 7));
            EXPECT_EQ(store.getInt("Coins", 0), 7);
        }
        EXPECT_TRUE(movedAside(directory.path()).empty());
        if (!original.empty())
            EXPECT_TRUE(readFile(databasePath()) == original) << "the player's file changed";
        trouble.clear(databasePath());
        SqlitePreferenceStore reopened(directory.path(), recorder());
        EXPECT_TRUE(reopened.isPersistent());
        EXPECT_EQ(reopened.getInt("Coins", 0), SAVED_COINS);
        EXPECT_EQ(messages.size(), 1u);
    }
}

// One try: a lock is held or not, with no wait for a holder to let go.
const DirectoryLock::Patience ONCE{1, [] {}};

// Tries to take the lock itself. If that works, the temporary lock is dropped at the end of the
// statement, so asking does not leave the directory locked.
bool isLocked(const fs::path& directory) { return DirectoryLock::take(directory, ONCE).isInUse(); }

TEST_F(SqlitePreferenceStoreTest, TheLockIsHeldForTheLifeOfTheStore) {
    {
        SqlitePreferenceStore store(directory.path(), recorder());
        EXPECT_TRUE(isLocked(directory.path()));
    }
    EXPECT_FALSE(isLocked(directory.path()));
    EXPECT_TRUE(messages.empty());
}

// The damaged file has to be moved aside before a fresh one can be tried. When that fails, it must
// return to its own name with the same bytes, and no ".damaged-" file may remain.
TEST_F(SqlitePreferenceStoreTest, ADamagedFileGoesBackInPlaceWhenNoFreshOneCanBeMade) {
    writeGarbage(databasePath());
    const std::string original = readFile(databasePath());
    // A fresh database needs a rollback journal to set itself up; a directory stands in its way.
    fs::create_directory(databasePath().string() + "-journal");
    {
        SqlitePreferenceStore store(directory.path(), recorder());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("will not be saved"), std::string::npos) << messages[0];
        EXPECT_FALSE(store.isPersistent());
    }
    EXPECT_TRUE(movedAside(directory.path()).empty());
    EXPECT_TRUE(readFile(databasePath()) == original);
}

// A real full disk (a small tmpfs, when the test may mount one) and SQLite's own view of one.
enum class FullDisk { TMPFS, VFS };

// Runs each test below on both kinds of full disk. Whether vfs holds a value is the switch: the
// helpers use it when set, and the tmpfs otherwise. The SmallDisk member is built in both cases,
// but its being unavailable skips only the tmpfs one.
class SqlitePreferenceStoreOnAFullDiskTest : public SqlitePreferenceStoreTest,
                                             public ::testing::WithParamInterface<FullDisk> {
  protected:
    void SetUp() override {
        if (GetParam() == FullDisk::VFS) {
            vfs.emplace();
        } else if (!disk.available()) {
            GTEST_SKIP() << "no tmpfs to fill (the file-system case runs instead): "
                         << disk.unavailableBecause();
        }
    }
    // A subdirectory that the first store creates. The tmpfs filler lies beside it, not in it, and
    // so never shows among the store's files.
    fs::path dataDirectory() const { return (vfs ? directory.path() : disk.path()) / "korvalo"; }
    void fill() { vfs ? vfs->fill() : disk.fill(); }
    void makeRoom() { vfs ? vfs->makeRoom() : disk.makeRoom(); }

    SmallDisk disk;
    std::optional<FullDiskVfs> vfs;
};

// The names must be unique and made of letters, digits or underscores, as GoogleTest builds the
// test names from them.
INSTANTIATE_TEST_SUITE_P(Disks, SqlitePreferenceStoreOnAFullDiskTest,
                         ::testing::Values(FullDisk::TMPFS, FullDisk::VFS), [](const auto& info) {
                             return info.param == FullDisk::TMPFS ? "Tmpfs" : "SqliteVfs";
                         });

TEST_P(SqlitePreferenceStoreOnAFullDiskTest, AFullDiskAtStartLeavesTheSaveForTheNextStart) {
    // Saved and closed while there is still room, so that only the next start meets the full disk.
    // That start must not take the failure for damage.
    saveCoins(dataDirectory());
    const fs::path database = dataDirectory() / SqlitePreferenceStore::FILE_NAME;
    const std::string original = readFile(database);
    fill();
    {
        SqlitePreferenceStore store(dataDirectory(), recorder());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("will not be saved"), std::string::npos) << messages[0];
        EXPECT_FALSE(store.isPersistent());
    }
    EXPECT_TRUE(movedAside(dataDirectory()).empty());
    EXPECT_TRUE(readFile(database) == original);
    makeRoom();
    SqlitePreferenceStore store(dataDirectory(), recorder());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("Coins", 0), SAVED_COINS);
}

TEST_P(SqlitePreferenceStoreOnAFullDiskTest, WritesOnAFullDiskFailOutLoudOnce) {
    SqlitePreferenceStore store(dataDirectory(), recorder());
    ASSERT_TRUE(store.setInt("Coins", 1));
    fill();
    // Each write carries enough to need fresh pages of the log.
    const std::string large(64 * 1024, 'x');
    EXPECT_FALSE(store.setString("Large", large));
    // The extra letter makes the value new, so even a store that skipped unchanged values would
    // have to write. It fails as well, yet the count below stays at one message.
    EXPECT_FALSE(store.setString("Large", large + "y"));
    EXPECT_EQ(messages.size(), 1u);
    // Coins alone is tiny, but it shares a transaction with a value that does not fit, so it must
    // keep its old 1.
    EXPECT_FALSE(store.setValues({{"Coins", 9}, {"Large", large + "z"}}));
    EXPECT_EQ(store.getInt("Coins", 0), 1) << "a batch is stored whole or not at all";
    makeRoom();
    // The same batch goes through once there is room: an earlier failure must not turn the store
    // away from the disk for good.
    EXPECT_TRUE(store.setValues({{"Coins", 9}, {"Large", large + "z"}}));
    EXPECT_EQ(store.getString("Large", ""), large + "z");
    EXPECT_TRUE(store.setInt("Coins", 2));
    EXPECT_EQ(store.getInt("Coins", 0), 2);
}

TEST(DirectoryLockTest, AHolderThatLetsGoWhileTheNextGameWaitsHandsTheDirectoryOver) {
    TemporaryDirectory dir;
    DirectoryLock killedGame = DirectoryLock::take(dir.path(), ONCE);
    ASSERT_TRUE(killedGame.isHeld());
    int pauses = 0;
    // The system closes a killed game's files a moment after it was killed.
    const DirectoryLock restarted = DirectoryLock::take(dir.path(), {3, [&] {
                                                                         ++pauses;
                                                                         // Assigning an empty lock gives up the one held
                                                                         // until now.
                                                                         killedGame = DirectoryLock();
                                                                     }});
    EXPECT_TRUE(restarted.isHeld());
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(restarted.problem().empty()) << restarted.problem();
}

TEST(DirectoryLockTest, AHolderThatKeepsItThroughTheWaitLeavesTheDirectoryInUse) {
    TemporaryDirectory dir;
    const DirectoryLock runningGame = DirectoryLock::take(dir.path(), ONCE);
    int pauses = 0;
    const DirectoryLock second = DirectoryLock::take(dir.path(), {3, [&] { ++pauses; }});
    EXPECT_FALSE(second.isHeld());
    EXPECT_TRUE(second.isInUse());
    // Three tries have two gaps: there is no pause after the last, as nothing would follow it.
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(second.problem(),
              "the data directory " + dir.path().string() + " is in use by another running game");
}

TEST(DirectoryLockTest, NothingDeletedInsideARunningGamesDirectoryLetsASecondGameIn) {
    TemporaryDirectory dir;
    SqlitePreferenceStore runningGame(dir.path(), nullptr);
    // A write first, so that the running game has its files in place before they are deleted.
    ASSERT_TRUE(runningGame.setInt("Coins", 518));
    // Every file the game made, and the file games of an older build locked.
    std::ofstream(dir.path() / "preferences.lock");
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());

    std::vector<std::string> messages;
    // Hands the store a lock attempt made with a single try, so the refusal comes without a wait.
    SqlitePreferenceStore second(dir.path(), DirectoryLock::take(dir.path(), ONCE),
                                 [&](const std::string& message) { messages.push_back(message); });
    EXPECT_TRUE(second.isInUseByAnotherGame());
    EXPECT_FALSE(second.isPersistent());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("in use by another running game"), std::string::npos) << messages[0];
}

TEST(DirectoryLockTest, NoSymbolicLinkIsFollowedToMakeAFile) {
    TemporaryDirectory dir;
    const fs::path data = dir.path() / "data";
    const fs::path target = dir.path() / "elsewhere" / "made-by-the-game";
    fs::create_directories(data);
    // The parent must exist: a file opened for creation through the link could then really appear
    // there. Without it the creation would fail anyway, and the test would prove nothing.
    fs::create_directories(target.parent_path());
    fs::create_symlink(target, data / "preferences.lock");
    {
        SqlitePreferenceStore store(data, nullptr);
        EXPECT_TRUE(store.isPersistent());
    }
    // Looks at the name itself without following links, so whatever had been made there would
    // count.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
}

TEST(DirectoryLockTest, EveryPathToADirectoryMeetsTheSameLock) {
    TemporaryDirectory dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    fs::create_directory_symlink(data, dir.path() / "link");
    // Locked through the link and then tried by the real path: the lock must belong to the
    // directory, not to the spelling of its path.
    const DirectoryLock throughTheLink = DirectoryLock::take(dir.path() / "link", ONCE);
    ASSERT_TRUE(throughTheLink.isHeld()) << throughTheLink.problem();
    EXPECT_TRUE(DirectoryLock::take(data, ONCE).isInUse());
}

}  // namespace
