/*
 * Runs the phone platform on the desktop and checks how it finds assets, system fonts and fallback
 * glyphs. Each test gets a fresh temporary folder with one directory for assets and one for fonts,
 * and fills only what it needs. An asset manager made over a folder serves the files, while a font
 * table pointed at the other directory resolves names. Log lines recorded by the fake device show
 * whether a missing font was reported, and how often.
 */
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/platform/phone/PhoneAssets.h"
#include "engine/platform/phone/PhoneFontTable.h"
#include "engine/render/FontRasterizer.h"
#include "fakes/FakeAudioDevice.h"

namespace {

namespace fs = std::filesystem;
using engine::PhoneFontTable;

fake::AudioDevice& device() { return fake::AudioDevice::instance(); }

const std::string LIBERATION = "/usr/share/fonts/truetype/liberation/";
const std::string CJK_FACE = std::string(KORVALO_ASSET_DIR) + "/font/WenQuanYiMicroHei.ttc";

// The phone platform started as the activity starts it, its assets and system fonts in folders.
class PhonePlatformTest : public testing::Test {
  protected:
    void SetUp() override {
        // The device is one shared instance, so lines logged by an earlier test have to go before
        // this one counts its own.
        device().reset();
        engine::startPlatform();
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/korvalo-phone-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        fs::create_directories(m_root / "assets");
        fs::create_directories(m_root / "fonts");
        m_android = dlopen("libandroid.so", RTLD_LAZY);
        ASSERT_NE(m_android, nullptr) << dlerror();
        m_over = reinterpret_cast<AAssetManager* (*)(const char*)>(
            dlsym(m_android, "korvaloFakeAssetManagerOver"));
        // The symbol belongs to the fake library alone, so this fails if another libandroid.so was
        // loaded.
        ASSERT_NE(m_over, nullptr);
        engine::FileUtils::getInstance().setSearchPaths({});
    }

    void TearDown() override {
        // The manager comes from the library closed below, so the engine has to let go of it
        // first.
        engine::setPhoneAssetManager(nullptr);
        engine::setLogWriter(nullptr);
        // TearDown also runs after a failed SetUp, when the library may not have been opened.
        if (m_android) dlclose(m_android);
        fs::remove_all(m_root);
    }

    void useAssets(const fs::path& folder) { engine::setPhoneAssetManager(m_over(folder.c_str())); }

    void systemFont(const std::string& from, const std::string& name) {
        // copy_file throws if the target exists, so a name can be used only once in a folder.
        fs::copy_file(from, m_root / "fonts" / name);
    }

    std::string fontPath(const std::string& name) { return (m_root / "fonts" / name).string(); }

    std::size_t fontLogLines() {
        std::size_t n = 0;
        // The comparison adds 1 for a line with the font tag and 0 for any other.
        for (const fake::LogLine& line : device().logLines()) n += line.tag == engine::LogTag::FONT;
        return n;
    }

    fs::path m_root;
    void* m_android = nullptr;
    AAssetManager* (*m_over)(const char*) = nullptr;
};

TEST_F(PhonePlatformTest, ReadOnlyAssetsAreReadThroughTheAssetManager) {
    fs::create_directories(m_root / "assets/images");
    std::ofstream(m_root / "assets/images/a.bin", std::ios::binary) << "\x01\x02payload";
    // Placed beside the assets folder, so that "../secret" below names a file that does exist.
    std::ofstream(m_root / "secret", std::ios::binary) << "outside";
    engine::FileUtils& files = engine::FileUtils::getInstance();

    // The file is already there, so this failure comes from the lack of a manager and not of the
    // file.
    EXPECT_FALSE(files.getFileData("images/a.bin").ok()) << "no manager handed over yet";
    useAssets(m_root / "assets");
    const engine::FileData data = files.getFileData("images/a.bin");
    ASSERT_TRUE(data.ok()) << data.error;
    EXPECT_EQ(std::string(data.bytes.begin(), data.bytes.end()), "\x01\x02payload");
    EXPECT_FALSE(files.getFileData("images/none.bin").ok());
    EXPECT_FALSE(files.getFileData("../secret").ok()) << "a name climbing out of the assets";
}

// The last three fields are the file names expected for the regular, bold and CJK lookups.
struct TableCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // source, name in the system folder
    std::string arial;
    std::string arialBold;
    std::string cjk;
};

TEST_F(PhonePlatformTest, SystemNamesResolveThroughTheTableFallingThroughMissingFiles) {
    const std::string regular = LIBERATION + "LiberationSans-Regular.ttf";
    const std::string bold = LIBERATION + "LiberationSans-Bold.ttf";
    const std::vector<TableCase> cases = {
        {"every file",
         {{regular, "Roboto-Regular.ttf"}, {bold, "Roboto-Bold.ttf"}, {CJK_FACE, "NotoSansCJK-Regular.ttc"}},
         "Roboto-Regular.ttf",
         "Roboto-Bold.ttf",
         "NotoSansCJK-Regular.ttc"},
        {"no bold face",
         {{regular, "Roboto-Regular.ttf"}, {CJK_FACE, "DroidSansFallback.ttf"}},
         "Roboto-Regular.ttf",
         "Roboto-Regular.ttf",
         "DroidSansFallback.ttf"},
        {"an older phone",
         {{regular, "DroidSans.ttf"}, {bold, "DroidSans-Bold.ttf"}, {CJK_FACE, "DroidSansFallback.ttf"}},
         "DroidSans.ttf",
         "DroidSans-Bold.ttf",
         "DroidSansFallback.ttf"},
        {"only a CJK face",
         {{CJK_FACE, "NotoSansCJK-Regular.ttc"}},
         "NotoSansCJK-Regular.ttc",
         "NotoSansCJK-Regular.ttc",
         "NotoSansCJK-Regular.ttc"},
    };
    for (const TableCase& c : cases) {
        // Emptied for each case, or a font left from the one before would hide a missing file.
        fs::remove_all(m_root / "fonts");
        fs::create_directories(m_root / "fonts");
        for (const auto& [from, name] : c.files) systemFont(from, name);
        // Built anew for each case after the fonts are in place. With no bold file the bold name
        // gets the regular one; with only a CJK face, all three lookups end there.
        PhoneFontTable table((m_root / "fonts").string());
        EXPECT_EQ(table.systemFont("ArialMT").path, fontPath(c.arial)) << c.name;
        EXPECT_EQ(table.systemFont("Arial-BoldMT").path, fontPath(c.arialBold)) << c.name;
        EXPECT_EQ(table.fallbackFor(U'체').path, fontPath(c.cjk)) << c.name;
    }
    // Falling through to another file is not reported; across all four cases nothing is logged.
    EXPECT_EQ(fontLogLines(), 0u);
}

TEST_F(PhonePlatformTest, APhoneWithNoneOfTheFilesLogsOnceAndFindsNoFace) {
    PhoneFontTable table((m_root / "fonts").string());
    for (const char* name : {"ArialMT", "Arial-BoldMT", "sans-serif"})
        EXPECT_FALSE(table.systemFont(name).found()) << name;
    EXPECT_FALSE(table.fallbackFor(U'체').found());
    // Four lookups have failed by now, three by name and one by character, yet they share one
    // line.
    EXPECT_EQ(fontLogLines(), 1u);
}

// Every system name the game draws with, asked of the rasteriser: still the table's one line.
TEST_F(PhonePlatformTest, TextInSystemFontsOnAPhoneWithNoneLogsOneLineInAll) {
    // The rasteriser asks the shared table, so that one is redirected here and not a local copy.
    PhoneFontTable::system().setDirectory((m_root / "fonts").string());
    engine::FontRasterizer& fonts = engine::FontRasterizer::getInstance();
    for (const char* name : {"ArialMT", "Arial-BoldMT", "Helvetica"})
        EXPECT_FALSE(fonts.renderText("Score", engine::TextStyle(name, 24.f))) << name;
    EXPECT_EQ(fontLogLines(), 1u);
    // The shared table outlives the test and must point at its usual folder again for whatever
    // runs next.
    PhoneFontTable::system().setDirectory(PhoneFontTable::SYSTEM_FONT_DIRECTORY);
}

std::size_t inkOf(const engine::Image& image) {
    std::size_t ink = 0;
    // Starts at 3 to read the fourth byte of each pixel, its alpha. A value of 128 is not counted,
    // 129 is.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) ink += image.pixels[i] > 128;
    return ink;
}

// The game's font comes from the assets; the Hangul it lacks from the table's CJK face.
TEST_F(PhonePlatformTest, KoreanTextIsDrawnFromTheGameFontAndTheTablesCjkFace) {
    // The real assets are needed here, as the style below names a font inside them.
    useAssets(KORVALO_ASSET_DIR);
    systemFont(LIBERATION + "LiberationSans-Regular.ttf", "Roboto-Regular.ttf");
    systemFont(CJK_FACE, "DroidSansFallback.ttf");
    PhoneFontTable::system().setDirectory((m_root / "fonts").string());
    engine::FontRasterizer& fonts = engine::FontRasterizer::getInstance();
    const engine::TextStyle style("font/DomBold BT.ttf", 32.f);

    const auto korean = fonts.renderText("체력 회복", style);
    // Replacement characters in the same layout as the Korean text: two, a space and two more. If
    // Hangul were drawn as such boxes, both images would hold the same ink.
    const auto replaced = fonts.renderText("\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD", style);
    const auto latin = fonts.renderText("Score", style);
    // All three are checked before use, since the lines below dereference the results.
    ASSERT_TRUE(korean && replaced && latin);
    EXPECT_GT(inkOf(*korean), 0u);
    EXPECT_NE(inkOf(*korean), inkOf(*replaced)) << "Hangul drawn as replacement boxes";
    EXPECT_EQ(fontLogLines(), 0u) << "the asset font opened and the fallback was found";
    PhoneFontTable::system().setDirectory(PhoneFontTable::SYSTEM_FONT_DIRECTORY);
}

}  // namespace
