#include <gtest/gtest.h>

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
    void TearDown() override {
        engine::Device::setLanguage("");
        engine::FileUtils::getInstance().setSearchPaths({});
        manager.reset();
    }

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
    write("Resources.en", "<crystal>first</crystal><crystal>second</crystal><empty/>");
    engine::Device::setLanguage("en");
    EXPECT_STREQ(manager.getLocalizedString("crystal"), "first");
    EXPECT_STREQ(manager.getLocalizedString("empty"), "");
    EXPECT_STREQ(manager.getLocalizedString("absent"), "");
}

TEST_F(LocalizationManagerTest, AMalformedFileIsLoggedOnceAndLeavesTheTextsAbsent) {
    write("Resources.ko", "<crystal>broken</crystal><meter>");
    engine::Device::setLanguage("ko");
    testing::internal::CaptureStderr();
    EXPECT_STREQ(manager.getLocalizedString("crystal"), "");
    EXPECT_STREQ(manager.getLocalizedString("meter"), "");
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string path = (assets.path() / "Resources.ko" / "strings.xml").string();
    const std::string line = "OpenXMLError:";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged more than once: " << log;
    EXPECT_NE(log.find(" of file:" + path), std::string::npos) << log;
}

TEST_F(LocalizationManagerTest, AMissingFileIsLoggedOnceToo) {
    std::filesystem::remove_all(assets.path() / "Resources.zh");
    engine::Device::setLanguage("zh");
    testing::internal::CaptureStderr();
    EXPECT_STREQ(manager.getLocalizedString("crystal"), "");
    EXPECT_STREQ(manager.getLocalizedString("meter"), "");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("OpenXMLError:3 of file:Resources.zh/strings.xml"), std::string::npos) << log;
    EXPECT_EQ(log.find("OpenXMLError"), log.rfind("OpenXMLError")) << log;
}

TEST(UtilsTest, NumbersBecomeLabelText) {
    EXPECT_EQ(Utils::itoa(-5), "-5");
    EXPECT_EQ(Utils::itoa(250), "250");
    EXPECT_EQ(Utils::ftoa(0.25f), "0.25");
    EXPECT_EQ(Utils::ftoa(3.f), "3");
    EXPECT_EQ(Utils::ftoa(10.75f), "10.75");
    EXPECT_EQ(Utils::ftoa(1234567.f), "1.23457e+06");
}

}  // namespace
