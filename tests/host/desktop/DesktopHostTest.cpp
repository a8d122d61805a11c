/*
 * Exercises the desktop host through the game's own GameSave and JniUtils calls, and checks where
 * the data directory is placed. A test installs a host as the global instance, makes the calls and
 * then looks at the saved values or at the messages the host logged. The directory tests instead
 * change environment variables for the length of a scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "app/jni/JniUtils.h"
#include "data/GameSave.h"
#include "desktop/DataDirectory.h"
#include "desktop/DesktopHost.h"
#include "support/TemporaryDirectory.h"

namespace {

class DesktopHostTest : public ::testing::Test {
  protected:
    // The hosts are locals of the test bodies, so the global pointer must not carry over to the
    // next test.
    void TearDown() override { Host::setInstance(nullptr); }

    DesktopHost::Log recorder() {
        // The callback holds a pointer to the fixture, so a host that uses it must not outlive the
        // fixture.
        return [this](const std::string& message) { messages.push_back(message); };
    }

    TemporaryDirectory directory;
    std::vector<std::string> messages;
};

TEST_F(DesktopHostTest, SavedProgressLastsFromOneStartToTheNext) {
    {
        DesktopHost host(directory.path(), recorder());
        Host::setInstance(&host);
        GameSave::getInstance()->initSave();
        GameSave::getInstance()->increaseCoin(3000);
        GameSave::getInstance()->enableAdStatus(false);
        // The global pointer is cleared before the block ends and destroys the host it points to.
        Host::setInstance(nullptr);
    }
    DesktopHost host(directory.path(), recorder());
    Host::setInstance(&host);
    // GameSave is a singleton shared by both hosts, so it is initialised again under the second
    // one before its values are read.
    GameSave::getInstance()->initSave();
    EXPECT_EQ(GameSave::getInstance()->getCoin(), 3000);
    EXPECT_FALSE(GameSave::getInstance()->isAdStatusEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesktopHostTest, PagesAndAdvertisingAreLoggedAndPurchasesGoToTheHandler) {
    DesktopHost host(directory.path(), recorder());
    Host::setInstance(&host);
    JniUtils::RateGame();
    JniUtils::MoreGame();
    JniUtils::ShowAd();
    JniUtils::AdMobSetAdViewVisibility(true, JniUtils::AD_POSITION_RESULT);
    // With no handler set yet, this purchase becomes the fifth message. The later "crystal2" goes
    // to the handler and adds no message, so the count stays at five.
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
    ScopedEnvironment(const char* name, std::optional<std::string> value) : m_name(name) {
        // The old value is copied because setenv() may overwrite or free the text that getenv()
        // points to. A variable that was unset leaves m_old empty, and the destructor then unsets
        // it again instead of making it an empty string.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

  private:
    // Kept as a bare pointer, so the name must outlive the object; string literals do.
    const char* m_name;
    std::optional<std::string> m_old;
};

struct DirectoryCase {
    std::optional<std::string> dataHome;
    std::string expected;
};

TEST(DataDirectoryTest, FollowsTheXdgDataHomeOrFallsBackToTheHome) {
    ScopedEnvironment home("HOME", "/home/player");
    // An absolute path is used with "/korvalo" added. Unset, empty and relative values all fall
    // back to the directory under HOME.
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
