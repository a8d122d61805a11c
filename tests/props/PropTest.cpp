/*
 * Follows a prop bottle from birth through sliding, sinking and leaving the run, and checks what
 * eating one gives. Most tests put a bottle on screen with show, which also retains it, so it can
 * still be questioned after the factory has dropped it. They then step it by hand with update, or
 * let frames run the whole layer, including the actions that fade a reward. The later tests cover
 * the factory's list: removal, walking it while it changes, changing the stage and starting a new
 * run.
 */
#include "PropFixture.h"
#include "data/GameData.h"
#include "engine/scene/LabelAtlas.h"
#include "props/CoinProp.h"
#include "props/CrystalProp.h"
#include "props/LifeProp.h"
#include "resources/ResourceName.h"
#include "run/CollisionManager.h"
#include "support/ScriptedDraws.h"
#include "world/SpawnStage.h"

namespace {

class PropTest : public PropFixture {};

// A birth place and the motion expected from it. Left of the middle a bottle drifts right, right
// of it a bottle drifts left, and in the middle the second draw decides.
struct BirthCase {
    engine::Vec2 at;
    float secondDraw;  // the middle's choice of side
    bool drifts_right;
    bool rises;
};

class BirthTest : public PropFixture, public ::testing::WithParamInterface<BirthCase> {};

TEST_P(BirthTest, TheSideFollowsTheBirthPlaceAndOnlyALowBirthRises) {
    const BirthCase c = GetParam();
    // Both comparisons are strict, so a birth exactly on a border belongs to the side, and only
    // one draw is scripted for it.
    const bool middle = c.at.x > BasicProp::BORDER_DISTANCE && c.at.x < 1024 - BasicProp::BORDER_DISTANCE;
    // The speed's draw, then the middle's choice of side.
    const ScriptedDraws draws = middle ? ScriptedDraws{0.5f, c.secondDraw} : ScriptedDraws{0.5f};
    CoinProp* prop = show(CoinProp::create(PROP_LEVEL_HIGH), c.at);
    EXPECT_EQ(bottleAt(prop), c.at);
    EXPECT_TRUE(prop->isSliding());
    // A speed draw of 0.5 gives 3.5 a step; the side sets only the sign.
    EXPECT_FLOAT_EQ(prop->getSpeedX(), c.drifts_right ? 3.5f : -3.5f);
    EXPECT_EQ(prop->isRising(), c.rises);
    if (c.rises) {
        // The script holds no value for the rise, so only its range can be checked.
        EXPECT_GE(prop->getSpeedY(), 1.f);
        EXPECT_LE(prop->getSpeedY(), 2.f);
    } else {
        EXPECT_EQ(prop->getSpeedY(), 0.f);
    }
}

// The rows at x 150 and 874 carry the draw that would send a middle bottle the other way, which
// shows that the place decides there and not the draw. Heights 150 and 151 mark the limit for
// rising: the first rises, the second does not.
INSTANTIATE_TEST_SUITE_P(
    Births, BirthTest,
    ::testing::Values(BirthCase{{100, 300}, 0.1f, true, false}, BirthCase{{150, 300}, 0.1f, true, false},
                      BirthCase{{900, 300}, 0.9f, false, false}, BirthCase{{874, 300}, 0.9f, false, false},
                      BirthCase{{500, 300}, 0.1f, false, false}, BirthCase{{500, 300}, 0.9f, true, false},
                      BirthCase{{500, 150}, 0.9f, true, true}, BirthCase{{500, 151}, 0.9f, true, false}));

TEST_F(PropTest, ABottleBornMidScreenStopsSidewaysAfterSeventyStepsThenSinksOutOfTheRun) {
    const ScriptedDraws speedThenRight{0.5f, 0.75f};
    CoinProp* prop = show(CoinProp::create(PROP_LEVEL_HIGH), {500, 300});
    int steps = 0;
    // The cap of 200 makes a bottle that never stops fail the check below instead of hanging the
    // test.
    while (prop->isSliding() && steps < 200) {
        prop->update(FRAME);
        ++steps;
    }
    EXPECT_NEAR(steps, 70, 1);
    // The distance fits a speed that starts at 3.5 and loses 0.05 a step: 3.5 + 3.45 + ... + 0.05
    // over 70 steps is 124.25.
    EXPECT_NEAR(bottleAt(prop).x, 500 + 124.25f, 0.5f);
    EXPECT_EQ(bottleAt(prop).y, 300.f) << "it sinks only once it has stopped sideways";

    float lastY = bottleAt(prop).y;
    while (isListed(prop) && steps < 2000) {
        // Read before each step, so after the loop it holds the last height at which the bottle
        // was still listed. That height must be within the limit of -150, and the one after it
        // beyond.
        lastY = bottleAt(prop).y;
        prop->update(FRAME);
        ++steps;
    }
    EXPECT_GE(lastY, -150.f);
    EXPECT_LT(bottleAt(prop).y, -150.f);
    EXPECT_FALSE(isListed(prop));
    EXPECT_FALSE(isOnTheRunLayer(prop)) << "taken off the list and the run layer in the same step";
}

TEST_F(PropTest, ARisingBottleNeverSinksWhileItSlidesAndSinksAfterwards) {
    // A birth at height 100 is below the limit of 150, so the bottle rises without a scripted
    // draw.
    CoinProp* prop = show(CoinProp::create(PROP_LEVEL_HIGH), {500, 100});
    ASSERT_TRUE(prop->isRising());
    float highest = 0.f;
    while (prop->isSliding()) {
        prop->update(FRAME);
        EXPECT_GE(prop->getSpeedY(), 0.f);
        highest = std::max(highest, bottleAt(prop).y);
    }
    // The sideways slide is over here, so these steps show the bottle turning from rising to
    // sinking.
    for (int i = 0; i < 60; ++i) prop->update(FRAME);
    EXPECT_LT(prop->getSpeedY(), 0.f);
    EXPECT_LT(bottleAt(prop).y, highest);
}

TEST_F(PropTest, ABottleOnTheLimitStaysAndOneJustBeyondItLeaves) {
    CoinProp* onLimit = show(CoinProp::create(PROP_LEVEL_HIGH), {900, 300});
    CoinProp* beyond = show(CoinProp::create(PROP_LEVEL_HIGH), {900, 300});
    // Both bottles were born on the right and move 3.5 to the left in their first step: -146.5
    // lands exactly on -150 and stays, while -146.6 lands on about -150.1 and leaves. The position
    // is set after the birth, which would otherwise place them.
    onLimit->getSprite()->setPosition(-146.5f, 300.f);
    beyond->getSprite()->setPosition(-146.6f, 300.f);
    onLimit->update(FRAME);
    beyond->update(FRAME);
    EXPECT_EQ(bottleAt(onLimit).x, -150.f);
    EXPECT_TRUE(isListed(onLimit));
    EXPECT_TRUE(isOnTheRunLayer(onLimit));
    EXPECT_FALSE(isListed(beyond));
    EXPECT_FALSE(isOnTheRunLayer(beyond));
}

// The expected count for each bottle level after one bottle; just the eaten level's count is 1.
struct CoinCase {
    PropLevel level;
    int low, medium, high;
};

class CoinTest : public PropFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinTest, ACoinBottleOfAnyLevelGivesTwentyCoinsAndCountsItsLevelOnce) {
    const CoinCase c = GetParam();
    CoinProp* prop = show(CoinProp::create(c.level));
    eat(prop);
    EXPECT_EQ(data->getGameCoin(), 20);
    EXPECT_EQ(data->getGameCoinLowCount(), c.low);
    EXPECT_EQ(data->getGameCoinMediumCount(), c.medium);
    EXPECT_EQ(data->getGameCoinHighCount(), c.high);
    EXPECT_EQ(prop->getReward().getLabel()->getString(), "20");
    EXPECT_EQ(sounds(ResourceName::Audio::PROP_COIN), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, CoinTest,
                         ::testing::Values(CoinCase{PROP_LEVEL_LOW, 1, 0, 0},
                                           CoinCase{PROP_LEVEL_MEDIUM, 0, 1, 0},
                                           CoinCase{PROP_LEVEL_HIGH, 0, 0, 1}));

TEST_F(PropTest, AnEatenBottleHidesAtOnceWhileItsRewardFadesAboveItThenLeavesTheRunLayer) {
    CoinProp* prop = show(CoinProp::create(PROP_LEVEL_HIGH), {500, 300});
    eat(prop);
    // Eating takes the bottle off the list at once, but the prop stays on the run layer, because
    // its reward still has to be shown there.
    EXPECT_FALSE(isListed(prop));
    EXPECT_FALSE(prop->getSprite()->isVisible());
    engine::Sprite* icon = prop->getReward().getIcon();
    EXPECT_TRUE(icon->isVisible());
    // The icon stands 30 to the left of the bottle's place at (500, 300) and 100 above it.
    EXPECT_EQ(icon->getPosition(), (engine::Vec2{470, 400}));
    // The three waits add up to 45, 85 and 125 frames, which fall in the reward's stay, in its
    // fade-out and after its end.
    frames(45);
    EXPECT_EQ(icon->getOpacity(), 255) << "faded in, staying";
    EXPECT_TRUE(isOnTheRunLayer(prop));
    frames(40);
    EXPECT_LT(icon->getOpacity(), 255) << "fading out";
    EXPECT_TRUE(isOnTheRunLayer(prop));
    frames(40);
    EXPECT_FALSE(isOnTheRunLayer(prop));
}

// livesAfter is what the bottle gives, before the hero's maximum caps it.
struct LifeCase {
    PropLevel level;
    int hurts;
    int livesAfter;
};

class LifeTest : public PropFixture, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(LifeTest, ALifeBottleGivesOneTwoOrThreeLivesUpToTheMaximum) {
    const LifeCase c = GetParam();
    const int maximum = HeroData::getInstance()->getLifeCount();
    ASSERT_GE(maximum, 3);
    for (int i = 0; i < c.hurts; ++i) {
        hero->hurt();
        frames(30);
    }
    // Confirms that each hurt really cost a life; otherwise the sum below would start from the
    // wrong number.
    ASSERT_EQ(hero->getRemainLifeCount(), maximum - c.hurts);
    LifeProp* prop = show(LifeProp::create(c.level));
    eat(prop);
    // With a maximum of 3, two hurts leave 1 life, and a high bottle's 3 would make 4, so the hero
    // ends at 3.
    EXPECT_EQ(hero->getRemainLifeCount(), std::min(maximum, maximum - c.hurts + c.livesAfter));
    EXPECT_EQ(sounds(ResourceName::Audio::PROP_LIFE), 1u);
    EXPECT_EQ(prop->getReward().getLabel(), nullptr);
    EXPECT_TRUE(prop->getReward().getIcon()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Levels, LifeTest,
                         ::testing::Values(LifeCase{PROP_LEVEL_LOW, 2, 1}, LifeCase{PROP_LEVEL_MEDIUM, 2, 2},
                                           LifeCase{PROP_LEVEL_HIGH, 2, 3}, LifeCase{PROP_LEVEL_HIGH, 1, 3}));

TEST_F(PropTest, ACrystalBottleGivesOneCrystal) {
    CrystalProp* prop = show(CrystalProp::create());
    eat(prop);
    EXPECT_EQ(data->getGameCrystal(), 1);
    EXPECT_EQ(data->getGameCoin(), 0);
    EXPECT_EQ(prop->getReward().getLabel()->getString(), "1");
    // A crystal plays the same sound as a coin.
    EXPECT_EQ(sounds(ResourceName::Audio::PROP_COIN), 1u);
}

TEST_F(PropTest, TheSwordEatsABottleAndCountsItOnce) {
    const engine::Vec2 hx = hero->getCurrentPosition();
    // The offset puts the bottle within the sword's reach, so one collision check is enough to eat
    // it.
    CoinProp* prop = show(CoinProp::create(PROP_LEVEL_HIGH), {hx.x + 110, hx.y + 80});
    EXPECT_TRUE(CollisionManager::checkCollision());
    EXPECT_EQ(data->getPropCount(), 1);
    EXPECT_EQ(data->getGameCoin(), 20);
    EXPECT_FALSE(isListed(prop));
    // The second check runs with the hero in the same place, so only the bottle's absence from the
    // list can make it false.
    EXPECT_FALSE(CollisionManager::checkCollision()) << "an eaten bottle is not there to strike again";
    EXPECT_EQ(data->getPropCount(), 1);
}

TEST_F(PropTest, TakingABottleOffTwiceOrOneNeverShownChangesNothing) {
    CoinProp* first = show(CoinProp::create(PROP_LEVEL_HIGH));
    CoinProp* second = show(CoinProp::create(PROP_LEVEL_HIGH));
    factory->removeShownProp(first);
    // The repeated call must find nothing to remove and must leave the second bottle alone.
    factory->removeShownProp(first);
    CoinProp* never = CoinProp::create(PROP_LEVEL_HIGH);
    // This bottle did not go through show, so it is retained here by hand.
    hold(never);
    factory->removeShownProp(never);
    ASSERT_EQ(factory->getShownProps().size(), 1u);
    EXPECT_EQ(factory->getShownProps().front(), second);
    EXPECT_TRUE(second->getSprite()->isVisible());
    EXPECT_TRUE(isOnTheRunLayer(first)) << "it leaves the run layer by itself";
}

TEST_F(PropTest, TheRunStepsEachShownBottleOnceEvenWhenOneLeavesDuringTheWalk) {
    riseToTheTop();
    CoinProp* leaving = show(CoinProp::create(PROP_LEVEL_HIGH), {900, 100});
    CoinProp* staying = show(CoinProp::create(PROP_LEVEL_HIGH), {900, 100});
    // One step of 3.5 takes it from -147 to -150.5, past the limit, so it removes itself from the
    // list while the run is still walking that list.
    leaving->getSprite()->setPosition(-147.f, 100.f);
    frames(1);
    EXPECT_FALSE(isListed(leaving));
    EXPECT_FALSE(isOnTheRunLayer(leaving));
    EXPECT_TRUE(isListed(staying));
    EXPECT_LT(bottleAt(staying).x, 900.f) << "the bottle after the one that left was still stepped";
    EXPECT_GT(bottleAt(staying).x, 890.f) << "once";
}

// A stage of its own, so that what the spawner does with the one it was handed shows.
class RecordingStage : public SpawnStage {
  public:
    engine::Node* getStageNode() override { return node; }
    void addHeroLives(int count) override { lives += count; }

    // The stage keeps its own reference, so the node outlives the props put on it during the test.
    engine::Retained<engine::Node> node = engine::Retained<engine::Node>::retain(engine::Node::create());
    int lives = 0;
};

TEST_F(PropTest, PropsGoOnTheStageTheSpawnerWasHandedAndNoneAfterItLeft) {
    RecordingStage stage;
    // Handing over a stage replaces the one the fixture set up, so later props are parented to
    // this node and not to the run layer.
    factory->cacheAllProps(&stage);
    LifeProp* life = show(LifeProp::create(PROP_LEVEL_MEDIUM));
    EXPECT_EQ(life->getParent(), stage.node.get());
    eat(life);
    EXPECT_EQ(stage.lives, 2) << "the bottle's lives go to the stage's hero";
    // From here the factory has no stage, so a prop handed to it gets no parent and is not listed.
    factory->leaveStage(&stage);
    CoinProp* late = show(CoinProp::create(PROP_LEVEL_HIGH));
    EXPECT_EQ(late->getParent(), nullptr);
    EXPECT_TRUE(factory->getShownProps().empty());
}

TEST_F(PropTest, EachRunStartsWithAnEmptyListAndReleasesTheLastRunsBottles) {
    CoinProp* left = show(CoinProp::create(PROP_LEVEL_HIGH));
    // Taken while the list still holds the bottle. The fixture's own hold keeps it alive after the
    // new run begins, so the count can be read again and must be exactly one lower.
    const unsigned int held = left->getReferenceCount();
    factory->cacheAllProps(game);
    EXPECT_TRUE(factory->getShownProps().empty());
    EXPECT_EQ(left->getReferenceCount(), held - 1) << "the old list let go of it";
}

}  // namespace
