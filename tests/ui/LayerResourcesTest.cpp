/*
 * Checks what a layer gives back when it leaves a running scene: its place on the layer stack and
 * the textures that sprites were created for in its name. Two panels share one texture and the
 * first also holds one created as global, so taking the panels out one after the other shows when
 * each texture leaves the cache.
 */
#include <gtest/gtest.h>

#include "app/GameStatus.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "support/HeadlessGame.h"
#include "ui/Layer.h"
#include "ui/UILayerManager.h"

namespace {

class Panel : public Layer {
  public:
    static Panel* create() {
        auto* layer = new Panel();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

class LayerResourcesTest : public HeadlessGame {};

TEST_F(LayerResourcesTest, ALayerLeavingTheSceneGivesBackWhatItLoadedAndLeavesTheStack) {
    const char* shared = ResourceName::Image::Equip::EQUIP_PAPER_BACKGROUND_01;
    const char* global = ResourceName::Image::Game::GAME_BLOOD_02;
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    ResourceManager& resources = *ResourceManager::getInstance();
    engine::Scene* scene = engine::Scene::create();
    Panel* first = Panel::create();
    Panel* second = Panel::create();
    scene->addChild(first);
    scene->addChild(second);
    engine::Director::getInstance().runWithScene(scene);
    frame();
    first->addChild(resources.createSprite(first, shared));
    second->addChild(resources.createSprite(second, shared));
    first->addChild(resources.createSprite(first, global, true));
    ASSERT_NE(textures.getTextureForKey(shared), nullptr);

    // Set by hand, so that the removal below has a flag to clear.
    GameStatus::p_isSwitchingScene = true;
    first->removeFromParent();
    EXPECT_FALSE(GameStatus::p_isSwitchingScene) << "the first layer to leave ends the change of scene";
    EXPECT_FALSE(UILayerManager::getInstance()->containsLayer(first));
    EXPECT_NE(textures.getTextureForKey(shared), nullptr) << "the second layer still uses it";
    // With its last user gone, the shared texture must leave the cache.
    second->removeFromParent();
    EXPECT_EQ(textures.getTextureForKey(shared), nullptr);
    // Created with true as its last argument, the global texture outlives the layer it was created
    // for.
    EXPECT_NE(textures.getTextureForKey(global), nullptr);
}

}  // namespace
