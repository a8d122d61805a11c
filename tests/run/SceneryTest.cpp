/*
 * Checks the moving scenery by calling its update methods directly, a sixtieth of a second at a
 * time, rather than by drawing frames. The sea tests steer through the shared run data: the
 * difference between sea speed and run speed decides whether the water rises or falls. Objects
 * created here are retained while they are stepped and released at the end.
 */
#include <algorithm>
#include <cmath>

#include "app/GameStatus.h"
#include "engine/scene/Sprite.h"
#include "run/Background.h"
#include "run/Fish.h"
#include "run/SeaWater.h"
#include "run/SeaWaterBubble.h"
#include "support/RunFixture.h"

namespace {

constexpr float FRAME = 1.f / 60.f;

class SceneryTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        sea = SeaWater::create();
        sea->retain();
        data->resetData();
    }
    void TearDown() override {
        sea->release();
        RunFixture::TearDown();
    }
    // Sea steps at a run speed that trails the sea speed of level 1 (10) by `lead`.
    template <typename Condition>
    int seaUntil(float lead, Condition condition, int limit = 5000) {
        // A lead of 5 sets a run speed of 5, and a lead of -500 one of 510. A condition that is
        // always false makes limit the exact number of steps.
        data->setSpeed(10.f - lead);
        int steps = 0;
        while (!condition() && steps < limit) {
            sea->update(FRAME);
            ++steps;
        }
        return steps;
    }
    SeaWater* sea = nullptr;
};

TEST_F(SceneryTest, TheBackgroundScrollsAtHalfTheSpeedAndCountsTheDistanceOncePerPiece) {
    Background* background = Background::create();
    background->retain();
    GameStatus::p_isLaunchFinished = false;
    background->update(FRAME);
    EXPECT_FLOAT_EQ(data->getDistance(), 0.f) << "nothing scrolls before the launch";
    GameStatus::p_isLaunchFinished = true;
    data->setSpeed(60);
    engine::Sprite* start = background->getScrollingPieces().front();
    background->update(FRAME);
    // At speed 60 the distance grows by 0.12 for each piece: three pieces give 0.36 here, and the
    // two left after the loop below give 0.24.
    EXPECT_NEAR(data->getDistance(), 0.36f, 1e-4f);
    EXPECT_NEAR(start->getPositionY(), 256 - 30, 1e-3f);
    while (background->getScrollingPieces().size() == 3) background->update(FRAME);
    const float before = data->getDistance();
    background->update(FRAME);
    EXPECT_NEAR(data->getDistance() - before, 0.24f, 1e-4f);
    data->setSpeed(5000);
    const float y = background->getScrollingPieces().front()->getPositionY();
    background->update(FRAME);
    const float fell = y - background->getScrollingPieces().front()->getPositionY();
    // Half of 5000 would be 2500, yet a fall of 500 is expected, so the scroll of one step is
    // bounded. The second case reads 500 - 1536 = -1036, when the front piece after the step
    // stands 1536 higher.
    EXPECT_TRUE(std::fabs(fell - 500) < 1e-2f || std::fabs(fell - 500 + 1536) < 1e-2f) << fell;
    background->release();
}

TEST_F(SceneryTest, ASeaWithinOnePointOfTheRunSpeedStaysPut) {
    seaUntil(
        0.9f, [] { return false; }, 100);
    EXPECT_FLOAT_EQ(sea->getWaterY(), SeaWater::START_Y);
}

TEST_F(SceneryTest, TheSeaCreepsUpHesitatesInTheEscapeWindowThenClimbsAndFinishes) {
    const int creep = seaUntil(5, [this] { return sea->getWaterHeight() >= 0; });
    EXPECT_NEAR(creep, 300, 1);
    EXPECT_FALSE(data->isDuringExtremeEscaping());
    // The escape flag is still unset when the height first reaches zero, and up to two more steps
    // are allowed for it to follow.
    seaUntil(
        5, [this] { return data->isDuringExtremeEscaping(); }, 2);
    EXPECT_TRUE(data->isDuringExtremeEscaping());
    const int window =
        seaUntil(5, [this] { return sea->getWaterHeight() > SeaWater::SEAWATER_SAFE_DISTANCE; });
    EXPECT_NEAR(window, 500, 2);
    EXPECT_FLOAT_EQ(sea->getWaterSpeed(), SeaWater::SEAWATER_MOVE_SPEED_SLOW_Y);
    seaUntil(5, [this] { return sea->getWaterY() >= -100; });
    // One more step past -100 gives the sea the chance to set the finishing flag, which shows that
    // it does not do so this early.
    seaUntil(
        5, [] { return false; }, 1);
    EXPECT_FALSE(data->isGameFinishing());
    seaUntil(5, [this] { return data->isGameFinishing(); });
    EXPECT_GE(sea->getWaterY(), 0.f);
    // Past height 256 speed no longer helps.
    const float y = sea->getWaterY();
    // A run speed of 510 would push a lower sea back, but here the water keeps rising until the
    // game is over.
    seaUntil(
        -500, [] { return false; }, 10);
    EXPECT_GT(sea->getWaterY(), y);
    seaUntil(-500, [this] { return data->isGameOver(); });
    EXPECT_TRUE(data->isGameOver());
    EXPECT_GE(sea->getWaterY(), 486.f);
    EXPECT_FALSE(data->isGameFinishing());
}

TEST_F(SceneryTest, AFasterRunPushesTheSeaBackAndAFallingSeaRestsBelowTheScreen) {
    seaUntil(5, [this] { return sea->getWaterHeight() >= 20; });
    ASSERT_TRUE(data->isDuringExtremeEscaping());
    const float y = sea->getWaterY();
    seaUntil(
        -5, [] { return false; }, 10);
    // Run speed 15 against sea speed 10 lowers the water by 0.5 a step, so by 5 over ten steps.
    EXPECT_NEAR(sea->getWaterY(), y - 5, 1e-3f);
    EXPECT_FALSE(data->isDuringExtremeEscaping());
    sea->setFalldown();
    seaUntil(0, [this] { return !sea->isFallingDown(); });
    EXPECT_LT(sea->getWaterHeight(), -362.f);
    const float rest = sea->getWaterY();
    seaUntil(
        0, [] { return false; }, 10);
    EXPECT_FLOAT_EQ(sea->getWaterY(), rest);
}

TEST_F(SceneryTest, AJumpingFishSplashesBackAndIsReadyToJumpAgain) {
    Fish* fish = Fish::create();
    fish->retain();
    int steps = 0;
    while (!fish->isJumping() && steps++ < 20000) fish->update(FRAME);
    ASSERT_TRUE(fish->isJumping());
    float highest = 0.f;
    bool splashed = false;
    while (fish->isJumping()) {
        fish->update(FRAME);
        highest = std::max(highest, fish->getSprite()->getPositionY());
        splashed = splashed || fish->getDrop(0)->isVisible();
    }
    // A launch speed v against a pull g peaks at v * v / (2 * g): 49 / 0.15 / 2 is about 163.3.
    // The margin allows for motion in whole steps.
    EXPECT_NEAR(highest, 7.f * 7.f / 0.15f / 2.f, 5.f);
    EXPECT_TRUE(splashed);
    EXPECT_FLOAT_EQ(fish->getSprite()->getPositionY(), 0.f);
    for (int i = 0; i < Fish::FISH_SPLASH_COUNT; ++i) EXPECT_FALSE(fish->getDrop(i)->isVisible());
    fish->release();
}

TEST_F(SceneryTest, BubblesLeavingTheSeaStartAgainFromItsBottom) {
    for (int i = 0; i < 3000; ++i) sea->updatePause(FRAME);
    for (SeaWaterBubble* bubble : sea->getBubbles()) {
        EXPECT_GE(bubble->getPositionY(), sea->getCurrentBottomY() - 1e-3f);
        EXPECT_LT(bubble->getPositionY(), sea->getCurrentTopY() + 1.5f);
        EXPECT_GT(bubble->getPositionX(), -100.f);
        EXPECT_LT(bubble->getPositionX(), 1124.f);
    }
}

}  // namespace
