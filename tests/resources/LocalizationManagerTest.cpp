/*
 * Checks which strings file the localization manager reads for a device language, and what it
 * returns and logs when that file is damaged or absent. The manager is a singleton that loads its
 * texts on the first lookup and keeps them until reset. A test therefore arranges the files and
 * the language, resets if something was already loaded, and only then asks for a string. The files
 * sit in a temporary directory that serves as the only search path.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <string>

#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"
#include "resources/LocalizationManager.h"
#include "resources/Utils.h"
#include "support/TemporaryDirectory.h"

namespace {

// Three strings files that say which language they are, under a temporary asset root.
class LocalizationManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* language : {"en", "ko", "zh"}) {
            write(std::string("Resources.") + language,
                  std::string("<?xml version=\"1.0\"?>\n<crystal>crystal-") + language +
                      "</crystal>\n<meter>m</meter>\n");
        }
        engine::FileUtils::getInstance().setSearchPaths({assets.path().string()});
        manager.reset();
    }
    // The language, the search paths and the manager are shared by the whole process, so all three
    // are put back for the tests that follow.
    void TearDown() override {
        engine::Device::setLanguage("");
        engine::FileUtils::getInstance().setSearchPaths({});
        manager.reset();
    }

    // Replaces any earlier file of that folder. The stream is a temporary, so the text is flushed
    // and closed when the statement ends.
    void write(const std::string& folder, const std::string& text) {
        std::filesystem::create_directories(assets.path() / folder);
        std::ofstream(assets.path() / folder / "strings.xml") << text;
    }

    TemporaryDirectory assets;
    LocalizationManager& manager = *LocalizationManager::getInstance();
};

TEST_F(LocalizationManagerTest, TheDeviceLanguageChoosesTheFile) {
    struct Case {
        const char* language;
        int type;
        const char* text;
    };
    // Languages without a file of their own, such as ja and fr, get type 0 and the English texts.
    const Case cases[] = {{"ko", 1, "crystal-ko"},
                          {"zh", 2, "crystal-zh"},
                          {"en", 0, "crystal-en"},
                          {"ja", 0, "crystal-en"},
                          {"fr", 0, "crystal-en"}};
    for (const Case& c : cases) {
        engine::Device::setLanguage(c.language);
        manager.reset();
        EXPECT_STREQ(manager.getLocalizedString("crystal"), c.text) << c.language;
        EXPECT_EQ(manager.getLocalizationType(), c.type) << c.language;
    }
}

TEST_F(LocalizationManagerTest, TheFirstElementOfAKeyWinsAndAnUnknownKeyIsEmpty) {
    // No reset is needed after this write, because SetUp has just done one and nothing has been
    // looked up since.
    write("Resources.en", "<crystal>first</crystal><crystal>second</crystal><empty/>");
    engine::Device::setLanguage("en");
    EXPECT_STREQ(manager.getLocalizedString("crystal"), "first");
    EXPECT_STREQ(manager.getLocalizedString("empty"), "");
    EXPECT_STREQ(manager.getLocalizedString("absent"), "");
}

TEST_F(LocalizationManagerTest, AnUnreadableLanguageFileIsLoggedOnceAndTheEnglishTextsShow) {
    // The open meter element makes the whole document fail. Its crystal element is well formed,
    // yet "broken" must not show, since texts from a failed file are not mixed with the English
    // ones.
    write("Resources.ko", "<crystal>broken</crystal><meter>");
    std::filesystem::remove_all(assets.path() / "Resources.zh");
    struct Case {
        const char* language;
        std::string logged;
    };
    // A file that was found but could not be parsed is logged by its full path, one that was not
    // found by its relative name. Error 3 is tinyxml2's code for a file not found.
    const Case cases[] = {
        {"ko", "OpenXMLError:" + std::to_string(tinyxml2::XML_ERROR_MISMATCHED_ELEMENT) +
                   " of file:" + (assets.path() / "Resources.ko" / "strings.xml").string()},
        {"zh", "OpenXMLError:3 of file:Resources.zh/strings.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Device::setLanguage(c.language);
        manager.reset();
        // Starts before the first lookup, because that is when the file is loaded and the error
        // logged.
        testing::internal::CaptureStderr();
        EXPECT_STREQ(manager.getLocalizedString("crystal"), "crystal-en");
        EXPECT_STREQ(manager.getLocalizedString("meter"), "m");
        EXPECT_EQ(manager.getLocalizationType(), LocalizationManager::ENGLISH);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.logged + "; the English texts are shown instead\n"), std::string::npos) << log;
        // The first and the last match are at the same place only if the message occurs once,
        // although three calls were made.
        EXPECT_EQ(log.find("OpenXMLError"), log.rfind("OpenXMLError")) << "logged more than once: " << log;
    }
}

TEST_F(LocalizationManagerTest, WithoutTheEnglishFileTheTextsAreAbsent) {
    std::filesystem::remove_all(assets.path() / "Resources.en");
    engine::Device::setLanguage("en");
    testing::internal::CaptureStderr();
    EXPECT_STREQ(manager.getLocalizedString("crystal"), "");
    const std::string log = testing::internal::GetCapturedStderr();
    // The line break right after the file name shows that no English fallback is promised when the
    // English file itself is absent.
    EXPECT_NE(log.find("OpenXMLError:3 of file:Resources.en/strings.xml\n"), std::string::npos) << log;
}

}  // namespace
