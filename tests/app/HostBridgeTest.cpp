/*
 * Checks the calls the game makes to its platform, plus text conversion and crash dump cleanup.
 * The bridge tests install an in-memory host, make static calls through JniUtils or Preferences,
 * then read back what the host recorded or stored. The UTF-16 and minidump tests need no host, and
 * the latter works in a temporary directory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/ExceptionHandler.h"
#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "app/Preferences.h"
#include "app/Utf16.h"
#include "app/top/jni/JniUtils.h"
#include "data/GameSave.h"
#include "support/TemporaryDirectory.h"

namespace {

class HostBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override { Host::setInstance(&host); }
    // The installed pointer refers to a fixture member, so it is cleared before that member is
    // destroyed.
    void TearDown() override { Host::setInstance(nullptr); }

    InMemoryHost host;
};

TEST_F(HostBridgeTest, PageAndAdvertisingCallsReachTheInstalledHost) {
    JniUtils::RateGame();
    JniUtils::MoreGame();
    JniUtils::MoreGame();
    JniUtils::ShowAd();
    EXPECT_EQ(host.rateGameCount(), 1);
    EXPECT_EQ(host.moreGameCount(), 2);
    EXPECT_EQ(host.showAdCount(), 1);
}

TEST_F(HostBridgeTest, TheBannerIsAlwaysHiddenWhileAdvertisingIsOff) {
    JniUtils::AdMobSetAdViewVisibility(true, JniUtils::AD_POSITION_PAUSE);
    // The second request asks for true but is recorded as {false, 3}, because the ad status is
    // turned off between the calls; the first still goes through as {true, 2}.
    GameSave::getInstance()->enableAdStatus(false);
    JniUtils::AdMobSetAdViewVisibility(true, JniUtils::AD_POSITION_RESULT);
    JniUtils::AdMobSetAdViewVisibility(false, JniUtils::AD_POSITION_TITLE);
    const std::vector<InMemoryHost::AdViewRequest> expected = {{true, 2}, {false, 3}, {false, 0}};
    EXPECT_EQ(host.adViewRequests(), expected);
}

TEST_F(HostBridgeTest, PreferencesKeepEachTypeAndIgnoreANullKey) {
    Preferences& preferences = *Preferences::sharedPreferences();
    preferences.setBoolForKey("b", true);
    preferences.setIntForKey("i", -7);
    preferences.setFloatForKey("f", 2.5f);
    preferences.setStringForKey("s", "가나");
    preferences.setIntForKey(nullptr, 3);
    EXPECT_TRUE(preferences.getBoolForKey("b", false));
    EXPECT_EQ(preferences.getIntForKey("i", 0), -7);
    EXPECT_EQ(preferences.getFloatForKey("f", 0.f), 2.5f);
    EXPECT_EQ(preferences.getStringForKey("s", ""), "가나");
    // The key "b" holds a bool, so an int read of it yields the default 9 instead of a converted
    // 1.
    EXPECT_EQ(preferences.getIntForKey("b", 9), 9);
    EXPECT_EQ(preferences.getIntForKey(nullptr, 4), 4);
}

TEST(Utf16Test, ConvertsEveryUnicodeTextBothWays) {
    for (const std::string text : {"", "Coins", "héros", "수정", "水晶", "\xF0\x9F\x90\x89 dragon"}) {
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    }
    // U+1F409 lies above U+FFFF and takes two units, 0xD83D and 0xDC09.
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x90\x89"), std::u16string(u"\U0001F409"));
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
    // Each rejected byte yields its own U+FFFD, so the three-byte encoded surrogate gives three.
    const std::pair<std::string, std::u16string> cases[] = {
        {"a\xFFz", u"a\uFFFDz"},                            // impossible byte
        {"\xC0\x80", u"\uFFFD\uFFFD"},                      // overlong NUL
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xE6\xB0", u"\uFFFD\uFFFD"},                      // truncated sequence
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(utf8ToUtf16(bytes), expected);
    // An unpaired high surrogate must not swallow the unit after it: it becomes EF BF BD and the x
    // survives.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

}  // namespace

namespace {

TEST(MinidumpTest, OnlyTheNewestMinidumpsAreKept) {
    namespace fs = std::filesystem;
    TemporaryDirectory directory;
    const auto now = fs::file_time_type::clock::now();
    for (int age = 0; age < 8; ++age) {
        const fs::path dump = directory.path() / ("1a2b-" + std::to_string(age) + "-0.dmp");
        std::ofstream(dump) << "MDMP";
        // The temporary stream has closed by now, so its write can't overwrite the time set here.
        fs::last_write_time(dump, now - std::chrono::hours(age));
    }
    std::ofstream(directory.path() / "preferences.db") << "kept";
    // A directory survives despite its .dmp name, and neither it nor the database counts towards
    // the four kept.
    fs::create_directory(directory.path() / "old.dmp");

    removeOldMinidumps(directory.path().string(), 4);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(directory.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"1a2b-0-0.dmp", "1a2b-1-0.dmp", "1a2b-2-0.dmp", "1a2b-3-0.dmp",
                                           "old.dmp", "preferences.db"}));
}

}  // namespace
