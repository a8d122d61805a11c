/*
 * Each case brings the director into some state of its scene stack, and currentScreen() must then
 * name the screen of the scene on top. The three pointer lookups have to agree with that answer.
 * Scene changes are followed by a frame before anything is checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/ShownScreen.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "ui/Cover.h"
#include "ui/Equip.h"
#include "ui/ScreenFixture.h"
#include "ui/store/IAPStoreScene.h"

namespace {

struct ScreenCase {
    const char* name;
    // Leaves the screen under test running.
    std::function<void()> show;
    ShownScreen expected;
};

class ShownScreenTest : public ScreenFixture {
  protected:
    void run(engine::Scene* scene) {
        director.runWithScene(scene);
        frame();
    }

    void push(engine::Scene* scene) {
        director.pushScene(scene);
        frame();
    }

    engine::Director& director = engine::Director::getInstance();
};

TEST_F(ShownScreenTest, TheBotReadsWhichScreenRunsFromTheLayersOfTheRunningSceneOnly) {
    // The scenes are built inside the lambdas, so a case creates its own only when the loop
    // reaches it.
    const ScreenCase cases[] = {
        {"title", [&] { run(Cover::scene()); }, ShownScreen::TITLE},
        {"equipment", [&] { run(Equip::scene()); }, ShownScreen::EQUIPMENT},
        {"store", [&] { run(IAPStoreScene::create()); }, ShownScreen::STORE},
        {"store over the equipment screen",
         [&] {
             run(Equip::scene());
             push(IAPStoreScene::create());
         },
         ShownScreen::STORE},
        {"equipment back from the store",
         [&] {
             run(Equip::scene());
             push(IAPStoreScene::create());
             director.popScene();
             frame();
         },
         ShownScreen::EQUIPMENT},
        // A title built for later is on the layer stack, but not yet shown.
        {"equipment with a title waiting",
         [&] {
             run(Equip::scene());
             Cover::scene();
         },
         ShownScreen::EQUIPMENT},
        {"a scene of no screen", [&] { run(engine::Scene::create()); }, ShownScreen::OTHER},
    };
    // Before any scene runs the answer is NONE, which differs from OTHER, the answer for a running
    // scene without a known screen.
    EXPECT_EQ(currentScreen(), ShownScreen::NONE);
    for (const ScreenCase& screen : cases) {
        SCOPED_TRACE(screen.name);
        screen.show();
        EXPECT_EQ(currentScreen(), screen.expected);
        // At most one pointer may be set; for OTHER all three must be null.
        EXPECT_EQ(shownCover() != nullptr, screen.expected == ShownScreen::TITLE);
        EXPECT_EQ(shownEquip() != nullptr, screen.expected == ShownScreen::EQUIPMENT);
        EXPECT_EQ(shownStore() != nullptr, screen.expected == ShownScreen::STORE);
        // The case with the store over the equipment screen leaves two scenes, so the stack is
        // ended before the next case starts.
        director.end();
        frame();
    }
}

}  // namespace
