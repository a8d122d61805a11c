/*
 * The tests play the tutorial of a first run and watch its stages through the game's flags. A tap
 * during the start leads on to stage two, about tilting, and then to stage three, about kills;
 * each ends by time or early by the player's action. The end of stage three stores the tutorial as
 * shown. The last test uses the plain fixture, where the tutorial counts as shown already.
 */
#include "app/Screen.h"
#include "app/top/NativeEntries.h"
#include "engine/scene/Sprite.h"
#include "support/RunFixture.h"

namespace {

class TutorialTest : public RunFixture {
  protected:
    // The constructor runs before SetUp, so the flag is already in place when the fixture prepares
    // the run.
    TutorialTest() { tutorialDone = false; }
    // The result is in frames, sixty to a second. The wait gives up after 1200 frames, or 20
    // seconds, without failing by itself.
    int secondsUntil(bool (Game::*flag)() const, bool value) {
        return framesUntil([&] { return (game->*flag)() == value; }, 60 * 20);
    }
};

TEST_F(TutorialTest, WithoutInputEachStageEndsByTimeAndTheTutorialIsStored) {
    game->startGame();
    frames(2);
    EXPECT_TRUE(game->getTutorial().getTutorialPhone()->isVisible());
    EXPECT_TRUE(game->getTutorial().getTutorialFinger()->isVisible());
    tapAt(RUN_POINT);
    secondsUntil(&Game::isDuringTutorialTwo, true);
    ASSERT_TRUE(game->isDuringTutorialTwo());
    EXPECT_TRUE(game->getTutorial().getTutorialTiltingPhone()->isVisible());
    const int two = secondsUntil(&Game::isDuringTutorialTwo, false);
    // Stage two lasts 6.6 seconds, or 396 frames, with three frames of leeway.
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
    // Ten frames after each tilt are far fewer than the 396 of the time limit, so only the second
    // direction can have ended the stage.
    frames(10);
    EXPECT_TRUE(game->isDuringTutorialTwo());
    NativeEntries::accelerometer(-1.f, 0.f, -1.f, 0.0);
    frames(10);
    EXPECT_FALSE(game->isDuringTutorialTwo());
    secondsUntil(&Game::isDuringTutorialThree, true);
    ASSERT_TRUE(game->isDuringTutorialThree());
    // No frame runs between the kills, so the second call itself ends the stage and stores the
    // tutorial.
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
    // A full second passes without the fall taking him off the border, so the height can be
    // compared exactly.
    frames(60);
    EXPECT_EQ(hero->getRemainLifeCount(), lives);
    EXPECT_FLOAT_EQ(hero->getCurrentPosition().y, Hero::BORDER_TOP);
}

// The placements are made for a phone held sideways: the tilting copy starts on top of the phone and
// swings about a point below it, staying on the screen and under the hearts.
TEST_F(TutorialTest, TheTiltingPhoneStartsOnThePhoneAndSwingsBelowTheTopOfTheScreen) {
    game->startGame();
    frames(1);
    tapAt(RUN_POINT);
    secondsUntil(&Game::isDuringTutorialTwo, true);
    engine::Sprite* tilting = game->getTutorial().getTutorialTiltingPhone();
    const engine::Size size = tilting->getContentSize();
    EXPECT_LT(size.height, size.width);
    const engine::Rect resting = tilting->getBoundingBox();
    EXPECT_NEAR(resting.getMinX(), 0.f, 0.5f);
    EXPECT_NEAR(resting.getMinY(), 0.f, 0.5f);
    EXPECT_EQ(resting.size, game->getTutorial().getTutorialPhone()->getContentSize());
    float highest = 0.f;
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        for (const engine::Vec2& corner :
             {engine::Vec2{0, 0}, engine::Vec2{size.width, 0}, engine::Vec2{0, size.height},
              engine::Vec2{size.width, size.height}}) {
            // Each corner is converted by itself, since the turned phone's reach on the screen
            // changes with every frame of the swing.
            const engine::Vec2 world = tilting->convertToWorldSpace(corner);
            highest = std::max(highest, world.y);
            EXPECT_GE(world.x, 0.f);
            EXPECT_LE(world.x, Screen::DESIGN_WIDTH);
        }
    }
    EXPECT_LT(highest, Screen::DESIGN_HEIGHT - 60.f) << "the hearts are at the top";
}

using ShownTutorialTest = RunFixture;

TEST_F(ShownTutorialTest, AShownTutorialNeverAppears) {
    game->startGame();
    frames(1);
    tapAt(RUN_POINT);
    frames(60 * 8);
    EXPECT_FALSE(game->getTutorial().getTutorialPhone()->isVisible());
    EXPECT_FALSE(game->isDuringTutorialTwo());
    EXPECT_FALSE(game->isDuringTutorialThree());
}

}  // namespace
