// The desktop game stopped at the writes of a run's end, where the result panel banks the run's
// coins and the quests are settled: every write to the database's log is a point where a kill may
// land. One run copies what a kill would leave before each of its log writes; the game is then
// killed for real at seeded points among them. Whatever the point, the next start finds either none
// or all of a settlement: no quest flagged without its reward, no group advanced with its flags set.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/GameSave.h"
#include "desktop/SqlitePreferenceStore.h"
#include "support/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

using Saved = std::map<std::string, std::string>;

constexpr unsigned SEED = 20261225;
constexpr int REAL_KILLS = 2;
constexpr int START_COINS = 1000;
// Past the result panel of the one run the script plays.
constexpr int FRAMES = 3000;
// Title, equipment screen's GO, the start tap and the launch gauge's stop; then the hero, left alone,
// soon loses his lives and the result panel opens.
constexpr const char* SCRIPT = "10 tap 784 371\n45 tap 833 503\n100 tap 512 307\n130 tap 512 307\n";

const char* const QUEST_KEYS[] = {GameSave::QUEST_ONE, GameSave::QUEST_TWO, GameSave::QUEST_THREE,
                                  GameSave::QUEST_GROUP, GameSave::QUEST_LEVEL};

// Two quests of the first group done and the perfect launch of the third already counted: the run
// achieves the third at once, and its end pays it and advances the group.
void seed(const fs::path& directory) {
    SqlitePreferenceStore store(directory, nullptr);
    ASSERT_TRUE(store.isPersistent());
    store.setInt(GameSave::COINS_COUNT, START_COINS);
    store.setBool(GameSave::TUTORIAL, true);
    store.setBool(GameSave::QUEST_ONE, true);
    store.setBool(GameSave::QUEST_TWO, true);
    store.setInt(GameSave::PERFECT_LAUNCH, 1);
}

// Every key, its type and its value as text, as the next start of the game opens the files.
Saved readSaved(const fs::path& directory, std::string& problem) {
    std::vector<std::string> reports;
    {
        SqlitePreferenceStore store(directory, [&](const std::string& m) { reports.push_back(m); });
    }
    if (!reports.empty()) problem = reports.front();
    Saved saved;
    sqlite3* db = nullptr;
    sqlite3_open_v2((directory / SqlitePreferenceStore::FILE_NAME).c_str(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    sqlite3_exec(
        db, "SELECT key, type || ' ' || quote(value) FROM preferences",
        [](void* out, int, char** values, char**) {
            (*static_cast<Saved*>(out))[values[0]] = values[1];
            return 0;
        },
        &saved, nullptr);
    sqlite3_close(db);
    return saved;
}

std::string valueOf(const Saved& saved, const char* key) {
    const auto found = saved.find(key);
    return found == saved.end() ? "absent" : found->second;
}

std::string describe(const Saved& saved) {
    std::string text;
    for (const auto& [key, value] : saved) text += key + "=" + value + " ";
    return text;
}

// What a kill can never leave: all three quests flagged (the third flag and the group's advance
// are one write), or a quest's flag or group changed without the coins that pay for it.
std::string brokenRule(const Saved& before, const Saved& after) {
    if (valueOf(after, GameSave::QUEST_ONE) == "bool 1" && valueOf(after, GameSave::QUEST_TWO) == "bool 1" &&
        valueOf(after, GameSave::QUEST_THREE) == "bool 1")
        return "all three quests flagged and the group not advanced";
    bool questChanged = false;
    for (const char* key : QUEST_KEYS)
        questChanged = questChanged || valueOf(before, key) != valueOf(after, key);
    if (questChanged && valueOf(before, GameSave::COINS_COUNT) == valueOf(after, GameSave::COINS_COUNT))
        return "the quests changed without their reward";
    return {};
}

// The game on `data`, with the log-write shim and its settings; returns the wait status.
int play(const fs::path& data, const fs::path& script, const std::string& shimSetting) {
    const char* sanitizers = std::getenv("ASAN_OPTIONS");
    const std::string command =
        "exec env LD_PRELOAD=" + std::string(KORVALO_LOG_WRITE_SHIM) +
        " ASAN_OPTIONS=" + (sanitizers ? std::string(sanitizers) + ":" : std::string()) +
        "verify_asan_link_order=0 " + shimSetting + " " + KORVALO_EXECUTABLE +
        " --headless --seed 1 --frames " + std::to_string(FRAMES) + " --script " + script.string() +
        " --data-dir " + data.string() + " >/dev/null 2>" + (data.parent_path() / "errors").string();
    return std::system(command.c_str());
}

void copyDirectory(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to);
}

// The files a kill before log write `point` leaves, in a data directory of their own.
fs::path snapshotAt(const fs::path& snapshots, long point, const fs::path& directory) {
    fs::remove_all(directory);
    fs::create_directories(directory);
    const fs::path database = directory / SqlitePreferenceStore::FILE_NAME;
    fs::copy_file(snapshots / (std::to_string(point) + ".db"), database);
    fs::copy_file(snapshots / (std::to_string(point) + ".db-wal"), database.string() + "-wal");
    return directory;
}

TEST(SettlementDurabilityTest, AKillAtAnyWriteOfARunsEndLeavesAWholeSettlementOrNone) {
    TemporaryDirectory dir;
    const fs::path start = dir.path() / "start", data = dir.path() / "data",
                   snapshots = dir.path() / "snapshots";
    const fs::path script = dir.path() / "run.script";
    std::ofstream(script) << SCRIPT;
    seed(start);
    ASSERT_FALSE(HasFailure());
    fs::create_directories(snapshots);

    copyDirectory(start, data);
    const int status = play(data, script, "KORVALO_SNAPSHOT_DIR=" + snapshots.string());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << std::ifstream(dir.path() / "errors").rdbuf();
    std::string problem;
    const Saved end = readSaved(data, problem);
    ASSERT_EQ(valueOf(end, GameSave::QUEST_GROUP), "int 2") << "the run did not settle: " << describe(end);
    ASSERT_NE(valueOf(end, GameSave::COINS_COUNT), "int " + std::to_string(START_COINS));

    // Each point's state, checked against the one before it.
    std::vector<Saved> states;
    for (long point = 1; fs::exists(snapshots / (std::to_string(point) + ".db")); ++point) {
        SCOPED_TRACE("before log write " + std::to_string(point));
        problem.clear();
        const fs::path copy = snapshotAt(snapshots, point, dir.path() / "point");
        const Saved saved = readSaved(copy, problem);
        ASSERT_TRUE(problem.empty()) << problem;
        const std::string broken = brokenRule(states.empty() ? saved : states.back(), saved);
        ASSERT_TRUE(broken.empty()) << broken << ": " << describe(saved);
        states.push_back(saved);
    }
    ASSERT_FALSE(states.empty()) << "no write reached the log";
    EXPECT_TRUE(brokenRule(states.back(), end).empty()) << brokenRule(states.back(), end);

    // Real kills at seeded points leave exactly what the copies showed.
    std::mt19937 random(SEED);
    std::uniform_int_distribution<long> pick(1, static_cast<long>(states.size()));
    for (int kill = 0; kill < REAL_KILLS; ++kill) {
        const long point = pick(random);
        SCOPED_TRACE("killed before log write " + std::to_string(point));
        copyDirectory(start, data);
        const int killed = play(data, script, "KORVALO_KILL_AT_LOG_WRITE=" + std::to_string(point));
        ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL);
        problem.clear();
        const Saved saved = readSaved(data, problem);
        EXPECT_TRUE(problem.empty()) << problem;
        EXPECT_EQ(saved, states[point - 1]) << describe(saved);
        std::printf("killed before log write %ld of %zu: %s\n", point, states.size(),
                    describe(saved).c_str());
    }
}

}  // namespace
