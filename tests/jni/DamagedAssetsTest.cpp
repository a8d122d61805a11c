// A phone's host whose core assets are missing or damaged: nativeInit launches nothing and throws,
// naming the file, instead of leaving a black screen.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "JvmTest.h"
#include "NativeInit.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessContext.h"
#include "resources/ResourceName.h"
#include "support/AssetTree.h"
#include "support/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

using DamagedAssetsTest = JvmTest;

TEST_F(DamagedAssetsTest, AMissingOrDamagedCoreAssetFailsTheLaunchNamingIt) {
    // The context outlives the loop, so each case fails on its file and not for want of a surface.
    const auto context = engine::HeadlessContext::create(1024, 614);
    ASSERT_NE(context, nullptr);
    namespace images = ResourceName::Image;
    struct Damage {
        const char* file;
        std::function<void(const fs::path&)> make;
    };
    // Two files are removed, one is cut short and one is replaced by a stump of XML. The plist is
    // removed before the stump is written, because opening a linked file for writing would write
    // through to its target.
    const Damage cases[] = {
        {images::Cover::COVER_BACKGROUND_01, [](const fs::path& f) { fs::remove(f); }},
        {images::Shared::SHARED, truncateHalfway},
        {images::Game::GAME_01_PLIST,
         [](const fs::path& f) { fs::remove(f), std::ofstream(f) << "<plist>"; }},
        {images::Shared::SHARED_NUMBER_WHITE, [](const fs::path& f) { fs::remove(f); }},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.file);
        // Each case gets a fresh tree, so one case's damage can't be what fails the next.
        TemporaryDirectory assets;
        linkAssetTree(KORVALO_ASSET_DIR, assets.path());
        damage.make(assets.path() / damage.file);
        // The damaged tree is the one path given, which keeps an intact copy elsewhere from
        // standing in for the file.
        engine::FileUtils::getInstance().setSearchPaths({assets.path().string()});
        testing::internal::CaptureStderr();
        EXPECT_EQ(nativeInitFailure(),
                  std::string("the game's file ") + damage.file + " is missing or damaged");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(damage.file), std::string::npos) << "not in the log: " << log;
        // No request to the activity may be recorded: a launch that got as far as its first scene
        // would have asked for the banner.
        EXPECT_EQ(Jvm::callStrings(ACTIVITY, "takeRequests"), std::vector<std::string>{})
            << "something launched";
    }
}

}  // namespace
