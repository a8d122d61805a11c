/*
 * Exercises the desktop host inside the test process, together with the atomic file writer, the
 * session recorder and the choice of the data directory. The host tests install a DesktopHost with
 * Host::setInstance(), then act through GameSave and JniUtils and compare the results with the
 * collected log messages. Whoever installs a host must call initSave() before reading progress,
 * and must not leave a destroyed host in use. The file tests put different kinds of entry at one
 * path and check both the outcome and that a link's target stays untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "app/top/jni/JniUtils.h"
#include "common/AtomicFile.h"
#include "data/GameSave.h"
#include "desktop/DataDirectory.h"
#include "desktop/DesktopHost.h"
#include "desktop/SessionRecorder.h"
#include "support/TemporaryDirectory.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, not as an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DesktopHostTest : public ::testing::Test {
  protected:
    // The hosts are locals of the test bodies and already destroyed here, so this only clears the
    // pointer before the next test can meet it.
    void TearDown() override { Host::setInstance(nullptr); }

    // The callback holds a pointer to the fixture, so it must not outlive the test. Hosts given
    // separate recorders still share one message list, in the order of their calls.
    DesktopHost::Log recorder() {
        return [this](const std::string& message) { messages.push_back(message); };
    }

    TemporaryDirectory directory;
    std::vector<std::string> messages;
};

TEST_F(DesktopHostTest, SavedProgressLastsFromOneStartToTheNext) {
    {
        // The block ends this host before the next one opens the same directory; two living hosts
        // would compete for it.
        DesktopHost host(directory.path(), recorder());
        Host::setInstance(&host);
        GameSave::getInstance()->initSave();
        GameSave::getInstance()->increaseCoin(3000);
        GameSave::getInstance()->enableAdStatus(false);
        // Uninstalled while the host still exists, because its destructor runs at the closing
        // brace.
        Host::setInstance(nullptr);
    }
    DesktopHost host(directory.path(), recorder());
    Host::setInstance(&host);
    GameSave::getInstance()->initSave();
    EXPECT_EQ(GameSave::getInstance()->getCoin(), 3000);
    EXPECT_FALSE(GameSave::getInstance()->isAdStatusEnabled());
    EXPECT_TRUE(messages.empty());
}

// The saved values show in memory for the run; the running game's file gets nothing of them.
TEST_F(DesktopHostTest, ASecondGameOnTheSameDirectoryShowsTheSavedProgressAndWritesNothing) {
    DesktopHost runningGame(directory.path(), recorder());
    Host::setInstance(&runningGame);
    GameSave::getInstance()->initSave();
    GameSave::getInstance()->increaseCoin(518);
    GameSave::getInstance()->increaseCrystal(6);
    // Taken while the first game is still open, as the byte-for-byte reference for the comparison
    // after the second game's changes.
    const std::string saved = readFile(directory.path() / SqlitePreferenceStore::FILE_NAME);

    DesktopHost second(directory.path(), DirectoryLock::take(directory.path(), {1, [] {}}), recorder());
    Host::setInstance(&second);
    GameSave::getInstance()->initSave();
    EXPECT_EQ(GameSave::getInstance()->getCoin(), 518);
    EXPECT_EQ(GameSave::getInstance()->getCrystal(), 6);
    GameSave::getInstance()->increaseCoin(1000);
    // The 518 loaded plus 1000 added: the second game's progress counts in memory even though it
    // is not saved.
    EXPECT_EQ(GameSave::getInstance()->getCoin(), 1518);
    // Both hosts log to this list, so one message also means that the running game reported
    // nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("in use by another running game"), std::string::npos) << messages[0];
    // Comparing inside EXPECT_TRUE keeps the database's raw bytes out of a failure message.
    EXPECT_TRUE(readFile(directory.path() / SqlitePreferenceStore::FILE_NAME) == saved);
    // Asked of the first host directly, since the installed instance is now the second one.
    EXPECT_EQ(runningGame.getIntForKey("Coins", 0), 518);
}

TEST_F(DesktopHostTest, PagesAndAdvertisingAreLoggedAndPurchasesGoToTheHandler) {
    DesktopHost host(directory.path(), recorder());
    Host::setInstance(&host);
    JniUtils::RateGame();
    JniUtils::MoreGame();
    JniUtils::ShowAd();
    JniUtils::AdMobSetAdViewVisibility(true, JniUtils::AD_POSITION_RESULT);
    // With no handler set yet, the purchase becomes the fifth message. The one for "crystal2"
    // below goes to the handler and adds no sixth.
    host.purchaseItem("coin1");
    std::vector<std::string> bought;
    host.setPurchaseHandler([&bought](const std::string& id) { bought.push_back(id); });
    host.purchaseItem("crystal2");

    ASSERT_EQ(messages.size(), 5u);
    EXPECT_NE(messages[0].find("rate the game"), std::string::npos);
    EXPECT_NE(messages[1].find("more games"), std::string::npos);
    EXPECT_NE(messages[2].find("advertisement"), std::string::npos);
    EXPECT_NE(messages[3].find("banner shown at position 3"), std::string::npos);
    EXPECT_NE(messages[4].find("\"coin1\""), std::string::npos);
    EXPECT_EQ(bought, std::vector<std::string>{"crystal2"});
}

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedEnvironment {
  public:
    // The name is kept as a pointer and must outlive the object, as a string literal does. The old
    // value is copied, because changing the environment may invalidate what getenv() returned.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        // No value removes the variable, while an empty string sets it to empty; the data
        // directory test needs both.
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // A variable that was absent before is removed again, not left empty.
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

struct DirectoryCase {
    std::optional<std::string> dataHome;
    std::string expected;
};

// The report's file is replaced only while it is a regular file: what came to stand at its path
// during the run is left as it is.
TEST(AtomicFileTest, OnlyARegularFileOrNothingIsReplaced) {
    namespace fs = std::filesystem;
    TemporaryDirectory dir;
    const fs::path target = dir.path() / "target";
    std::ofstream(target) << "the link's file";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool replaced;
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}, true},
        {"a regular file", [](const fs::path& p) { std::ofstream(p) << "the last report"; }, true},
        {"a symbolic link", [&](const fs::path& p) { fs::create_symlink(target, p); }, false},
        {"a FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, false},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir.path() / "report.json";
        // Removes a directory left by a case as well, and takes away a link without touching its
        // target.
        fs::remove_all(path);
        c.make(path);
        // Looks at the entry itself; status() would follow the link and report the target's type.
        const fs::file_type type = fs::symlink_status(path).type();
        std::string error;
        EXPECT_EQ(writeFileAtomically(path, "{}\n", error), c.replaced) << error;
        if (c.replaced) {
            EXPECT_EQ(readFile(path), "{}\n");
        } else {
            // The case's name is also the ending of the expected message, so the two must change
            // together.
            EXPECT_EQ(error, "cannot write " + path.string() + ": it is " + c.name);
            EXPECT_EQ(fs::symlink_status(path).type(), type);
        }
        EXPECT_EQ(readFile(target), "the link's file");
        // The two entries are the target and report.json, which exists after every case, even the
        // one that starts with nothing.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2) << "no temporary left";
    }
}

// What stands at the path when the recording opens, whatever was there when the game started: the
// open never waits for a FIFO's reader, nor follows a link.
TEST(SessionRecorderTest, ARecordingOpensOnlyARegularFileAndNeverWaits) {
    namespace fs = std::filesystem;
    TemporaryDirectory dir;
    const fs::path target = dir.path() / "target";
    std::ofstream(target) << "the link's file";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // An empty name marks the one case that must open; the other names complete the expected
    // error.
    const Case cases[] = {
        {"", [](const fs::path& p) { std::ofstream(p) << "the last recording"; }},
        {"a FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }},
        {"a symbolic link", [&](const fs::path& p) { fs::create_symlink(target, p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir.path() / "session.rec";
        fs::remove(path);
        c.make(path);
        std::string error;
        const std::unique_ptr<SessionRecorder> recorder = SessionRecorder::open(path.string(), error);
        EXPECT_EQ(recorder == nullptr, *c.name != '\0');
        if (recorder) {
            EXPECT_TRUE(recorder->end(3, error)) << error;
            // Nothing of the earlier recording remains, and opening alone adds no text of its own.
            EXPECT_EQ(readFile(path), "3 end\n");
        } else {
            EXPECT_EQ(error, "cannot write the recording " + path.string() + ": it is " + c.name);
        }
        EXPECT_EQ(readFile(target), "the link's file");
    }
}

TEST(DataDirectoryTest, FollowsTheXdgDataHomeOrFallsBackToTheHome) {
    // Pinned so that the expected fallback paths do not depend on who runs the test.
    ScopedEnvironment home("HOME", "/home/player");
    // Only an absolute XDG_DATA_HOME counts: unset, empty and relative values all lead to the path
    // below HOME.
    const DirectoryCase cases[] = {{"/data/xdg", "/data/xdg/korvalo"},
                                   {std::nullopt, "/home/player/.local/share/korvalo"},
                                   {"", "/home/player/.local/share/korvalo"},
                                   {"relative/dir", "/home/player/.local/share/korvalo"}};
    for (const auto& c : cases) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(defaultDataDirectory(), c.expected) << c.dataHome.value_or("(unset)");
    }
}

}  // namespace
