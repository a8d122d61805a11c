/*
 * Drives a whole run layer without a window, from the start panel through launch, pause and
 * continue offer to the result. Input goes in as taps, the back key or direct calls on the game,
 * and time passes only when a test asks for a frame. Effects are read from the GameStatus flags,
 * the node tree, and the recorded sounds and banner requests. Fake spawners replace the real ones,
 * so a test decides which items are shown and can see when batches were requested. A run has to be
 * started and then launched by a tap before the world moves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/GameStatus.h"
#include "app/Units.h"
#include "app/top/AppDelegate.h"
#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "data/HeroData.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceName.h"
#include "run/Game.h"
#include "support/FakeSpawners.h"
#include "support/HeadlessGame.h"
#include "ui/LayerKeyDispatcher.h"
#include "ui/LayerTouchDispatcher.h"
#include "ui/QuestLayer.h"
#include "ui/UILayerManager.h"
#include "world/BasicItem.h"

namespace {

// An item that records the time of each step it gets and can run a callback during it, which lets
// a test change the list of shown items in the middle of a walk.
class Item : public BasicItem {
  public:
    // The item comes back autoreleased, so a test that takes it off the list and still reads its
    // steps has to retain it.
    static Item* create(std::function<void(Item*)> onStep = {}) {
        auto* item = new Item(std::move(onStep));
        item->init();
        item->autorelease();
        return item;
    }
    void update(float dt) override {
        steps.push_back(dt);
        if (m_onStep) m_onStep(this);
    }
    std::vector<float> steps;

  private:
    explicit Item(std::function<void(Item*)> onStep) : m_onStep(std::move(onStep)) {}
    std::function<void(Item*)> m_onStep;
};

class GameTest : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        // Milliseconds between later batches; the first batch after a launch has its own, longer
        // wait.
        spawners.interval = 700;
        HeroData::getInstance()->readHeroData();
        LayerTouchDispatcher::getInstance()->registerTouch();
        LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
        engine::Scene* scene = Game::scene();
        // A run layer prepares the real spawners; these stand in for them.
        RunSpawners::setMonsterSpawner(&spawners);
        // This has to come after Game::scene(), because building the run layer would put the real
        // spawners back in place of the fakes.
        RunSpawners::setPropSpawner(&spawners);
        game = Game::getRunning();
        ASSERT_NE(game, nullptr);
        engine::Director::getInstance().runWithScene(scene);
        frame();
    }
    void TearDown() override {
        // The game is torn down while the fakes are still registered. The pointers are cleared
        // afterwards, because the fakes are members of this fixture and disappear with it.
        HeadlessGame::TearDown();
        RunSpawners::setMonsterSpawner(nullptr);
        RunSpawners::setPropSpawner(nullptr);
    }

    void tapScreen() { tapAt({500, 300}); }
    // Starting leaves the run in the aiming phase, and the tap that follows makes the launch.
    void launch() {
        game->startGame();
        tapScreen();
    }
    engine::Vec2 pauseButtonCentre() const {
        engine::MenuItemSprite* button = game->getHud().getPauseButton();
        // This holds as long as the button's position is given in the game layer's own
        // coordinates.
        return game->convertToWorldSpace(button->getPosition());
    }
    // back() needs at least one request; the start panel has already made one by the time a test
    // runs.
    InMemoryHost::AdViewRequest lastBanner() const { return host.adViewRequests().back(); }

    FakeSpawners spawners;
    Game* game = nullptr;
};

TEST_F(GameTest, ANewRunWaitsAtTheStartPanelWithTheWorldStill) {
    EXPECT_TRUE(GameStatus::p_isGamePaused);
    EXPECT_FALSE(GameStatus::p_isGameStarted);
    EXPECT_FALSE(GameStatus::p_isLaunchFinished);
    EXPECT_TRUE(UILayerManager::getInstance()->containsLayer(game));
    EXPECT_EQ(game->getPanels().getDimLayer()->getOpacity(), 100);
    EXPECT_TRUE(game->getPanels().getDimLayer()->isVisible());
    EXPECT_FALSE(game->getHud().getDistanceDisplay()->isVisible());
    // The number goes with the panel that asks for the banner: 1 for the start panel, 2 for the
    // pause and 3 for the result. The flag tells whether the banner is shown or hidden.
    EXPECT_EQ(lastBanner(), (InMemoryHost::AdViewRequest{true, 1}));

    Item* item = Item::create();
    spawners.showMonster(item);
    frame(100);
    EXPECT_TRUE(item->steps.empty());
    EXPECT_TRUE(spawners.batchTimes.empty());
}

TEST_F(GameTest, StartingLetsTheGaugeRunUntilTheLaunchTapAndOnlyThenTheWorldMoves) {
    game->startGame();
    EXPECT_FALSE(GameStatus::p_isGamePaused);
    EXPECT_TRUE(GameStatus::p_isGameStarted);
    EXPECT_EQ(lastBanner(), (InMemoryHost::AdViewRequest{false, 1}));
    EXPECT_EQ(audio.count("playBackgroundMusic", ResourceName::Audio::BACKGROUND), 1u);
    // The gauge phase counts as started and not paused, so the missing step below shows that the
    // world also waits for the launch itself.
    Item* item = Item::create();
    spawners.showMonster(item);
    frame();
    EXPECT_TRUE(item->steps.empty()) << "aiming moves only the gauge";

    tapScreen();
    EXPECT_TRUE(GameStatus::p_isLaunchFinished);
    EXPECT_TRUE(game->getHud().getDistanceDisplay()->isVisible());
    frame();
    EXPECT_EQ(item->steps.size(), 1u);
}

TEST_F(GameTest, ALongFrameAdvancesTheWorldByTwentyFiveMillisecondsOnly) {
    launch();
    Item* item = Item::create();
    spawners.showMonster(item);
    // The 100 ms frame is cut to the maximum step. The lost 75 ms are not made up later, as the
    // next frame of 10 ms gives a step of 0.010.
    frame(100);
    frame(10);
    ASSERT_EQ(item->steps.size(), 2u);
    EXPECT_FLOAT_EQ(item->steps[0], Units::MAX_FRAME_TIME);
    EXPECT_NEAR(item->steps[1], 0.010f, 1e-4f);
}

TEST_F(GameTest, TheFirstBatchComesTwoAndAHalfSecondsOfWallClockAfterTheLaunchEvenAcrossAPause) {
    launch();
    const std::int64_t launchedAt = clock.millis();
    // One second of play and 20 * 100 ms of pause make 3 seconds, which is past the 2.5 second
    // wait. The batch is due during the pause but comes with the first frame after resuming.
    frame(1000);
    game->pauseGame();
    for (int i = 0; i < 20; ++i) frame(100);
    EXPECT_TRUE(spawners.batchTimes.empty()) << "a paused run asks for no batch";
    game->resumeGame();
    frame(16);
    ASSERT_EQ(spawners.batchTimes.size(), 1u) << "paused time counts towards the interval";
    EXPECT_GE(spawners.batchTimes[0] - launchedAt, 2500);

    // From the first batch on, the spawner's interval of 700 ms applies. Single millisecond frames
    // pin the edge: at 699 there is still one batch, and at 700 the second arrives.
    const std::int64_t firstBatch = spawners.batchTimes[0];
    while (clock.millis() - firstBatch < 699) frame(1);
    EXPECT_EQ(spawners.batchTimes.size(), 1u);
    frame(1);
    ASSERT_EQ(spawners.batchTimes.size(), 2u);
    EXPECT_EQ(spawners.batchTimes[1] - firstBatch, 700);
}

TEST_F(GameTest, EachShownMonsterIsSteppedOnceAsTheListStoodWhenTheWalkBegan) {
    launch();
    Item* late = Item::create();
    Item* second = Item::create();
    // The first item removes itself and the second, then adds another, all from inside its own
    // step. The walk therefore has to skip entries that are gone and must not reach entries that
    // were added after it began.
    Item* first = Item::create([&](Item* self) {
        spawners.takeOffMonster(self);
        spawners.takeOffMonster(second);
        spawners.showMonster(late);
    });
    Item* third = Item::create();
    for (Item* item : {first, second, third}) spawners.showMonster(item);
    // Both items leave the list during the frame, and their steps are read afterwards. Without the
    // extra references they could be destroyed before that, the first one even during its own
    // update.
    first->retain();
    second->retain();
    frame();
    EXPECT_EQ(first->steps.size(), 1u);
    EXPECT_TRUE(second->steps.empty()) << "taken off before its turn";
    EXPECT_EQ(third->steps.size(), 1u);
    EXPECT_TRUE(late->steps.empty()) << "added during the walk";
    frame();
    EXPECT_EQ(late->steps.size(), 1u);
    EXPECT_EQ(first->steps.size(), 1u);
    first->release();
    second->release();
}

TEST_F(GameTest, TheDimLayerDarkensTheDisplayUntilTheRunStarts) {
    auto brightness = [this] {
        frame();
        const engine::Image shown = shownFrame();
        const engine::Vec2 centre = pauseButtonCentre();
        // World y points up while the rows of the image run downwards, so the row is counted from
        // the bottom. A pixel takes four bytes, of which the three colour values are added up.
        const std::size_t row = static_cast<std::size_t>(shown.height - 1 - static_cast<int>(centre.y));
        const std::uint8_t* p =
            shown.pixels.data() +
            (row * static_cast<std::size_t>(shown.width) + static_cast<std::size_t>(centre.x)) * 4;
        return p[0] + p[1] + p[2];
    };
    const int dimmed = brightness();
    game->startGame();
    // The dim layer fades out over several frames, so the bright value is taken after the fade.
    for (int i = 0; i < 20; ++i) frame();
    const int lit = brightness();
    // Two black pictures would pass the comparison below, so the dimmed pixel must show something.
    // Black at alpha 100 lets 155 / 255 of the light through: a sum of 600 drops to 364. The
    // tolerance of 6 covers the rounding of three channels.
    EXPECT_GT(dimmed, 0);
    EXPECT_NEAR(dimmed, lit * 155 / 255, 6) << "black at alpha 100 over the button";
}

TEST_F(GameTest, ThePauseButtonPausesWithoutLaunching) {
    game->startGame();
    // The run is still aiming here, when a tap elsewhere on the screen would launch. The button
    // has to claim the touch before the game sees it.
    tapAt(pauseButtonCentre());
    EXPECT_TRUE(GameStatus::p_isGamePaused);
    EXPECT_FALSE(GameStatus::p_isLaunchFinished);
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::BUTTON_CLICK), 1u);
}

TEST_F(GameTest, TheQuestPanelWaitsOverTheRunAndComesBackWithThePause) {
    QuestLayer* quests = game->getPanels().getQuestLayer();
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->getParent(), game);
    EXPECT_GT(quests->getZOrder(), game->getPanels().getDimLayer()->getZOrder());
    // The y at which the panel would sit in the middle of the game layer. It rests 40 above that
    // at the start, leaves 614 downwards when the run starts, and returns 45 above it with the
    // pause.
    const float centreY = game->getContentSize().height / 2 - quests->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(quests->getPositionY(), centreY + 40);
    game->startGame();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(quests->getPositionY(), centreY + 40 - 614);
    tapScreen();
    game->pauseGame();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(quests->getPositionY(), centreY + 45) << "slid in from above";
}

TEST_F(GameTest, TheBackKeyPausesAndResumingPlaysOn) {
    launch();
    back();
    EXPECT_TRUE(GameStatus::p_isGamePaused);
    EXPECT_EQ(lastBanner(), (InMemoryHost::AdViewRequest{true, 2}));
    EXPECT_EQ(audio.count("pauseBackgroundMusic"), 1u);
    // The dim layer fades, so its final opacity is checked after the fade has had time to finish;
    // the same goes for the resume below.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(game->getPanels().getDimLayer()->getOpacity(), 100);

    game->resumeGame();
    EXPECT_FALSE(GameStatus::p_isGamePaused);
    EXPECT_EQ(lastBanner(), (InMemoryHost::AdViewRequest{false, 2}));
    EXPECT_EQ(audio.count("resumeBackgroundMusic"), 1u);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(game->getPanels().getDimLayer()->getOpacity(), 0);
}

TEST_F(GameTest, TheEndOfARunOffersAContinueThenRevivesOrShowsTheResult) {
    launch();
    frame();
    game->showSaveMe();
    EXPECT_TRUE(GameStatus::p_isGamePaused);
    EXPECT_TRUE(GameData::getInstance()->isGameOver());
    // The switch lasts while the offer moves in, and the flag has to clear by itself once it has
    // arrived.
    EXPECT_TRUE(game->isSwitchingLayer());
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(game->isSwitchingLayer()) << "the offer has arrived after a quarter second";

    game->reviveHero();
    EXPECT_FALSE(GameStatus::p_isGamePaused);
    EXPECT_FALSE(GameData::getInstance()->isGameOver());
    // The offer must be gone from the layer stack after a revival, or it would go on taking input
    // ahead of the game.
    EXPECT_EQ(UILayerManager::getInstance()->getTopLayer(), game);

    // The second offer is declined at once, without a frame in between, so the result has to cope
    // with an offer that is still moving in. The ad count of 1 covers the whole test, including
    // the first offer.
    game->showSaveMe();
    game->showResult();
    EXPECT_TRUE(GameStatus::p_isGamePaused);
    EXPECT_EQ(lastBanner(), (InMemoryHost::AdViewRequest{true, 3}));
    EXPECT_EQ(host.showAdCount(), 1);
}

TEST_F(GameTest, TheBloodOverlayFadesOverThirtyNinePlayingFramesAndHidesInTheFortieth) {
    launch();
    game->showBlood();
    for (int i = 0; i < 39; ++i) frame();
    EXPECT_TRUE(game->getHud().getBloodOverlay()->isVisible());
    // One frame before the end the overlay is almost transparent but still visible, and the next
    // frame hides it. An overlay hidden one frame early or late fails here.
    EXPECT_EQ(game->getHud().getBloodOverlay()->getOpacity(), 5);
    frame();
    EXPECT_FALSE(game->getHud().getBloodOverlay()->isVisible());
}

TEST_F(GameTest, TheHeartsOfTheLifeCountAreCentredOnTheTopEdgeAndAppearAtLaunch) {
    // The expected positions are for three lives: neighbours are 44 apart, and the middle heart
    // sits on the centre line. The array has no entries beyond these three, which is why it is
    // read only for hearts within the life count.
    ASSERT_EQ(HeroData::getInstance()->getLifeCount(), 3);
    const float centre = game->getContentSize().width / 2;
    const float expected[] = {-44, 0, 44};
    for (int i = 0; i < RunHud::MAX_LIFE_COUNT; ++i) {
        const bool ofTheLifeCount = i < 3;
        // Hearts exist up to MAX_LIFE_COUNT whatever the hero has; the tag marks those that belong
        // to the current life count.
        EXPECT_EQ(game->getHud().getHeart(i)->getTag() == RunHud::LIFE_TAG, ofTheLifeCount) << i;
        if (ofTheLifeCount) {
            EXPECT_NEAR(game->getHud().getHeart(i)->getPositionX() - centre, expected[i], 1e-3f) << i;
        }
    }
    launch();
    for (int i = 0; i < RunHud::MAX_LIFE_COUNT; ++i)
        EXPECT_EQ(game->getHud().getHeart(i)->isVisible(), i < 3) << i;
}

TEST_F(GameTest, GoingToTheBackgroundPausesOnlyARunningRun) {
    AppDelegate* app = AppDelegate::create();
    engine::Director& director = engine::Director::getInstance();
    // The run still waits at the start panel. Going away stops the music and the drawing, but as
    // the game is already paused, no pause panel opens and no click is heard.
    app->applicationDidEnterBackground();
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::BUTTON_CLICK), 0u)
        << "already paused: nothing opens";
    EXPECT_EQ(audio.count("pauseBackgroundMusic"), 1u);
    EXPECT_FALSE(director.isAnimating());
    app->applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(audio.count("resumeBackgroundMusic"), 0u) << "the music waits for a screen to resume it";

    launch();
    AudioUtil::playDeathSound();
    // While a revival is pending the run is left unpaused, although the death sound is cut off.
    // Once the flag is cleared, the same call pauses the run and plays the click that comes with
    // the pause.
    GameData::getInstance()->setWaitingForRevive(true);
    app->applicationDidEnterBackground();
    EXPECT_FALSE(GameStatus::p_isGamePaused) << "away in the store during a continue offer";
    EXPECT_EQ(audio.count("stopEffect"), 1u);

    GameData::getInstance()->setWaitingForRevive(false);
    app->applicationDidEnterBackground();
    EXPECT_TRUE(GameStatus::p_isGamePaused);
    EXPECT_EQ(audio.count("playEffect", ResourceName::Audio::BUTTON_CLICK), 1u);
    // Leaves the director animating again, since it was stopped by going to the background and is
    // shared beyond this test.
    app->applicationWillEnterForeground();
}

}  // namespace
