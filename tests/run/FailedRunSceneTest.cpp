// In a process of its own: a game whose digit strips go missing cannot build its next run layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameStatus.h"
#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "app/top/NativeEntries.h"
#include "data/GameData.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/TextureCache.h"
#include "resources/ResourceName.h"
#include "run/Game.h"
#include "support/AssetTree.h"
#include "support/TemporaryDirectory.h"
#include "ui/UILayerManager.h"

namespace fs = std::filesystem;

namespace {

// The digit strips go missing after the launch, so the next run layer fails once its panels exist.
TEST(FailedRunSceneTest, ARunLayerThatCannotBeBuiltLeavesNoLayerBehind) {
    TemporaryDirectory assets;
    linkAssetTree(KORVALO_ASSET_DIR, assets.path());
    const std::unique_ptr<engine::HeadlessContext> context = engine::HeadlessContext::create(1024, 614);
    ASSERT_NE(context, nullptr);
    engine::FileUtils::getInstance().setSearchPaths({assets.path().string()});
    InMemoryHost host;
    Host::setInstance(&host);
    GameStatus::p_isDebug = true;
    ASSERT_TRUE(NativeEntries::surfaceCreated(1024, 614));
    NativeEntries::drawFrame();
    ASSERT_NE(GameData::getInstance()->getGame(), nullptr);

    const char* digits = ResourceName::Image::Shared::SHARED_NUMBER_WHITE;
    fs::remove(assets.path() / digits);
    engine::TextureCache::getInstance().removeTextureForKey(
        engine::FileUtils::getInstance().fullPathForFilename(digits));
    engine::TextureCache::getInstance().removeTextureForKey(digits);
    const std::size_t layers = UILayerManager::getInstance()->size();
    EXPECT_EQ(Game::create(), nullptr);
    EXPECT_EQ(UILayerManager::getInstance()->size(), layers) << "the failed run's panels still take input";
    NativeEntries::quit();
    EXPECT_TRUE(UILayerManager::getInstance()->empty());
    Host::setInstance(nullptr);
}

}  // namespace
