// Damage to any asset file is found and named before it can blank a screen: in a file the first
// screens need, the start ends with status 2 naming it; in a later one, one log line names it and
// the game plays on without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/AssetAudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/io/AssetManifest.h"
#include "engine/io/FileUtils.h"
#include "host/desktop/KorvaloProcess.h"
#include "resources/AssetCatalog.h"
#include "resources/FontConstant.h"
#include "resources/ResourceName.h"
#include "support/AssetTree.h"
#include "support/TemporaryDirectory.h"

namespace fs = std::filesystem;
using engine::AssetManifest;

namespace {

namespace images = ResourceName::Image;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

// The manifest made again for the files as they are now, so that only the game's own reading of
// them can find what is wrong.
void resealManifest(const fs::path& assets) {
    std::string error;
    auto manifest = AssetManifest::parse(readBytes(assets / AssetManifest::FILE_NAME), error);
    ASSERT_TRUE(manifest) << error;
    std::map<std::string, AssetManifest::Entry> entries;
    for (const auto& [name, entry] : manifest->entries()) {
        const std::string bytes = readBytes(assets / name);
        entries[name] =
            AssetManifest::describe({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
    }
    writeBytes(assets / AssetManifest::FILE_NAME, AssetManifest::format(entries));
}

// The sheet's last frame the game asks for gets another name of the same length.
void renameAFrame(const fs::path& plist) {
    const auto& sheets = AssetCatalog::sheets();
    const auto sheet = std::find_if(sheets.begin(), sheets.end(), [&](const AssetCatalog::Sheet& s) {
        return plist.string().ends_with(s.plist);
    });
    ASSERT_NE(sheet, sheets.end());
    std::string text = readBytes(plist);
    const std::string key = std::string("<key>") + sheet->frames.back() + "</key>";
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    text[at + 5] ^= 0x20;
    writeBytes(plist, text);
}

std::size_t linesNaming(const std::string& log, const std::string& file) {
    std::istringstream lines(log);
    std::size_t naming = 0;
    for (std::string line; std::getline(lines, line);) naming += line.find(file) != std::string::npos;
    return naming;
}

class DamagedAssetFilesTest : public ::testing::Test {
  protected:
    // Headless, with the assets in `tree`.
    Outcome play(const fs::path& tree, const std::string& arguments) {
        return runKorvalo("--headless " + arguments + " --assets " + tree.string() + " --data-dir " +
                              (dir.path() / "data").string(),
                          dir.path() / "errors");
    }
    std::string errors() const { return readAll(dir.path() / "errors"); }

    TemporaryDirectory dir;
};

const char* const CORE_FILES[] = {
    AssetManifest::FILE_NAME,
    images::Cover::COVER_PLIST,
    images::Cover::COVER,
    images::Shared::SHARED_PLIST,
    images::Shared::SHARED,
    images::Game::GAME_01_PLIST,
    images::Game::GAME_01,
    images::Game::GAME_02_PLIST,
    images::Game::GAME_02,
    images::Game::GAME_03_PLIST,
    images::Game::GAME_03,
    images::Game::GAME_04_PLIST,
    images::Game::GAME_04,
    images::Cover::COVER_BACKGROUND_01,
    images::Cover::COVER_BACKGROUND_02,
    images::Shared::SHARED_NUMBER_BLUE,
    images::Shared::SHARED_NUMBER_WHITE,
    images::Shared::SHARED_NUMBER_YELLOW,
};

struct Damage {
    const char* what;
    void (*make)(const fs::path& assets, const fs::path& file);
    bool sheetsOnly;
};

const Damage CORE_DAMAGES[] = {
    {"FlippedBit", [](const fs::path&, const fs::path& file) { flipABitHalfway(file); }, false},
    {"Truncation", [](const fs::path&, const fs::path& file) { truncateHalfway(file); }, false},
    {"RenamedFrame",
     [](const fs::path&, const fs::path& file) {
         ownCopy(file);
         renameAFrame(file);
     },
     true},
    // Only the check of the frames the game asks for can find this one.
    {"RenamedFrameInAManifestMadeForIt",
     [](const fs::path& assets, const fs::path& file) {
         ownCopy(file);
         renameAFrame(file);
         ownCopy(assets / AssetManifest::FILE_NAME);
         resealManifest(assets);
     },
     true},
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.what; }

class DamagedCoreFileTest : public DamagedAssetFilesTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCoreFileTest, EachCoreFileDamagedInTurnEndsTheStartNamingIt) {
    const Damage& damage = GetParam();
    for (const std::string file : CORE_FILES) {
        if (damage.sheetsOnly && !file.ends_with(".plist")) continue;
        SCOPED_TRACE(file);
        TemporaryDirectory damaged;
        linkAssetTree(KORVALO_ASSET_DIR, damaged.path());
        damage.make(damaged.path(), damaged.path() / file);
        const Outcome run = play(damaged.path(), "--frames 1");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(errors().find("korvalo: the game's file " + file + " is missing or damaged\n"),
                  std::string::npos)
            << errors();
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedCoreFileTest, ::testing::ValuesIn(CORE_DAMAGES),
                         [](const auto& info) { return std::string(info.param.what); });

// What a new player's run opens after the start, in two sets that can be damaged together: a
// damaged property list hides its sheet's picture, so the monster sheets' pictures go in a run of
// their own. The texts, the label font, the monster sheets' property lists, the scenery and the hero
// in his first equipment; then the monster sheets' pictures.
std::vector<std::vector<std::string>> laterFilesOfARun() {
    std::vector<std::string> first = {"Resources.en/strings.xml", FontConstant::DOM_BOLD}, second;
    for (const AssetCatalog::Sheet& sheet : AssetCatalog::sheets()) {
        if (std::string(sheet.plist).find("/monster/") == std::string::npos) continue;
        first.emplace_back(sheet.plist);
        second.emplace_back(sheet.texture);
    }
    first.insert(first.end(), AssetCatalog::runScenery().begin(), AssetCatalog::runScenery().end());
    for (const std::string image : AssetCatalog::standaloneImages())
        if (image.starts_with("images/hero/") &&
            (image.ends_with("_1.png") || image.ends_with("_common.png")))
            first.push_back(image);
    return {first, second};
}

TEST_F(DamagedAssetFilesTest, EachDamagedLaterFileIsNamedInOneLogLineAndTheRunPlaysOn) {
    for (const std::vector<std::string>& files : laterFilesOfARun()) {
        SCOPED_TRACE(files.front());
        TemporaryDirectory damaged;
        linkAssetTree(KORVALO_ASSET_DIR, damaged.path());
        for (const std::string& file : files) flipABitHalfway(damaged.path() / file);
        const Outcome run = play(damaged.path(), "--autoplay --seed 1 --frames 700 --report");
        ASSERT_EQ(run.exitCode, 0) << errors();
        EXPECT_EQ(lastLine(run.out).rfind("{\"scene\":\"run\",\"frames\":700,", 0), 0u) << run.out;
        const std::string log = errors();
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            EXPECT_EQ(linesNaming(log, file), 1u) << log;
        }
    }
}

// The desktop mixer opens sounds by path, past the engine's reading: they are checked before.
TEST_F(DamagedAssetFilesTest, ADamagedSoundIsNamedOnceAndNeverReachesTheMixer) {
    const std::string damaged = ResourceName::Audio::PROP_COIN, whole = ResourceName::Audio::PROP_LIFE;
    TemporaryDirectory assets;
    linkAssetTree(KORVALO_ASSET_DIR, assets.path());
    flipABitHalfway(assets.path() / damaged);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({assets.path().string()});
    std::string error;
    ASSERT_TRUE(files.loadAssetManifest(error)) << error;
    engine::RecordingAudioPlayer mixer;
    AssetAudioPlayer audio(mixer);
    testing::internal::CaptureStderr();
    audio.preloadEffect(damaged);
    EXPECT_EQ(audio.playEffect(damaged, false), 0u);
    audio.playBackgroundMusic(damaged, true);
    audio.preloadEffect(whole);
    const std::string log = testing::internal::GetCapturedStderr();
    files.forgetAssetManifest();
    EXPECT_EQ(linesNaming(log, damaged + " is damaged"), 1u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line in all: " << log;
    EXPECT_EQ(mixer.count("preloadEffect", damaged), 0u);
    ASSERT_EQ(mixer.calls().size(), 1u);
    EXPECT_EQ(mixer.calls()[0].path, (assets.path() / whole).string());
}

}  // namespace
