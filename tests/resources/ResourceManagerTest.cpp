/*
 * Checks how the resource manager counts the uses of an image and when a cached texture or frame
 * goes away. Two plain nodes stand in for screens: a test creates sprites, frames or labels on
 * behalf of one of them, releases that owner, then asks the engine's own caches what is left. The
 * manager and the caches are shared by the whole process, so the fixture releases both owners and
 * drops the sprite frames after each test.
 */
#include <gtest/gtest.h>

#include "HeadlessGL.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"

namespace {

namespace Cover = ResourceName::Image::Cover;
namespace Game = ResourceName::Image::Game;

class ResourceManagerTest : public rendertest::HeadlessGL {
  protected:
    // The nodes come from create() with no lasting reference of their own, so the retain keeps
    // them valid as owners until TearDown gives it back.
    void SetUp() override {
        engine::FileUtils::getInstance().setSearchPaths({KORVALO_ASSET_DIR});
        titleScreen = engine::Node::create();
        equipScreen = engine::Node::create();
        titleScreen->retain();
        equipScreen->retain();
    }
    // The manager lets go of both owners while their nodes still exist. A test that has already
    // released an owner is no problem, since a second release does nothing.
    void TearDown() override {
        manager.releaseResources(titleScreen);
        manager.releaseResources(equipScreen);
        titleScreen->release();
        equipScreen->release();
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        HeadlessGL::TearDown();
    }

    static bool textureCached(const char* name) {
        return engine::TextureCache::getInstance().getTextureForKey(name) != nullptr;
    }
    static bool frameCached(const char* name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr;
    }

    ResourceManager& manager = *ResourceManager::getInstance();
    engine::Node* titleScreen = nullptr;
    engine::Node* equipScreen = nullptr;
};

TEST_F(ResourceManagerTest, AnImageStaysCachedUntilEveryOwnerHasLeft) {
    ASSERT_NE(manager.createSprite(titleScreen, Game::HERO_HEAD_1), nullptr);
    ASSERT_NE(manager.createSprite(equipScreen, Game::HERO_HEAD_1), nullptr);
    manager.createSprite(equipScreen, Game::HERO_HEAD_1);
    // The count follows creations, not owners: one for titleScreen and two for equipScreen make 3.
    // Releasing equipScreen takes off both of its uses at once and leaves 1, so the texture stays.
    EXPECT_EQ(manager.getTextureCount(Game::HERO_HEAD_1), 3);
    manager.releaseResources(equipScreen);
    EXPECT_TRUE(textureCached(Game::HERO_HEAD_1));
    manager.releaseResources(titleScreen);
    EXPECT_FALSE(textureCached(Game::HERO_HEAD_1));
    EXPECT_EQ(manager.getTextureCount(Game::HERO_HEAD_1), 0);
    manager.releaseResources(titleScreen);  // an owner without a holder: nothing
}

TEST_F(ResourceManagerTest, AGlobalResourceIsNeverReleased) {
    // One owner passing true is enough: the later creation without the flag does not make the
    // image releasable again.
    manager.createSprite(titleScreen, Game::HERO_BODY_1, true);
    manager.createSprite(equipScreen, Game::HERO_BODY_1);
    manager.releaseResources(titleScreen);
    manager.releaseResources(equipScreen);
    EXPECT_TRUE(textureCached(Game::HERO_BODY_1));
}

TEST_F(ResourceManagerTest, AFrameOfAWholeImageIsDroppedWithItsOwner) {
    engine::SpriteFrame* frame = manager.createFrame(titleScreen, Game::HERO_LEFT_ARM_COMMON);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), (engine::Rect{0, 0, 41, 62}));
    EXPECT_EQ(manager.createFrame(equipScreen, Game::HERO_LEFT_ARM_COMMON), frame) << "the cached frame";
    // The second request returns the cached frame without raising the frame count, yet it
    // registers equipScreen for the texture. That is why titleScreen leaving drops the frame but
    // not the picture under it.
    EXPECT_EQ(manager.getFrameCount(Game::HERO_LEFT_ARM_COMMON), 1);
    manager.releaseResources(titleScreen);
    EXPECT_FALSE(frameCached(Game::HERO_LEFT_ARM_COMMON));
    EXPECT_TRUE(textureCached(Game::HERO_LEFT_ARM_COMMON)) << "still registered by the second owner";
}

TEST_F(ResourceManagerTest, SheetFramesOutliveTheirOwnerWhileItsTextureGoes) {
    ASSERT_TRUE(manager.loadPlist(titleScreen, Cover::COVER_PLIST, Cover::COVER));
    engine::Sprite* title = manager.createSprite(titleScreen, Cover::COVER_TITLE);
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->displayFrame(), nullptr) << "made from the sheet's frame";
    manager.releaseResources(titleScreen);
    // Frames that came from a sheet are not counted against the owner, unlike a frame made from a
    // whole image, so only the sheet's texture goes.
    EXPECT_TRUE(frameCached(Cover::COVER_TITLE));
    EXPECT_FALSE(textureCached(Cover::COVER));
}

TEST_F(ResourceManagerTest, MissingPicturesGiveNothingAndBreakNoCount) {
    EXPECT_EQ(manager.createSprite(titleScreen, "images/none.png"), nullptr);
    EXPECT_EQ(manager.createFrame(titleScreen, "images/none.png"), nullptr);
    EXPECT_EQ(manager.createSprite(titleScreen, nullptr), nullptr);
    manager.releaseResources(titleScreen);
    EXPECT_EQ(manager.getTextureCount("images/none.png"), 0);
}

TEST_F(ResourceManagerTest, NumberLabelsRegisterTheirDigitStrip) {
    engine::LabelAtlas* label = manager.createLabelAtlas(
        titleScreen, "250", ResourceName::Image::Shared::SHARED_NUMBER_WHITE, 22, 30, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "250");
    EXPECT_EQ(manager.getTextureCount(ResourceName::Image::Shared::SHARED_NUMBER_WHITE), 1);
    manager.releaseResources(titleScreen);
    EXPECT_FALSE(textureCached(ResourceName::Image::Shared::SHARED_NUMBER_WHITE));
}

}  // namespace
