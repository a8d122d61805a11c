/*
 * Checks the rules of a run: how distance, speed, sea speed, crystal allowance, extreme escape and
 * tutorial three advance, and which hero statistics follow from the equipment levels. The fixture
 * works on the one shared GameData instance, moves its time with a manual clock and records what
 * it asks of the run layer through RunHooks. Tests that need certain equipment store the levels
 * first and then call readHeroData, since the run data works with the statistics read there. Many
 * tests loop over a table of cases, so what outlives a pass, such as the hook counters, has to be
 * reset or compared with its earlier value.
 */
#include <gtest/gtest.h>

#include "app/CurrentMillis.h"
#include "data/GameData.h"
#include "data/HeroData.h"
#include "data/RunHooks.h"
#include "data/SaveFixture.h"
#include "support/ManualClock.h"

namespace {

// The run layer's side of the run data, as far as these tests need it.
class RecordingRunHooks : public RunHooks {
  public:
    void updateSpeedValue() override { ++speedUpdates; }
    bool isDuringTutorialThree() const override { return tutorialThreeRunning; }
    void finishTutorialThree() override { ++tutorialThreeFinished; }
    void setSeaWaterFalldown() override { ++seaFalldowns; }

    // Counters rather than flags, so that a test can tell a hook called twice from one called
    // once.
    int speedUpdates = 0;
    bool tutorialThreeRunning = false;
    int tutorialThreeFinished = 0;
    int seaFalldowns = 0;
};

// The run data is a singleton that outlives the test object, so SetUp resets it for a test and
// TearDown takes the hooks away before they are destroyed with the fixture.
class GameDataTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // Comes before the run data is set up, because run time is counted from the clock as it
        // stood then.
        clock.setMillis(1'700'000'000'000);
        data.setGame(nullptr, &hooks);
        data.resetData();
    }
    void TearDown() override {
        data.setGame(nullptr, nullptr);
        SaveFixture::TearDown();
    }

    // Starts a new run and covers the whole distance in one update of a second. Distance grows by
    // speed * 60 * seconds / 500, so the speed is that formula solved for it: 600 m needs 5000.
    // Whatever the run data held before is lost.
    void travelTo(float meters) {
        data.resetData();
        data.setSpeed(static_cast<float>(meters * 500.0 / 60.0));
        data.updateDistance(1.f);
    }

    // The whole step reaches the run data as one update, however long it is. A negative value sets
    // the clock back.
    void runFor(std::int64_t millis) {
        clock.advance(millis);
        data.updateGameTime();
    }

    // Uses the allowance up while counting it, so a second call right after gives 0.
    int drainCrystalAllowance() {
        int count = 0;
        while (data.decreaseCrystalGainedCount()) ++count;
        return count;
    }

    // Saves the flag and loads it back from the store. Friction and the loss at the bottom take
    // effect only after this.
    void withTutorialShown() {
        save.finishTutorial();
        save.initSave();
    }

    ManualClock clock;
    RecordingRunHooks hooks;
    GameData& data = *GameData::getInstance();
};

TEST_F(GameDataTest, ResetStartsARunFromNothingWithOneRevive) {
    data.setSpeed(50.f);
    data.updateDistance(1.f);
    data.addGameCoin(5);
    data.addGameCrystal();
    data.increaseKillCount();
    data.increaseBombCount(2);
    data.increasePropCount();
    data.addReviveCount();
    data.gameOver();
    data.setWaitingForRevive(true);
    data.setExtremeEscaped(true);
    // 40 s is past the first allowance at 30 s, so the reset has one to take away as well.
    runFor(40000);

    data.resetData();

    EXPECT_EQ(data.getSpeed(), 0.f);
    EXPECT_EQ(data.getDistance(), 0.f);
    EXPECT_EQ(data.getContinueDistance(), 0.f);
    EXPECT_EQ(data.getGameCoin() + data.getGameCrystal() + data.getKillCount() + data.getBombCount() +
                  data.getPropCount() + data.getGameTotalTime(),
              0);
    // The revive count starts at 1, not 0, unlike the counters summed above.
    EXPECT_EQ(data.getReviveCount(), 1);
    EXPECT_FALSE(data.isGameOver() || data.isWaitingForRevive() || data.isExtremeEscaped());
    EXPECT_FALSE(data.decreaseCrystalGainedCount());
    EXPECT_EQ(data.getTotalCoinCount(), 0);
}

TEST_F(GameDataTest, DistanceGrowsWithSpeedAtFiveHundredPointsToTheMeter) {
    data.setSpeed(60.f);
    data.updateDistance(1.f / 60.f);
    // 60 * 60 * (1/60) / 500 = 0.12 m for a single frame.
    EXPECT_NEAR(data.getDistance(), 0.12f, 1e-6f);
    EXPECT_NEAR(data.getContinueDistance(), 0.12f, 1e-6f);
    // Restarts the continue distance alone: after the next frame it is 0.12 again while the total
    // reaches 0.24.
    data.resetContinueDistance();
    data.updateDistance(1.f / 60.f);
    EXPECT_NEAR(data.getDistance(), 0.24f, 1e-6f);
    EXPECT_NEAR(data.getContinueDistance(), 0.12f, 1e-6f);
}

TEST_F(GameDataTest, TotalCoinsAreOnePerTenMetersPlusThoseCollected) {
    travelTo(1234.5f);
    data.addGameCoin(20);
    // 1234.5 m give 123 coins, the fraction dropped, and the 20 collected make 143.
    EXPECT_EQ(data.getTotalCoinCount(), 143);
}

TEST_F(GameDataTest, LevelIsChosenByTheDistanceBands) {
    // The distances lie just beside the band edges, such as 499.9 and 500.01, so that float
    // rounding in travelTo cannot decide the level.
    const std::pair<float, int> cases[] = {{0.f, 1},        {499.9f, 1},     {500.01f, 2},   {999.9f, 2},
                                           {2250.01f, 5},   {9999.f, 8},     {10000.01f, 9}, {13499.f, 9},
                                           {13500.01f, 10}, {17500.01f, 10}, {90000.f, 10}};
    for (const auto& [meters, level] : cases) {
        travelTo(meters);
        EXPECT_EQ(data.getCurrentLevel(), level) << meters << " m";
    }
}

TEST_F(GameDataTest, SeaWaterSpeedPerLevel) {
    // The steps between levels grow by 10: 60, 70, 80 and so on up to 150. Level 11 lies above the
    // highest level the distance bands give, but the ramp beyond 17500 m climbs to its speed.
    const float expected[] = {10, 70, 140, 220, 310, 410, 520, 640, 770, 910, 1060};
    for (int level = 1; level <= 11; ++level) {
        EXPECT_EQ(data.getSeaWaterSpeedByLevel(level), expected[level - 1]) << "level " << level;
    }
}

TEST_F(GameDataTest, SeaSpeedRampsOverTheFirstHalfOfEachLevelThenHolds) {
    // A level climbs from the speed of the level before to its own. Level 2 spans 500 to 1000 m,
    // so 625 m is halfway up from 10 to 70, giving 40, and from 750 m the speed stays at 70. From
    // 17500 m the climb goes from 910 to 1060, with 19375 m halfway at 985. Past 25000 m the speed
    // grows further, to four times 1060 at 50000 m.
    const std::pair<float, float> cases[] = {
        {0.f, 10.f},       {499.f, 10.f},     {625.f, 40.f},     {750.f, 70.f},    {999.f, 70.f},
        {1125.f, 105.f},   {14500.f, 840.f},  {15500.f, 910.f},  {17499.f, 910.f}, {19375.f, 985.f},
        {21250.f, 1060.f}, {24999.f, 1060.f}, {25000.f, 1060.f}, {50000.f, 4240.f}};
    for (const auto& [meters, speed] : cases) {
        travelTo(meters);
        EXPECT_NEAR(data.getCurrentSeaWaterSpeed(), speed, 0.05f) << meters << " m";
    }
}

struct LaunchCase {
    int rocketLevel;
    LaunchLevel launch;
    float speed;
};

TEST_F(GameDataTest, LaunchSpeedIsTheRocketSpeedPlusABonusScaledByTheRocketPicture) {
    // Rocket level 40 has a speed of 530, and launch 5 adds 200 to it, while the same launch adds
    // only 10 to the 15 of level 1. Launch levels outside the range, here 6 and -1, add nothing.
    const LaunchCase cases[] = {{1, 0, 15.f},          {1, 5, 25.f},   {12, 3, 91.f},  {27, 4, 275.f + 16.f},
                                {35, 2, 425.f + 16.f}, {40, 5, 730.f}, {40, 6, 530.f}, {40, -1, 530.f}};
    for (const auto& c : cases) {
        startWith({{GameSave::HERO_ROCKET, c.rocketLevel}});
        HeroData::getInstance()->readHeroData();
        // The hook counter runs on through the cases, so only its growth tells that a launch
        // reports the new speed exactly once.
        const int updatesBefore = hooks.speedUpdates;
        data.setLaunchSpeed(c.launch);
        EXPECT_FLOAT_EQ(data.getSpeed(), c.speed) << "rocket " << c.rocketLevel << ", launch " << c.launch;
        EXPECT_EQ(hooks.speedUpdates, updatesBefore + 1);
    }
}

TEST_F(GameDataTest, AirFrictionStopsAtOneAndWaitsForTheTutorial) {
    data.setSpeed(10.f);
    data.decreaseSpeedByValue(4.f);
    // Friction has no effect until the tutorial has been shown.
    EXPECT_EQ(data.getSpeed(), 10.f);
    withTutorialShown();
    data.decreaseSpeedByValue(4.f);
    EXPECT_EQ(data.getSpeed(), 6.f);
    data.decreaseSpeedByValue(100.f);
    // Taking 100 from 6 ends at 1, so friction alone never brings the hero to a stop.
    EXPECT_EQ(data.getSpeed(), 1.f);
}

TEST_F(GameDataTest, FallingToTheBottomCostsTheRocketRatioOnceTheTutorialIsShown) {
    HeroData::getInstance()->readHeroData();
    data.setSpeed(100.f);
    EXPECT_EQ(data.decreaseSpeedByRatio(), 0.f);
    EXPECT_EQ(hooks.speedUpdates, 1);
    withTutorialShown();
    // The call returns the speed lost. A fresh save has level 1 equipment with a ratio of 0.30, so
    // 100 loses 30 and keeps 70.
    EXPECT_NEAR(data.decreaseSpeedByRatio(), 30.f, 1e-4f);
    EXPECT_NEAR(data.getSpeed(), 70.f, 1e-4f);
    EXPECT_EQ(hooks.speedUpdates, 2);
}

TEST_F(GameDataTest, ReviveRestoresTheSpeedAtDeathPlusTheRocket) {
    HeroData::getInstance()->readHeroData();
    data.setSpeed(80.f);
    data.setDuringExtremeEscaping(true);
    data.gameOver();
    EXPECT_TRUE(data.isGameOver());
    // Death sets the speed to 0 but remembers the 80, and a revive adds the level 1 rocket speed
    // to it: 80 + 15 = 95.
    EXPECT_EQ(data.getSpeed(), 0.f);
    EXPECT_FALSE(data.isDuringExtremeEscaping());
    data.setExtremeEscaped(true);

    data.reviveGame();

    EXPECT_FALSE(data.isGameOver());
    EXPECT_EQ(data.getSpeed(), 95.f);
    EXPECT_FALSE(data.isExtremeEscaped());
    // A second death at speed 0 must replace the remembered 80, so this revive gives the rocket's
    // 15 alone.
    data.setSpeed(0.f);
    data.gameOver();
    data.reviveGame();
    EXPECT_EQ(data.getSpeed(), 15.f);
}

// Allowances fall due at 30000, 90000, 150000 and 210000 ms of run time. The steps of 29999 and 1
// show that the exact millisecond counts, and the last two steps that undrawn allowances add up.
TEST_F(GameDataTest, CrystalAllowanceComesAtThirtySecondsThenEveryMinute) {
    runFor(29999);
    EXPECT_EQ(drainCrystalAllowance(), 0);
    runFor(1);
    EXPECT_EQ(drainCrystalAllowance(), 1);
    runFor(59999);
    EXPECT_EQ(drainCrystalAllowance(), 0);
    runFor(1);
    EXPECT_EQ(drainCrystalAllowance(), 1);
    runFor(60000);
    runFor(60000);
    EXPECT_EQ(drainCrystalAllowance(), 2);
    EXPECT_EQ(data.getGameTotalTime(), 210000);
}

TEST_F(GameDataTest, PausedTimeIsNotCounted) {
    runFor(10000);
    clock.advance(50000);
    // Takes the clock's present reading as the new starting point, so the 50 s before it are
    // skipped. Had they counted, the total would be 75 s and an allowance would be due.
    data.continueGameTime();
    runFor(15000);
    EXPECT_EQ(data.getGameTotalTime(), 25000);
    EXPECT_EQ(drainCrystalAllowance(), 0);
}

TEST_F(GameDataTest, AClockSetBackTakesNoRunTimeAway) {
    runFor(31000);
    EXPECT_EQ(drainCrystalAllowance(), 1);
    // The backward step adds nothing, yet the new reading becomes the base: the next second counts
    // in full, 31000 + 1000 = 32000, without first making up the 5 s.
    runFor(-5000);
    runFor(1000);
    EXPECT_EQ(data.getGameTotalTime(), 32000);
    EXPECT_EQ(drainCrystalAllowance(), 0);
}

// Speed 500 covers 60 m in an update of one second. At exactly 60000 ms nothing is noted yet; one
// millisecond later the 120 m reached by then are kept, and the 180 m that follow do not replace
// them.
TEST_F(GameDataTest, TimeDistanceIsTheDistanceWhenTheClockFirstPassesAMinute) {
    data.setSpeed(500.f);
    data.updateDistance(1.f);
    runFor(60000);
    EXPECT_EQ(data.getGameTimeDistance(), 0.f);
    data.updateDistance(1.f);
    runFor(1);
    EXPECT_NEAR(data.getGameTimeDistance(), 120.f, 1e-3f);
    data.updateDistance(1.f);
    runFor(1000);
    EXPECT_NEAR(data.getGameTimeDistance(), 120.f, 1e-3f);
}

TEST_F(GameDataTest, TheMillisecondClockIsSecondsAndMicrosecondsOfTheTimeOfDay) {
    // The 999 checks that the part below a second survives, and the value is far too large for 32
    // bits.
    clock.setMillis(1'234'567'891'999);
    EXPECT_EQ(getCurrentMillis(), 1'234'567'891'999);
}

struct EscapeCase {
    int spawned;
    int killed;
    bool judging;
    bool escaped;
};

TEST_F(GameDataTest, ExtremeEscapeSucceedsWhenEightyPercentAreKilled) {
    // Exactly 80 percent is enough: 4 of 5 succeeds, 3 of 4 is 75 percent and does not. With
    // judging off even 5 of 5 changes nothing, and a kill with none spawned counts as success.
    const EscapeCase cases[] = {{5, 4, true, true},
                                {4, 3, true, false},
                                {10, 8, true, true},
                                {5, 5, false, false},
                                {0, 1, true, true}};
    for (const auto& c : cases) {
        data.resetData();
        hooks.seaFalldowns = 0;
        data.setDuringExtremeEscaping(true);
        data.increaseExtremeEscapeMonsterCount(c.spawned);
        // Spawn count and judging are set before the kills, because the outcome is judged as a
        // kill is counted.
        data.setIsOkToJudgeExtremeEscape(c.judging);
        for (int i = 0; i < c.killed; ++i) data.increaseExtremeEscapeMonsterKilledCount();
        EXPECT_EQ(data.isExtremeEscaped(), c.escaped) << c.killed << " of " << c.spawned;
        EXPECT_EQ(hooks.seaFalldowns, c.escaped ? 1 : 0) << c.killed << " of " << c.spawned;
        EXPECT_EQ(data.isDuringExtremeEscaping(), !c.escaped);
    }
}

TEST_F(GameDataTest, TheSecondKillDuringTutorialThreeFinishesIt) {
    hooks.tutorialThreeRunning = true;
    data.increaseKillCount();
    EXPECT_EQ(hooks.tutorialThreeFinished, 0);
    data.increaseKillCount();
    EXPECT_EQ(hooks.tutorialThreeFinished, 1);
    // The hook still reports tutorial three as running, so it is the run data that must not finish
    // it a second time.
    withTutorialShown();
    data.increaseKillCount();
    EXPECT_EQ(hooks.tutorialThreeFinished, 1);
    EXPECT_EQ(data.getKillCount(), 3);
}

struct HeroCase {
    int level;
    int life;
    float damage, move, attack, rocket, ratio;
};

TEST_F(GameDataTest, HeroStatisticsFollowTheEquipmentLevels) {
    // Damage, move and attack speed rise by 0.5 a level and the ratio falls by 0.005. Rocket speed
    // rises in steps that widen at levels 10, 20, 30 and 40: from 55 at level 9 to 65 at 10, from
    // 155 at 19 to 170 at 20. Life stays at 7 from level 5 on, as a higher stored armor level is
    // read as 5.
    const HeroCase cases[] = {
        {1, 3, 1.f, 40.f, 36.f, 15.f, 0.30f},    {5, 7, 3.f, 42.f, 38.f, 35.f, 0.28f},
        {9, 7, 5.f, 44.f, 40.f, 55.f, 0.26f},    {10, 7, 5.5f, 44.5f, 40.5f, 65.f, 0.255f},
        {19, 7, 10.f, 49.f, 45.f, 155.f, 0.21f}, {20, 7, 10.5f, 49.5f, 45.5f, 170.f, 0.205f},
        {29, 7, 15.f, 54.f, 50.f, 305.f, 0.16f}, {30, 7, 15.5f, 54.5f, 50.5f, 325.f, 0.155f},
        {39, 7, 20.f, 59.f, 55.f, 505.f, 0.11f}, {40, 7, 20.5f, 59.5f, 55.5f, 530.f, 0.105f}};
    HeroData& hero = *HeroData::getInstance();
    for (const auto& c : cases) {
        startWith({{GameSave::HERO_ARMOR, c.level},
                   {GameSave::HERO_SWORD, c.level},
                   {GameSave::HERO_BOOTS, c.level},
                   {GameSave::HERO_ROCKET, c.level}});
        hero.readHeroData();
        EXPECT_EQ(hero.getLifeCount(), c.life) << "level " << c.level;
        EXPECT_FLOAT_EQ(hero.getAttackDamage(), c.damage) << "level " << c.level;
        EXPECT_FLOAT_EQ(hero.getMoveSpeed(), c.move) << "level " << c.level;
        EXPECT_FLOAT_EQ(hero.getAttackSpeed(), c.attack) << "level " << c.level;
        EXPECT_FLOAT_EQ(hero.getRocketSpeed(), c.rocket) << "level " << c.level;
        EXPECT_NEAR(hero.getDecreaseSpeedRatio(), c.ratio, 1e-6f) << "level " << c.level;
    }
}

}  // namespace
