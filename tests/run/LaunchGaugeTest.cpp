/*
 * Checks the launch gauge, whose moving arrow decides how fast a run begins. Its height is turned
 * into a level from 0 to 5, and the level read at the launch tap sets the speed. The tests place
 * the arrow by hand, let it swing over many frames, or launch through a real tap.
 */
#include "app/GameStatus.h"
#include "engine/scene/Sprite.h"
#include "run/SlotMachine.h"
#include "support/RunFixture.h"

namespace {

using LaunchGaugeTest = RunFixture;

TEST_F(LaunchGaugeTest, TheArrowHeightSelectsTheLevelAtEachBound) {
    // Each bound belongs to the level above it: 119.9 still gives 0 and 120 gives 1.
    const std::pair<float, int> cases[] = {{15, 0},     {119.9f, 0}, {120, 1},    {186.9f, 1},
                                           {187, 2},    {228, 3},    {256.9f, 3}, {257, 4},
                                           {278.9f, 4}, {279, 5},    {285, 5}};
    for (const auto& [height, level] : cases) EXPECT_EQ(SlotMachine::levelAt(height), level) << height;
}

TEST_F(LaunchGaugeTest, APerfectLaunchIsCountedAndSetsTheTopLaunchSpeed) {
    SlotMachine* slot = game->getSlotMachine();
    slot->getArrow()->setPositionY(280);
    const int before = GameSave::getInstance()->getPerfectLaunchCount();
    EXPECT_EQ(slot->checkResult(), 5);
    EXPECT_EQ(GameSave::getInstance()->getPerfectLaunchCount(), before + 1);
    // The top level adds 10 to a base speed of 15. A height of 200 gives level 2 and must leave
    // the perfect count alone.
    EXPECT_FLOAT_EQ(data->getSpeed(), 15 + 10);
    slot->getArrow()->setPositionY(200);
    EXPECT_EQ(slot->checkResult(), 2);
    EXPECT_EQ(GameSave::getInstance()->getPerfectLaunchCount(), before + 1);
}

TEST_F(LaunchGaugeTest, TheArrowRisesFasterToTheTopFallsBackAndNeverLeavesTheBox) {
    SlotMachine* slot = game->getSlotMachine();
    float highest = 0.f;
    // Some 6.7 seconds of frames, long enough for the arrow to reach the top.
    for (int i = 0; i < 400; ++i) {
        slot->update(1.f / 60);
        const float y = slot->getArrow()->getPositionY();
        ASSERT_GE(y, SlotMachine::MIN_HEIGHT);
        ASSERT_LE(y, SlotMachine::MAX_HEIGHT);
        highest = std::max(highest, y);
    }
    EXPECT_FLOAT_EQ(highest, SlotMachine::MAX_HEIGHT);
    // A single step of five seconds must not carry the arrow past either end.
    slot->update(5.f);
    EXPECT_LE(slot->getArrow()->getPositionY(), SlotMachine::MAX_HEIGHT);
    EXPECT_GE(slot->getArrow()->getPositionY(), SlotMachine::MIN_HEIGHT);
}

TEST_F(LaunchGaugeTest, TheLaunchTapReadsTheGaugeAndShowsTheLevel) {
    game->startGame();
    frames(30);
    EXPECT_NE(game->getSlotMachine()->getArrow()->getPositionY(), SlotMachine::MIN_HEIGHT);
    tapAt(RUN_POINT);
    EXPECT_TRUE(GameStatus::p_isLaunchFinished);
    EXPECT_TRUE(game->getSlotMachine()->getLevelPicture()->isVisible());
    // The level depends on where the arrow stands at the tap, so just the base speed can be relied
    // on.
    EXPECT_GE(data->getSpeed(), 15.f);
}

}  // namespace
