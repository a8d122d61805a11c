/*
 * Checks the bridge between the library and its Java host in both directions. Preferences and
 * saved progress written on one side are read back on the other, and requests for pages,
 * advertisements and purchases are read from the lists the Java classes record. The host's own
 * calls, for the banner, the window focus and the asset manager, are checked by their effect on
 * native state. Store, switches and audio player are shared by the whole process, so tests that
 * change them for a moment put them back before they end.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include "JvmTest.h"
#include "app/GameStatus.h"
#include "app/Host.h"
#include "app/Preferences.h"
#include "app/top/jni/JniUtils.h"
#include "data/GameSave.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/platform/phone/PhoneAssets.h"

namespace {

using JavaHostTest = JvmTest;
using Strings = std::vector<std::string>;

std::string savedFile() {
    // A missing file gives an empty string, so a search in it fails the check instead of stopping
    // the test.
    std::ifstream in(Jvm::preferencesDirectory() + "/preferences.properties");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(JavaHostTest, PreferencesTravelBothWaysAndLandInTheJavaStore) {
    Preferences& preferences = *Preferences::sharedPreferences();
    // The last character takes four bytes in UTF-8. JNI's modified UTF-8 has no four-byte form and
    // writes such a character as a surrogate pair, so passing the bytes across unconverted would
    // not bring the name back.
    const std::string name = "용사 \xF0\x9F\x90\x89";
    preferences.setBoolForKey("RoundBool", true);
    preferences.setIntForKey("RoundInt", -1234);
    preferences.setFloatForKey("RoundFloat", 0.25f);
    preferences.setStringForKey("RoundString", name);

    EXPECT_TRUE(Jvm::callBoolean(PREFERENCES, "getBoolForKey", "(Ljava/lang/String;Z)Z",
                                 Jvm::string("RoundBool"), JNI_FALSE));
    EXPECT_EQ(Jvm::callInt(PREFERENCES, "getIntForKey", "(Ljava/lang/String;I)I", Jvm::string("RoundInt"), 0),
              -1234);
    EXPECT_TRUE(preferences.getBoolForKey("RoundBool", false));
    EXPECT_EQ(preferences.getIntForKey("RoundInt", 0), -1234);
    EXPECT_EQ(preferences.getFloatForKey("RoundFloat", 0.f), 0.25f);
    EXPECT_EQ(preferences.getStringForKey("RoundString", ""), name);
    // In the file the value carries an i and a colon before the number, and the properties format
    // escapes the colon with a backslash.
    EXPECT_NE(savedFile().find("RoundInt=i\\:-1234"), std::string::npos) << savedFile();

    // Written on the Java side and read natively, so a native copy of the preferences that missed
    // Java's writes would fail here.
    Jvm::callVoid(PREFERENCES, "setIntForKey", "(Ljava/lang/String;I)V", Jvm::string("FromJava"), 77);
    EXPECT_EQ(preferences.getIntForKey("FromJava", 0), 77);
    EXPECT_EQ(preferences.getIntForKey("Absent", 5), 5);
    EXPECT_EQ(preferences.getStringForKey("Absent", "fallback"), "fallback");
    // The key exists but holds a bool. Read as an int it gives the caller's default, 9, as an
    // absent key would.
    EXPECT_EQ(preferences.getIntForKey("RoundBool", 9), 9);
}

TEST_F(JavaHostTest, MalformedTextCrossesWithoutHarm) {
    Preferences& preferences = *Preferences::sharedPreferences();
    preferences.setStringForKey("Bad\xFF", "a\xC0\x80z");
    // Neither C0 nor 80 forms a character here, so each of the two bytes comes back as U+FFFD,
    // written EF BF BD. The key is malformed too, but it is converted the same way on both calls
    // and the value is still found.
    EXPECT_EQ(preferences.getStringForKey("Bad\xFF", ""), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
}

TEST_F(JavaHostTest, ABatchOfEveryTypeLandsInTheJavaStore) {
    Preferences& preferences = *Preferences::sharedPreferences();
    const std::string name = "용사";
    // 0.1f has no exact binary form, so the equality below holds only if the float comes back
    // unrounded.
    ASSERT_TRUE(preferences.setValuesForKeys(
        {{"BatchBool", true}, {"BatchInt", -7}, {"BatchFloat", 0.1f}, {"BatchString", name}}));
    EXPECT_TRUE(preferences.getBoolForKey("BatchBool", false));
    EXPECT_EQ(preferences.getIntForKey("BatchInt", 0), -7);
    EXPECT_EQ(preferences.getFloatForKey("BatchFloat", 0.f), 0.1f);
    EXPECT_EQ(preferences.getStringForKey("BatchString", ""), name);
}

TEST_F(JavaHostTest, SavedProgressIsWrittenThroughToTheJavaStore) {
    GameSave& save = *GameSave::getInstance();
    save.initSave();
    // Nothing is saved explicitly: both calls must reach the store by themselves. From an empty
    // balance, 3000 coins less 100 for the upgrade leave 2900, and the rocket goes to level 2.
    save.increaseCoin(3000);
    save.upgradeHeroRocketLevel();
    EXPECT_EQ(Jvm::callInt(PREFERENCES, "getIntForKey", "(Ljava/lang/String;I)I", Jvm::string("Coins"), -1),
              2900);
    EXPECT_EQ(
        Jvm::callInt(PREFERENCES, "getIntForKey", "(Ljava/lang/String;I)I", Jvm::string("HeroRocket"), -1),
        2);
}

TEST_F(JavaHostTest, SavedValuesOutOfRangeInTheJavaStoreAreReadWithinThemOnOneLine) {
    // Both values lie below their range and are written from the Java side, past the limits
    // GameSave applies when it reads them.
    for (const auto& [key, value] : {std::pair{"HeroSword", -7}, std::pair{"QuestLevel", -5}})
        Jvm::callVoid(PREFERENCES, "setIntForKey", "(Ljava/lang/String;I)V", Jvm::string(key), value);
    testing::internal::CaptureStderr();
    GameSave::getInstance()->initSave();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameSave::getInstance()->getHeroSwordLevel(), 1);
    EXPECT_EQ(GameSave::getInstance()->getCurrentQuestLevel(), 1);
    EXPECT_NE(log.find("HeroSword -7 as 1, QuestLevel -5 as 1\n"), std::string::npos) << log;
    // The first line break is also the last character of the log, so both corrections share a
    // single line.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
    // The store gets values within range again, so a later initSave has nothing to correct or log.
    for (const char* key : {"HeroSword", "QuestLevel"})
        Jvm::callVoid(PREFERENCES, "setIntForKey", "(Ljava/lang/String;I)V", Jvm::string(key), 1);
}

TEST_F(JavaHostTest, TheBannerIsSentHiddenWhileAdvertisingIsOff) {
    JniUtils::AdMobSetAdViewVisibility(true, JniUtils::AD_POSITION_GAME);
    JniUtils::AdMobSetAdViewVisibility(false, JniUtils::AD_POSITION_PAUSE);
    // The switch is written straight to the store, not through GameSave, and the bridge must still
    // see it. The request after it asks for a shown banner and goes out as 8, hidden, at position
    // 3.
    Jvm::callVoid(PREFERENCES, "setBoolForKey", "(Ljava/lang/String;Z)V", Jvm::string("AdStatus"), JNI_FALSE);
    JniUtils::AdMobSetAdViewVisibility(true, JniUtils::AD_POSITION_RESULT);
    Jvm::callVoid(PREFERENCES, "setBoolForKey", "(Ljava/lang/String;Z)V", Jvm::string("AdStatus"), JNI_TRUE);

    EXPECT_EQ(Jvm::callStrings(ACTIVITY, "takeRequests"),
              (Strings{"setAdViewVisibility 0 1", "setAdViewVisibility 8 2", "setAdViewVisibility 8 3"}));
}

TEST_F(JavaHostTest, TheHostAsksWhetherToShowAdvertising) {
    EXPECT_TRUE(Jvm::callBoolean(ACTIVITY, "shouldShowAd", "()Z"));
    GameSave::getInstance()->enableAdStatus(false);
    EXPECT_FALSE(Jvm::callBoolean(ACTIVITY, "shouldShowAd", "()Z"));
    GameSave::getInstance()->enableAdStatus(true);
    EXPECT_TRUE(Jvm::callBoolean(ACTIVITY, "shouldShowAd", "()Z"));
}

TEST_F(JavaHostTest, TheActivityShowsNoAdvertisementWhileAdvertisingIsOff) {
    GameSave::getInstance()->enableAdStatus(false);
    JniUtils::ShowAd();
    // Nothing is recorded while the switch is off. The same call made again with the switch on
    // does record a request, so the empty list is due to the switch.
    EXPECT_TRUE(Jvm::callStrings(ACTIVITY, "takeRequests").empty());
    GameSave::getInstance()->enableAdStatus(true);
    JniUtils::ShowAd();
    EXPECT_EQ(Jvm::callStrings(ACTIVITY, "takeRequests"), Strings{"showAd"});
}

TEST_F(JavaHostTest, TheHostReportsTheBannerFromAnyThread) {
    // The flag is set to true from the test's own thread first, so that the false read after
    // join() can come from the reporter alone.
    Jvm::callVoid(ACTIVITY, "setShowAd", "(Z)V", JNI_TRUE);
    EXPECT_TRUE(GameStatus::p_isAdLoaded);

    // A native thread the VM has never seen: the bridge attaches it, and detaches it at its end.
    std::thread reporter([] {
        JNIEnv* env = JniUtils::getJNIEnv();
        ASSERT_NE(env, nullptr);
        jclass activity = env->FindClass(ACTIVITY);
        ASSERT_NE(activity, nullptr);
        env->CallStaticVoidMethod(activity, env->GetStaticMethodID(activity, "setShowAd", "(Z)V"), JNI_FALSE);
        env->DeleteLocalRef(activity);
    });
    // The flag is read after the join, when the other thread's call has surely ended.
    reporter.join();
    EXPECT_FALSE(GameStatus::p_isAdLoaded);
}

TEST_F(JavaHostTest, LosingTheWindowFocusSilencesEverythingAndRegainingItPlaysNothing) {
    engine::RecordingAudioPlayer audio;
    // The player lives on the stack and is set for the whole process, so it must be taken out
    // again at the end of the test, before it is destroyed.
    engine::AudioPlayer::setInstance(&audio);
    audio.playBackgroundMusic("audio/background.ogg", true);
    audio.playEffect("audio/death_coming.ogg", true);

    Jvm::callVoid(ACTIVITY, "saveWindowHasFocus", "(Z)V", JNI_FALSE);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.playingEffects().empty());

    // Clearing the record leaves the calls made after the focus returns, and there must be none:
    // the music is not started again here.
    audio.clear();
    Jvm::callVoid(ACTIVITY, "saveWindowHasFocus", "(Z)V", JNI_TRUE);
    EXPECT_TRUE(audio.calls().empty());
    engine::AudioPlayer::setInstance(nullptr);
}

TEST_F(JavaHostTest, PagesAdvertisementsAndPurchasesReachTheirJavaMethods) {
    // Requests left in the helper by earlier tests are dropped, so that the list at the end holds
    // this purchase alone.
    Jvm::callStrings(BILLING, "takePurchaseRequests");
    JniUtils::RateGame();
    JniUtils::MoreGame();
    JniUtils::ShowAd();
    // A purchase goes to the billing helper and not to the activity, which is why it is missing
    // from the activity's list and checked in the helper's.
    Host::getInstance().purchaseItem("crystal2");
    EXPECT_EQ(Jvm::callStrings(ACTIVITY, "takeRequests"), (Strings{"rateGame", "moreGame", "showAd"}));
    EXPECT_EQ(Jvm::callStrings(BILLING, "takePurchaseRequests"), Strings{"crystal2"});
}

}  // namespace

namespace {

// Off the phone there is no native asset manager behind the Java one: the hand-over says so once
// and the library goes on reading its assets from files.
TEST_F(JavaHostTest, AnAssetManagerHandedOverWithoutThePhonesLibraryIsRefusedInOneLine) {
    JNIEnv* env = Jvm::env();
    jclass managerClass = env->FindClass("android/content/res/AssetManager");
    ASSERT_NE(managerClass, nullptr);
    jobject manager = env->NewObject(managerClass, env->GetMethodID(managerClass, "<init>", "()V"));
    const char* signature = "(Landroid/content/res/AssetManager;)V";

    // A real Java object and a null are refused alike. The cast gives both entries the type
    // jobject, without which the braced list would have no common type to deduce.
    for (jobject given : {manager, static_cast<jobject>(nullptr)}) {
        testing::internal::CaptureStderr();
        Jvm::callVoid(ACTIVITY, "setAssetManager", signature, given);
        const std::string log = testing::internal::GetCapturedStderr();
        // The log is captured anew for each object, so each hand-over must write exactly one line.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("no asset manager"), std::string::npos) << log;
        EXPECT_FALSE(engine::hasPhoneAssetManager());
    }
    // These local references were made outside a Java method, so no return to Java frees them and
    // they are released by hand.
    env->DeleteLocalRef(manager);
    env->DeleteLocalRef(managerClass);
}

}  // namespace
