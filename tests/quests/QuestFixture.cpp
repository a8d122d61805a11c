/*
 * Loads the sprite sheets once for a whole suite of quest tests and drops their frames when the
 * suite ends, before the base class does its own teardown.
 */
#include "quests/QuestFixture.h"

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "ui/LayerTouchDispatcher.h"

void QuestFixture::loadGameSheets() {
    engine::FileUtils::getInstance().addSearchPath(KORVALO_ASSET_DIR);
    using namespace ResourceName::Image;
    const char* const sheets[][2] = {{Shared::SHARED_PLIST, Shared::SHARED},
                                     {Game::GAME_01_PLIST, Game::GAME_01},
                                     {Game::GAME_02_PLIST, Game::GAME_02},
                                     {Game::GAME_03_PLIST, Game::GAME_03},
                                     {Game::GAME_04_PLIST, Game::GAME_04}};
    for (const auto& [plist, texture] : sheets)
        ASSERT_TRUE(ResourceManager::getInstance()->loadPlist(nullptr, plist, texture, true)) << plist;
    // Made on first use and kept for the process, so not a test's leak.
    LayerTouchDispatcher::getInstance();
    // SetUp counts the live engine objects and TearDown drains the pool before it compares.
    // Anything still waiting here would be counted first and freed later, and the first test would
    // end below its start.
    engine::AutoreleasePool::getInstance().drain();
}

void QuestFixture::TearDownTestSuite() {
    engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    HeadlessGL::TearDownTestSuite();
}
