/*
 * Checks which picture name a language gets, using a temporary asset root that holds texts but no
 * sheet of localized pictures unless a test writes one. The language is switched on the device,
 * after which the localization and picture singletons are reset so that they read it again. Log
 * lines are collected as well, because falling back to English must be reported once and ordinary
 * requests must stay silent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"
#include "resources/LocalizationManager.h"
#include "resources/LocalizedPictures.h"
#include "resources/ResourceName.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace cover = ResourceName::Image::Cover;
namespace run = ResourceName::Image::Game;

// The log writer is a plain function without a context argument, so the lines it keeps have to
// live outside the fixture.
std::vector<std::string> logged;

void keepLine(engine::LogPriority, const char*, const char* line) { logged.emplace_back(line); }

// Strings files for the three languages under a temporary asset root, and no picture at all.
class LocalizedPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With its texts present, a language is not replaced by English as a whole, so what the
        // tests see comes from the pictures alone.
        for (const char* language : {"en", "ko", "zh"})
            write(std::string("Resources.") + language, "strings.xml", "<crystal>c</crystal>");
        engine::FileUtils::getInstance().setSearchPaths({assets.path().string()});
        logged.clear();
        engine::setLogWriter(keepLine);
    }
    void TearDown() override {
        // The writer is removed first, so nothing logged during the tear-down is kept. The search
        // paths are emptied before the singletons are reset, which stops them from pointing at the
        // temporary folder.
        engine::setLogWriter(nullptr);
        engine::Device::setLanguage("");
        engine::FileUtils::getInstance().setSearchPaths({});
        speak("");
    }

    void write(const std::string& folder, const std::string& file, const std::string& text) {
        std::filesystem::create_directories(assets.path() / folder);
        std::ofstream(assets.path() / folder / file) << text;
    }

    // Setting the device language is not enough by itself: both managers outlive a test and would
    // go on with the language they had.
    static void speak(const char* language) {
        engine::Device::setLanguage(language);
        LocalizationManager::getInstance()->reset();
        LocalizedPictures::getInstance()->reset();
    }

    static std::string picture(const char* name) {
        return LocalizedPictures::getInstance()->getPicture(name);
    }

    TemporaryDirectory assets;
};

TEST_F(LocalizedPicturesTest, EnglishAndPicturesWithoutWordsKeepTheirNamesAndLogNothing) {
    for (const char* language : {"en", "fr", "ko"}) {
        speak(language);
        const bool english = std::string(language) != "ko";
        // French has no folder here and behaves like English. Korean is left out of this check
        // because the start picture contains words, while the two pictures below have none and
        // keep their names in any of the three languages.
        if (english) EXPECT_EQ(picture(cover::COVER_START), cover::COVER_START) << language;
        EXPECT_EQ(picture(cover::COVER_BUTTON_UP), cover::COVER_BUTTON_UP) << language;
        EXPECT_EQ(picture(run::GAME_LIFE_HEART), run::GAME_LIFE_HEART) << language;
    }
    speak("en");
    EXPECT_EQ(picture(nullptr), "");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

// Without its sheet, or with one that cannot be read, a language shows every picture of words in
// English and says so once, however many are asked for.
TEST_F(LocalizedPicturesTest, ALanguageWithoutAReadableSheetOfWordsShowsTheEnglishOnesAndSaysSoOnce) {
    struct Case {
        // Korean has no sheet at all. The Chinese one breaks off after its first key, and its
        // image file holds plain text.
        const char* language;
        const char* plist;  // null: no sheet
    } cases[] = {{"ko", nullptr}, {"zh", "<plist><dict><key>frames</key>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const std::string folder = std::string("Resources.") + c.language;
        if (c.plist) {
            write(folder, "words.plist", c.plist);
            write(folder, "words.png", "not a picture");
        }
        speak(c.language);
        // Lines logged while switching the language do not count; the requests below must produce
        // the message themselves.
        logged.clear();
        for (int i = 0; i < 2; ++i)
            for (const char* name : {cover::COVER_START, run::GAME_QUESTS, run::GAME_PAUSE_TITLE})
                EXPECT_EQ(picture(name), name);
        // This has to stop the test, because back() on an empty vector is undefined. Six requests,
        // two rounds of three pictures, lead to one message, and the last line logged names the
        // sheet.
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find(folder + "/words.plist"), std::string::npos) << logged.back();
        EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                                [](const std::string& line) {
                                    return line.find("the English ones") != std::string::npos;
                                }),
                  1);
    }
}

// A language whose texts cannot be read is shown in English, its pictures too.
TEST_F(LocalizedPicturesTest, ALanguageShownInEnglishShowsTheEnglishPictures) {
    // Without strings.xml Korean falls back to English as a whole. The log may mention the missing
    // texts, but no line may mention the sheet of words, since English does not need one.
    std::filesystem::remove_all(assets.path() / "Resources.ko");
    speak("ko");
    EXPECT_EQ(picture(cover::COVER_START), cover::COVER_START);
    EXPECT_EQ(LocalizationManager::getInstance()->getLocalizationType(), LocalizationManager::ENGLISH);
    for (const std::string& line : logged) EXPECT_EQ(line.find("words"), std::string::npos) << line;
}

}  // namespace
