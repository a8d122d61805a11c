// In a process of its own: a game whose digit strips are missing cannot build its run scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameStatus.h"
#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "app/NativeEntries.h"
#include "data/GameData.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessContext.h"
#include "resources/ResourceName.h"
#include "support/TemporaryDirectory.h"
#include "ui/UILayerManager.h"

namespace fs = std::filesystem;

namespace {

// The generated assets as links, but for one file.
void linkAssetsWithout(const fs::path& assets, const fs::path& into, const fs::path& missing) {
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const fs::path relative = fs::relative(entry.path(), assets);
        if (entry.is_directory()) {
            fs::create_directories(into / relative);
        } else if (relative != missing) {
            fs::create_symlink(entry.path(), into / relative);
        }
    }
}

TEST(FailedRunSceneTest, ARunLayerThatCannotBeBuiltLeavesNoLayerBehind) {
    TemporaryDirectory assets;
    linkAssetsWithout(KORVALO_ASSET_DIR, assets.path(), ResourceName::Image::Shared::SHARED_NUMBER_WHITE);
    const std::unique_ptr<engine::HeadlessContext> context = engine::HeadlessContext::create(1024, 614);
    ASSERT_NE(context, nullptr);
    engine::FileUtils::getInstance().setSearchPaths({assets.path().string()});
    InMemoryHost host;
    Host::setInstance(&host);
    GameStatus::p_isDebug = true;

    NativeEntries::surfaceCreated(1024, 614);
    NativeEntries::drawFrame();
    EXPECT_EQ(GameData::getInstance()->getGame(), nullptr);
    EXPECT_TRUE(UILayerManager::getInstance()->empty()) << "the failed run's panels still take input";
    NativeEntries::quit();
    EXPECT_TRUE(UILayerManager::getInstance()->empty());
    Host::setInstance(nullptr);
}

}  // namespace
