// Run with a preferences helper whose class is missing, or whose methods are missing, have other
// signatures, throw or answer null: every read gives the caller's default, every write is lost,
// and the bridge leaves no Java exception behind.
#include <functional>

#include "JvmTest.h"
#include "app/Preferences.h"
#include "app/top/jni/JniUtils.h"
#include "data/GameSave.h"

namespace {

using BrokenHelperTest = JvmTest;

// The broken helper's class is there, its writes throwing; the missing one has no class at all.
bool helperThrows() {
    jclass helper = Jvm::env()->FindClass(PREFERENCES);
    Jvm::env()->ExceptionClear();
    if (helper) Jvm::env()->DeleteLocalRef(helper);
    return helper != nullptr;
}

TEST_F(BrokenHelperTest, ReadsGiveTheDefaultAndWritesAreLost) {
    Preferences& preferences = *Preferences::sharedPreferences();
    const std::pair<const char*, std::function<bool()>> operations[] = {
        {"write bool", [&] { return !preferences.setBoolForKey("Sound", false); }},
        {"write int", [&] { return !preferences.setIntForKey("Coins", 10); }},
        {"write float", [&] { return !preferences.setFloatForKey("Volume", 0.5f); }},
        {"write string", [&] { return !preferences.setStringForKey("Name", "hero"); }},
        {"write batch",
         [&] {
             return !preferences.setValuesForKeys({{"Coins", 10}, {"Sound", true}});
         }},
        {"read bool",
         [&] {
             return !preferences.getBoolForKey("Sound", false) && preferences.getBoolForKey("Sound", true);
         }},
        {"read int", [&] { return preferences.getIntForKey("Coins", 3) == 3; }},
        {"read float", [&] { return preferences.getFloatForKey("Volume", 0.75f) == 0.75f; }},
        {"read string", [&] { return preferences.getStringForKey("Name", "nobody") == "nobody"; }},
    };
    testing::internal::CaptureStderr();
    for (const auto& [name, operation] : operations) {
        EXPECT_TRUE(operation()) << name;
        EXPECT_FALSE(Jvm::env()->ExceptionCheck()) << name << " left a Java exception pending";
        Jvm::env()->ExceptionClear();
    }
    // The throwing writes are one spell of failures: said once, with what the store threw.
    const std::string log = testing::internal::GetCapturedStderr();
    const bool throws = helperThrows();
    EXPECT_EQ(log.find("cannot save \"Coins\" in the preferences: java.lang.IllegalStateException: store "
                       "unavailable") != std::string::npos,
              throws)
        << log;
    EXPECT_EQ(log.find("cannot save", log.find("cannot save") + 1), std::string::npos) << log;
}

TEST_F(BrokenHelperTest, TheGameStartsWithDefaultsAndShowsTheBanner) {
    GameSave& save = *GameSave::getInstance();
    save.initSave();
    save.increaseCoin(500);
    save.initSave();
    EXPECT_EQ(save.getCoin(), 0);
    EXPECT_EQ(save.getHeroSwordLevel(), 1);
    EXPECT_TRUE(Jvm::callBoolean(ACTIVITY, "shouldShowAd", "()Z"));
    JniUtils::AdMobSetAdViewVisibility(true, JniUtils::AD_POSITION_TITLE);
    EXPECT_EQ(Jvm::callStrings(ACTIVITY, "takeRequests"),
              std::vector<std::string>{"setAdViewVisibility 0 0"});
}

}  // namespace
