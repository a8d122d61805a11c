/*
 * Drives the layer stack and the two ways input reaches it, touches sent through the director and
 * the back key. Building a test layer puts it on the stack, and each one writes what it hears into
 * the journal of the fixture, so a test compares the journal with the calls it expects, order
 * included. The stack and the director are singletons shared by the tests, so each test must leave
 * them without layers or fingers down, which the teardown sees to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStatus.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItem.h"
#include "ui/Layer.h"
#include "ui/LayerTouchDispatcher.h"
#include "ui/ScreenFixture.h"
#include "ui/UILayerManager.h"

namespace {

// A layer that records its back keys and button activations in a journal it shares with the other
// layers of the test. The journal is held by reference and must outlive the layer.
class TestLayer : public Layer {
  public:
    static TestLayer* create(const std::string& name, std::vector<std::string>& journal) {
        auto* layer = new TestLayer(name, journal);
        layer->init();
        layer->autorelease();
        return layer;
    }

    bool onKeyBackClicked() override {
        m_journal.push_back(m_name + " back");
        return consumesBack;
    }

    // Adds the button as a child, to place it, and registers it as a menu item, to have it
    // pressed. The position is relative to the layer.
    engine::MenuItem* addButton(const std::string& name, float x, float y) {
        engine::MenuItem* item = engine::MenuItem::create();
        item->setContentSize({100, 100});
        item->setPosition(x, y);
        item->setCallback([this, name](engine::Ref*) { m_journal.push_back(name + " activated"); });
        addChild(item);
        registerMenuItem(item);
        return item;
    }

    bool consumesBack = false;

  private:
    TestLayer(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}

    std::string m_name;
    // Owned by the fixture; its teardown lets the layers go before this vector is destroyed.
    std::vector<std::string>& m_journal;
};

class LayerStackTest : public ScreenFixture {
  protected:
    // Fingers are lifted first, since a test may end with one still down, and both touch ids used
    // here are cancelled. Removed layers are still referenced by the stack's removed list and new
    // ones by the autorelease pool, so both are emptied before the base fixture shuts down.
    void TearDown() override {
        director.handleTouchesCancel({touchAt({0, 0}, 0), touchAt({0, 0}, 1)});
        while (Layer* layer = stack.getTopLayer()) stack.removeLayer(layer);
        stack.clearRemovedLayers();
        engine::AutoreleasePool::getInstance().drain();
        ScreenFixture::TearDown();
    }

    TestLayer* layer(const std::string& name) { return TestLayer::create(name, journal); }

    engine::Director& director = engine::Director::getInstance();
    UILayerManager& stack = *UILayerManager::getInstance();
    std::vector<std::string> journal;
};

TEST_F(LayerStackTest, LayersStackUpAsTheyAreBuiltAndMoveOnlyWhenAsked) {
    TestLayer* bottom = layer("bottom");
    TestLayer* top = layer("top");
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.getTopLayer(), top);
    // Positions count down from the top: 1 is the layer beneath it, and one past the end gives
    // null.
    EXPECT_EQ(stack.getLayer(1), bottom);
    EXPECT_EQ(stack.getLayer(2), nullptr);

    stack.addLayerToTop(bottom);
    EXPECT_EQ(stack.getTopLayer(), top) << "adding a layer already on the stack must not move it";
    EXPECT_TRUE(stack.moveLayerToTop(bottom));
    EXPECT_EQ(stack.getTopLayer(), bottom);

    // The test's own reference keeps the layer alive, so its count can still be read after the
    // removed list has let go.
    bottom->retain();
    const unsigned int references = bottom->getReferenceCount();
    stack.removeLayer(bottom);
    EXPECT_FALSE(stack.containsLayer(bottom));
    EXPECT_FALSE(stack.moveLayerToTop(bottom));
    EXPECT_EQ(bottom->getReferenceCount(), references) << "the removed list keeps the stack's reference";
    stack.clearRemovedLayers();
    EXPECT_EQ(bottom->getReferenceCount(), references - 1);
    bottom->release();
}

TEST_F(LayerStackTest, ALayerClaimsTouchesInsideItsRectangleAndTheRestFallThrough) {
    TestLayer* screen = layer("screen");
    screen->addButton("screen button", 500, 100);
    TestLayer* panel = layer("panel");
    // The panel covers x 400 to 600 and y 300 to 500, so its button at 100, 100 stands at 500, 400
    // on the screen. The second tap, at 500, 100, passes below the panel and reaches the screen's
    // button.
    panel->setContentSize({200, 200});
    panel->setPosition(400, 300);
    panel->setVisible(false);
    panel->addButton("panel button", 100, 100);

    tapAt({500, 400});
    tapAt({500, 100});
    EXPECT_EQ(journal, (std::vector<std::string>{"panel button activated", "screen button activated"}))
        << "a hidden layer on the stack is still asked";

    // Until now the screen layer took whatever the panel did not. Shrunk to 300 by 300 it no
    // longer reaches 900, 550, and neither does the panel.
    screen->setContentSize({300, 300});
    director.handleTouchesBegin({touchAt({900, 550})});
    EXPECT_EQ(LayerTouchDispatcher::getInstance()->getTouchOwner(), nullptr) << "outside every layer";
}

TEST_F(LayerStackTest, APressFollowsTheFingerAcrossButtonsAndEndsWhenItSlidesOff) {
    TestLayer* screen = layer("screen");
    screen->addButton("a", 100, 100);
    screen->addButton("b", 300, 100);

    director.handleTouchesBegin({touchAt({100, 100})});
    // The move lands directly on the other button, so the press passes from a to b and the release
    // activates b alone.
    director.handleTouchesMove({touchAt({300, 100})});
    director.handleTouchesEnd({touchAt({300, 100})});
    EXPECT_EQ(journal, (std::vector<std::string>{"b activated"}));

    journal.clear();
    director.handleTouchesBegin({touchAt({100, 100})});
    // There is no button at 600, 400, so the press ends here, and neither the move back nor the
    // release revives it.
    director.handleTouchesMove({touchAt({600, 400})});
    director.handleTouchesMove({touchAt({100, 100})});
    director.handleTouchesEnd({touchAt({100, 100})});
    EXPECT_TRUE(journal.empty()) << "sliding back onto the button does not press it again";
}

// Four buttons share one spot. The hidden and the disabled one were registered first and are still
// passed over, then the order of registration decides between the other two. Visibility is read
// from the button itself, not from its parents, so a button under a hidden node can still be
// pressed.
TEST_F(LayerStackTest, HiddenOrDisabledButtonsAreNeverHitAndTheFirstRegisteredWins) {
    TestLayer* screen = layer("screen");
    engine::MenuItem* hidden = screen->addButton("hidden", 100, 100);
    hidden->setVisible(false);
    engine::MenuItem* disabled = screen->addButton("disabled", 100, 100);
    disabled->setEnabled(false);
    screen->addButton("first", 100, 100);
    screen->addButton("second", 100, 100);
    engine::Node* hiddenParent = engine::Node::create();
    hiddenParent->setVisible(false);
    screen->addChild(hiddenParent);
    engine::MenuItem* underHiddenParent = engine::MenuItem::create();
    underHiddenParent->setContentSize({50, 50});
    underHiddenParent->setPosition(700, 300);
    underHiddenParent->setCallback(
        [this](engine::Ref*) { journal.push_back("child of hidden parent activated"); });
    hiddenParent->addChild(underHiddenParent);
    // Registered by hand because addButton would have made the layer itself the parent.
    screen->registerMenuItem(underHiddenParent);

    tapAt({100, 100});
    tapAt({700, 300});
    EXPECT_EQ(journal, (std::vector<std::string>{"first activated", "child of hidden parent activated"}));
}

TEST_F(LayerStackTest, TheClaimingLayerOwnsTheTouchUntilItLeavesTheStack) {
    TestLayer* screen = layer("screen");
    engine::MenuItem* button = screen->addButton("screen button", 100, 100);
    TestLayer* panel = layer("panel");
    // Small and far from the touches, so the panel lies on top of the stack without claiming them.
    panel->setContentSize({10, 10});
    panel->setPosition(900, 500);

    director.handleTouchesBegin({touchAt({100, 100})});
    EXPECT_TRUE(button->isSelected());
    // Touch 0 still holds the button, so touch 1 finds nothing to press.
    director.handleTouchesBegin({touchAt({120, 100}, 1)});
    EXPECT_EQ(LayerTouchDispatcher::getInstance()->getTouchOwner(), screen)
        << "a second touch is claimed by the layer even though it presses nothing";
    director.handleTouchesCancel({touchAt({120, 100}, 1)});

    // Both fingers are down when the layer leaves the stack, so neither release may activate the
    // button.
    director.handleTouchesBegin({touchAt({100, 100}, 1)});
    stack.moveLayerToTop(panel);
    stack.removeLayer(screen);
    director.handleTouchesEnd({touchAt({100, 100}), touchAt({100, 100}, 1)});
    EXPECT_TRUE(journal.empty()) << "a layer that left the stack hears nothing more of its touch";
    // Back on the stack, the layer is taken off again by the teardown together with the panel.
    stack.addLayerToTop(screen);
    stack.clearRemovedLayers();
}

// The key is offered from the top down and stops at the first layer that returns true. With top
// consuming it the others hear nothing; once top declines, middle declines too and bottom ends the
// round.
TEST_F(LayerStackTest, TheBackKeyGoesDownTheStackUntilALayerConsumesIt) {
    back();
    EXPECT_TRUE(journal.empty());

    TestLayer* bottom = layer("bottom");
    bottom->consumesBack = true;
    layer("middle");
    TestLayer* top = layer("top");
    top->consumesBack = true;
    back();
    EXPECT_EQ(journal, (std::vector<std::string>{"top back"}));

    journal.clear();
    top->consumesBack = false;
    back();
    EXPECT_EQ(journal, (std::vector<std::string>{"top back", "middle back", "bottom back"}));

    journal.clear();
    // Even with bottom ready to consume it, the key must reach no layer while this flag is set;
    // the menu key leaves no entry either.
    GameStatus::p_isSwitchingScene = true;
    back();
    director.handleKey(engine::KeypadKey::MENU);
    EXPECT_TRUE(journal.empty()) << "no layer hears the back key while the scene changes";
}

}  // namespace
