/*
 * Looks up files through an ordered list of search roots and reads the language code from locale
 * variables. The fixture builds a small tree under the temp folder and points the shared FileUtils
 * at it; the text in each image names the root it lies in, so the bytes alone show which root
 * answered. The language test stands apart and works on the process environment.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;
using engine::Device;
using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("korvalo-files-" + std::to_string(::getpid()));
        fs::create_directories(root / "mod" / "images");
        fs::create_directories(root / "base" / "images");
        write(root / "base" / "images" / "a.png", "base-a");
        write(root / "base" / "images" / "b.png", "base-b");
        write(root / "mod" / "images" / "a.png", "mod-a");
        write(root / "secret.txt", "secret");
        // The instance is shared by the whole process, so the old paths are kept before they are
        // replaced and put back in TearDown.
        saved = files.getSearchPaths();
        files.setSearchPaths({(root / "mod").string(), (root / "base").string()});
    }
    void TearDown() override {
        files.setSearchPaths(saved);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next line runs. It creates no folders; those must exist first.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string text(const engine::FileData& data) { return {data.bytes.begin(), data.bytes.end()}; }

    FileUtils& files = FileUtils::getInstance();
    fs::path root;
    std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, EarlierRootsWinAndLaterOnesFillIn) {
    EXPECT_EQ(text(files.getFileData("images/a.png")), "mod-a");
    EXPECT_EQ(text(files.getFileData("images/b.png")), "base-b");
    EXPECT_EQ(files.fullPathForFilename("images/b.png"), (root / "base" / "images" / "b.png").string());
    EXPECT_TRUE(files.isFileExist("images/a.png"));
}

TEST_F(FileUtilsTest, FailuresComeBackAsAClearErrorWithNoData) {
    engine::FileData missing = files.getFileData("images/none.png");
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.bytes.empty());
    EXPECT_NE(missing.error.find("images/none.png"), std::string::npos);
    EXPECT_FALSE(files.getFileData("images").ok()) << "a directory is no file";
    EXPECT_FALSE(files.getFileData("").ok());
}

TEST_F(FileUtilsTest, RelativeNamesCannotClimbOutOfTheirRoot) {
    // The file does exist one level above mod and base, so only the refusal to climb can make this
    // false.
    EXPECT_FALSE(files.isFileExist("../secret.txt"));
    EXPECT_FALSE(files.getFileData("images/../../secret.txt").ok());
    std::string absolute = (root / "secret.txt").string();
    EXPECT_EQ(text(files.getFileData(absolute)), "secret") << "absolute paths are the host's own";
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlash) {
    files.setWritablePath(root.string());
    EXPECT_EQ(files.getWritablePath(), root.string() + "/");
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath().back(), '/');
}

TEST(DeviceTest, LanguageComesFromTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG: zh_TW, en_US and ko_KR together give
    // zh. An empty value counts as unset, so the last row falls through to de.
    const Case cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", "ko"}, {nullptr, nullptr, "zh_CN", "zh"},
        {nullptr, "en_US.UTF-8", "ko_KR", "en"}, {"zh_TW.UTF-8", "en_US", "ko_KR", "zh"},
        {nullptr, nullptr, "C", "en"},           {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},       {"", nullptr, "de_DE@euro", "de"},
    };
    // A null pointer removes the variable, while an empty string sets it to nothing; the table
    // needs both.
    auto set = [](const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(Device::getLanguage(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
    Device::setLanguage("ko");
    EXPECT_EQ(Device::getLanguage(), "ko") << "the host's choice wins";
    Device::setLanguage("");
}

}  // namespace
