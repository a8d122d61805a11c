/*
 * Drives the store screen through taps, the back key and purchases reported to the manager, and
 * checks what it shows, what it asks of the host and how it hands the screen back to the run.
 * Several tests open the store over a plain scene with the revive flag raised, then advance frame
 * by frame, since the change of scene is looked for after a frame has passed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameStatus.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "resources/ResourceName.h"
#include "support/TemporaryDirectory.h"
#include "ui/ScreenFixture.h"
#include "ui/UILayerManager.h"
#include "ui/store/IAPData.h"
#include "ui/store/IAPManager.h"
#include "ui/store/IAPStoreLayer.h"
#include "ui/store/IAPStoreScene.h"

namespace {

using Strings = std::vector<std::string>;

// Visits a node before its children and takes these in their stored order, which makes the order
// of the collected texts part of what a test checks.
void visitTree(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) visitTree(child, visit);
}

class IAPStoreLayerTest : public ScreenFixture {
  protected:
    // The revive flag lives in a singleton and would otherwise carry over into the next test.
    void TearDown() override {
        GameData::getInstance()->setWaitingForRevive(false);
        ScreenFixture::TearDown();
    }

    // The store pushed over a stand-in of the run, as the continue panel pushes it.
    IAPStoreScene* openOverRun() {
        run = engine::Scene::create();
        director.runWithScene(run);
        frame();
        GameData::getInstance()->setWaitingForRevive(true);
        IAPStoreScene* store = IAPStoreScene::create();
        director.pushScene(store);
        frame();
        return store;
    }

    static Strings labels(engine::Node* root) {
        Strings texts;
        visitTree(root, [&](engine::Node* node) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) texts.push_back(label->getString());
        });
        return texts;
    }

    engine::Director& director = engine::Director::getInstance();
    IAPManager& manager = *IAPManager::getInstance();
    engine::Scene* run = nullptr;
};

TEST_F(IAPStoreLayerTest, EachPackShowsItsCountAndThePriceKnownWhenTheStoreWasBuilt) {
    // A store pack can show the price of another id: the text set for extracrystal2 turns up
    // beside the 200 crystals of crystal2. The price for coin1 is set after the screen was built,
    // so its $1.99 stays.
    manager.getIAPData()->setPriceString("extracrystal2", "₩12,000");
    IAPStoreScene* store = IAPStoreScene::create();
    ASSERT_NE(store, nullptr);
    manager.getIAPData()->setPriceString("coin1", "₩2,500");

    EXPECT_EQ(labels(store), (Strings{"3000", "$1.99", "20000", "$9.99", "50000", "$19.99", "30", "$1.99",
                                      "200", "₩12,000", "500", "$19.99"}));
}

TEST_F(IAPStoreLayerTest, ABuyButtonAsksTheHostForItsPackAndCreditsNothingYet) {
    IAPStoreScene* store = openOverRun();
    tap(store->getIAPStoreLayer()->getBuyButton(4));
    tap(store->getIAPStoreLayer()->getBuyButton(0));

    EXPECT_EQ(host.purchases(), (Strings{"crystal2", "coin1"}));
    EXPECT_EQ(GameSave::getInstance()->getCrystal(), 0);
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::BUTTON_CLICK), 2u);
    EXPECT_EQ(director.getRunningScene(), store);
}

TEST_F(IAPStoreLayerTest, APurchaseOverTheContinueOfferReturnsToTheRunAtOnce) {
    openOverRun();
    manager.onBuy("crystal1");
    frame();
    EXPECT_EQ(director.getRunningScene(), run);
    EXPECT_EQ(GameSave::getInstance()->getCrystal(), 30);
    EXPECT_FALSE(GameSave::getInstance()->isAdStatusEnabled());
}

TEST_F(IAPStoreLayerTest, TheBackKeyOverTheContinueOfferSlidesTheStoreUpThenReturnsToTheRun) {
    IAPStoreScene* store = openOverRun();
    engine::LayerColor* content = store->getIAPStoreLayer()->getContent();
    const float restingY = content->getPositionY();

    // At ten frames the content must be above its resting place with the store still running; by
    // twenty the run must be back. The switching flag is up from the key press on.
    back();
    EXPECT_TRUE(GameStatus::p_isSwitchingScene);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_GT(content->getPositionY(), restingY);
    EXPECT_EQ(director.getRunningScene(), store);

    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(director.getRunningScene(), run);
    EXPECT_EQ(director.getSceneCount(), 1u);
}

TEST_F(IAPStoreLayerTest, APurchaseDuringTheSlideStillReturnsOnlyOnce) {
    openOverRun();
    back();
    // One frame lets the slide begin before the purchase arrives. Thirty more outlast it, so a
    // second pop at its end would show in the running scene or the scene count.
    frame();
    manager.onBuy("crystal3");
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(director.getRunningScene(), run);
    EXPECT_EQ(director.getSceneCount(), 1u);
    EXPECT_EQ(GameSave::getInstance()->getCrystal(), 500);
}

TEST_F(IAPStoreLayerTest, AStoreWhoseSheetIsMissingLeavesNothingThatTakesInput) {
    run = engine::Scene::create();
    director.runWithScene(run);
    frame();
    // Counted beforehand, since a layer left registered by the failed store could still receive
    // the back key.
    const std::size_t layers = UILayerManager::getInstance()->size();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string> roots = files.getSearchPaths();
    TemporaryDirectory noAssets;
    // An empty directory is the sole search path while the store is created, so its sheet can't be
    // found. The old paths return before any check runs.
    files.setSearchPaths({noAssets.path().string()});
    IAPStoreScene* store = IAPStoreScene::create();
    files.setSearchPaths(roots);

    EXPECT_EQ(store, nullptr);
    EXPECT_EQ(UILayerManager::getInstance()->size(), layers);
    back();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(GameStatus::p_isSwitchingScene) << "the back key reached the store that was not built";
    EXPECT_EQ(director.getRunningScene(), run);
}

}  // namespace
