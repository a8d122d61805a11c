#include "app/NativeEntries.h"
#include "engine/scene/Sprite.h"
#include "support/RunFixture.h"

namespace {

class TutorialTest : public RunFixture {
  protected:
    TutorialTest() { tutorialDone = false; }
    int secondsUntil(bool (Game::*flag)() const, bool value) {
        return framesUntil([&] { return (game->*flag)() == value; }, 60 * 20);
    }
};

TEST_F(TutorialTest, WithoutInputEachStageEndsByTimeAndTheTutorialIsStored) {
    game->startGame();
    frames(2);
    EXPECT_TRUE(game->getTutorialPhone()->isVisible());
    EXPECT_TRUE(game->getTutorialFinger()->isVisible());
    tapAt(RUN_POINT);
    secondsUntil(&Game::isDuringTutorialTwo, true);
    ASSERT_TRUE(game->isDuringTutorialTwo());
    EXPECT_TRUE(game->getTutorialTiltingPhone()->isVisible());
    const int two = secondsUntil(&Game::isDuringTutorialTwo, false);
    EXPECT_NEAR(two, 60 * 6.6, 3);
    const int gap = secondsUntil(&Game::isDuringTutorialThree, true);
    EXPECT_NEAR(gap, 60, 3);
    EXPECT_FALSE(GameSave::getInstance()->isTutorialShowed());
    const int three = secondsUntil(&Game::isDuringTutorialThree, false);
    EXPECT_NEAR(three, 60 * 6, 3);
    EXPECT_TRUE(GameSave::getInstance()->isTutorialShowed());
}

TEST_F(TutorialTest, TiltingBothWaysAndTheSecondKillEndTheStagesEarly) {
    game->startGame();
    frames(1);
    tapAt(RUN_POINT);
    secondsUntil(&Game::isDuringTutorialTwo, true);
    NativeEntries::accelerometer(1.f, 0.f, -1.f, 0.0);
    frames(10);
    EXPECT_TRUE(game->isDuringTutorialTwo());
    NativeEntries::accelerometer(-1.f, 0.f, -1.f, 0.0);
    frames(10);
    EXPECT_FALSE(game->isDuringTutorialTwo());
    secondsUntil(&Game::isDuringTutorialThree, true);
    ASSERT_TRUE(game->isDuringTutorialThree());
    data->increaseKillCount();
    EXPECT_TRUE(game->isDuringTutorialThree());
    data->increaseKillCount();
    EXPECT_FALSE(game->isDuringTutorialThree());
    EXPECT_TRUE(GameSave::getInstance()->isTutorialShowed());
}

TEST_F(TutorialTest, DuringTheTutorialTheHeroHangsInTheAirAndTakesNoDamage) {
    game->startGame();
    frames(1);
    tapAt(RUN_POINT);
    framesUntil([this] { return hero->getState() == Hero::FALL; });
    const int lives = hero->getRemainLifeCount();
    hero->hurt();
    frames(60);
    EXPECT_EQ(hero->getRemainLifeCount(), lives);
    EXPECT_FLOAT_EQ(hero->getCurrentPosition().y, Hero::BORDER_TOP);
}

using ShownTutorialTest = RunFixture;

TEST_F(ShownTutorialTest, AShownTutorialNeverAppears) {
    game->startGame();
    frames(1);
    tapAt(RUN_POINT);
    frames(60 * 8);
    EXPECT_FALSE(game->getTutorialPhone()->isVisible());
    EXPECT_FALSE(game->isDuringTutorialTwo());
    EXPECT_FALSE(game->isDuringTutorialThree());
}

}  // namespace
