#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "desktop/SqlitePreferenceStore.h"
#include "support/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void runSql(const fs::path& database, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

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
    SqlitePreferenceStore::Reporter recorder() {
        return [this](const std::string& message) { messages.push_back(message); };
    }
    fs::path databasePath() const { return directory.path() / SqlitePreferenceStore::FILE_NAME; }

    TemporaryDirectory directory;
    std::vector<std::string> messages;
};

TEST_F(SqlitePreferenceStoreTest, ValuesOfEveryTypeLastAcrossReopening) {
    const std::string bytes("a\0b\xFF 수정", 10);
    {
        SqlitePreferenceStore store(directory.path(), recorder());
        ASSERT_TRUE(store.isPersistent());
        store.setBool("Sound", false);
        store.setInt("Coins", INT_MAX);
        store.setInt("Crystal", INT_MIN);
        store.setFloat("Volume", 0.8f);
        store.setString("Name", bytes);
        store.setInt("Coins", 1234);
    }
    SqlitePreferenceStore store(directory.path(), recorder());
    EXPECT_FALSE(store.getBool("Sound", true));
    EXPECT_EQ(store.getInt("Coins", 0), 1234);
    EXPECT_EQ(store.getInt("Crystal", 0), INT_MIN);
    EXPECT_EQ(store.getFloat("Volume", 0.f), 0.8f);
    EXPECT_EQ(store.getString("Name", ""), bytes);
    EXPECT_EQ(store.getInt("Missing", 77), 77);
    EXPECT_EQ(store.getInt("Sound", 5), 5);
    EXPECT_TRUE(store.getBool("Coins", true));
    EXPECT_EQ(store.getString("Coins", "none"), "none");
    EXPECT_TRUE(messages.empty());
}

TEST_F(SqlitePreferenceStoreTest, KeysAreDataNotSql) {
    SqlitePreferenceStore store(directory.path(), recorder());
    const std::string hostile = "x'); DROP TABLE preferences; --";
    store.setInt(hostile, 5);
    store.setInt("Coins", 9);
    EXPECT_EQ(store.getInt(hostile, 0), 5);
    EXPECT_EQ(store.getInt("Coins", 0), 9);
}

TEST_F(SqlitePreferenceStoreTest, TheDatabaseUsesAWriteAheadLog) {
    { SqlitePreferenceStore store(directory.path(), recorder()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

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
        for (;;) pause();
    }
    close(written[1]);
    char done = 0;
    ASSERT_EQ(read(written[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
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

void writeGarbage(const fs::path& database) {
    writeFile(database, std::string(4096, '\x5A') + "these are not the preferences");
}

void truncateHalfway(const fs::path& database) {
    runSql(database,
           "PRAGMA journal_mode = DELETE; CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT "
           "NOT NULL,"
           " value) WITHOUT ROWID; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
           "3000) "
           "INSERT INTO preferences SELECT 'key' || i, 'string', randomblob(200) FROM n;");
    fs::resize_file(database, fs::file_size(database) / 2);
}

void writeForeignTable(const fs::path& database) { runSql(database, "CREATE TABLE preferences (a, b)"); }

void makeDirectory(const fs::path& database) { fs::create_directory(database); }

TEST_F(SqlitePreferenceStoreTest, ADamagedDatabaseIsKeptAsideAndTheGameStartsWithDefaults) {
    const Damage cases[] = {{"garbage", writeGarbage},
                            {"truncated", truncateHalfway},
                            {"foreign table", writeForeignTable},
                            {"directory", makeDirectory}};
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(databasePath());
        for (const auto& old : movedAside(directory.path())) fs::remove_all(old);
        messages.clear();
        damage.make(databasePath());
        const bool isFile = fs::is_regular_file(databasePath());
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
        EXPECT_EQ(messages.size(), 1u);
    }
}

TEST_F(SqlitePreferenceStoreTest, DamageTwiceInOneSecondKeepsBothFiles) {
    writeFile(databasePath(), std::string(1000, 'a'));
    { SqlitePreferenceStore store(directory.path(), recorder()); }
    writeFile(databasePath(), std::string(1000, 'b'));
    { SqlitePreferenceStore store(directory.path(), recorder()); }
    std::vector<std::string> contents;
    for (const auto& path : movedAside(directory.path())) contents.push_back(readFile(path));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(1000, 'a'), std::string(1000, 'b')}));
}

TEST_F(SqlitePreferenceStoreTest, WithoutAUsableDirectoryValuesLastForTheRunOnly) {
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

}  // namespace
