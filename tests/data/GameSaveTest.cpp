/*
 * Checks the saved progress against a host store: defaults, prices, upgrades, quests, and what
 * happens with damaged values or a store that fails. Tests reach a state in two ways, by the
 * save's own calls or by putting values in the store and loading them with initSave, and then
 * compare the save's getters with what the store holds. The two have to agree after a change, and
 * a change the store refuses must not show in the getters. Arithmetic is tested at the ends of int
 * as well, where it has to stop rather than wrap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "data/SaveFixture.h"

namespace {

using GameSaveTest = SaveFixture;

TEST_F(GameSaveTest, FreshInstallHasTheDefaults) {
    EXPECT_EQ(save.getCoin(), 0);
    EXPECT_EQ(save.getCrystal(), 0);
    // Equipment levels, quest group and quest level count from 1, so a missing key must not be
    // read as 0.
    EXPECT_EQ(save.getHeroArmorLevel(), 1);
    EXPECT_EQ(save.getHeroSwordLevel(), 1);
    EXPECT_EQ(save.getHeroBootsLevel(), 1);
    EXPECT_EQ(save.getHeroRocketLevel(), 1);
    EXPECT_EQ(save.getCrystalLevel(), 1);
    EXPECT_EQ(save.getDistanceRecord(), 0);
    EXPECT_EQ(save.getCurrentQuestGroup(), 1);
    EXPECT_EQ(save.getCurrentQuestLevel(), 1);
    EXPECT_EQ(save.getPerfectLaunchCount(), 0);
    EXPECT_FALSE(save.isTutorialShowed());
    EXPECT_TRUE(save.isSoundEnabled());
    EXPECT_TRUE(save.isMusicEnabled());
    EXPECT_TRUE(save.isAdStatusEnabled());
    EXPECT_FALSE(save.isQuestOneAchieved());
    EXPECT_FALSE(save.isQuestTwoAchieved());
    EXPECT_FALSE(save.isQuestThreeAchieved());
}

TEST_F(GameSaveTest, EveryChangeIsInTheStoreAtOnceUnderItsKeyAndType) {
    // Enough coins for the five upgrades below, which cost 4000 together and leave 46000.
    startWith({{GameSave::COINS_COUNT, 50000}});
    save.increaseCrystal(7);
    save.decreaseCrystal(2);
    save.upgradeHeroArmorLevel();
    save.upgradeHeroSwordLevel();
    save.upgradeHeroBootsLevel();
    save.upgradeHeroRocketLevel();
    save.upgradeCrystalLevel();
    save.setDistanceRecord(1234);
    save.increasePerfectLaunchCount();
    save.finishTutorial();
    save.enableSound(false);
    save.enableMusic(false);
    save.enableAdStatus(false);
    save.setQuestTwoAchieved(true);

    EXPECT_EQ(host.getIntForKey("Coins", -1), 50000 - 2500 - 200 - 200 - 100 - 1000);
    EXPECT_EQ(host.getIntForKey("Crystal", -1), 5);
    // The fallback of -1 is no possible result here, so a key that was never written fails the
    // check. The switches below use the opposite of the expected value for the same reason.
    for (const char* key : {"HeroArmor", "HeroSword", "HeroBoots", "HeroRocket", "CrystalLevel"}) {
        EXPECT_EQ(host.getIntForKey(key, -1), 2) << key;
    }
    EXPECT_EQ(host.getIntForKey("DistanceRecord", -1), 1234);
    EXPECT_EQ(host.getIntForKey("PerfectLaunch", -1), 1);
    EXPECT_TRUE(host.getBoolForKey("Tutorial", false));
    EXPECT_FALSE(host.getBoolForKey("Sound", true));
    EXPECT_FALSE(host.getBoolForKey("Music", true));
    EXPECT_FALSE(host.getBoolForKey("AdStatus", true));
    EXPECT_TRUE(host.getBoolForKey("QuestTwo", false));

    // Loading again shows that the values come back from the store and are not just left over in
    // memory.
    save.initSave();
    EXPECT_EQ(save.getCoin(), 46000);
    EXPECT_EQ(save.getHeroSwordLevel(), 2);
    EXPECT_TRUE(save.isTutorialShowed());
    EXPECT_FALSE(save.isAdStatusEnabled());
}

// The sword price serves for the boots too; the rocket costs half of it.
struct PriceCase {
    int level;
    int sword;
    int rocket;
};

TEST_F(GameSaveTest, SwordBootsAndRocketPricesFollowTheLevelBands) {
    // The levels are the first and last of the price bands. The sword price rises by 200 a level
    // up to 8, by 400 up to 18, by 1000 up to 28 and by 2000 up to 38: level 18 costs 2000 + 9 *
    // 400 = 5600. From 39 to 48 it stays at 40000, and beyond that it is 0.
    const PriceCase cases[] = {{1, 200, 100},      {8, 1600, 800},     {9, 2000, 1000},   {18, 5600, 2800},
                               {19, 6600, 3300},   {28, 15600, 7800},  {29, 17600, 8800}, {38, 35600, 17800},
                               {39, 40000, 20000}, {48, 40000, 20000}, {49, 0, 0}};
    for (const auto& c : cases) {
        // Levels above the highest are reached only by upgrades, which do not check it.
        const int saved = std::min(c.level, GameSave::SWORD_MAX_LEVEL);
        startWith(
            {{GameSave::HERO_SWORD, saved}, {GameSave::HERO_BOOTS, saved}, {GameSave::HERO_ROCKET, saved}});
        // For level 48 the store starts at 40 and eight upgrades of each kind follow. No coins are
        // stored for them, so an upgrade goes ahead without asking whether the price can be paid.
        for (int level = saved; level < c.level; ++level) {
            save.upgradeHeroSwordLevel();
            save.upgradeHeroBootsLevel();
            save.upgradeHeroRocketLevel();
        }
        EXPECT_EQ(save.getUpgradeHeroSwordCoin(), c.sword) << "level " << c.level;
        EXPECT_EQ(save.getUpgradeHeroBootsCoin(), c.sword) << "level " << c.level;
        EXPECT_EQ(save.getUpgradeHeroRocketCoin(), c.rocket) << "level " << c.level;
    }
}

TEST_F(GameSaveTest, ArmorAndCrystalPricesByLevel) {
    // Indexed by level, so entry 0 is only a filler. Both prices double, the armor's from 2500 to
    // 20000 and the crystal's from 1000 to 64000, where it stays for levels 7 to 9. At the highest
    // level the price is 0.
    const int armor[] = {0, 2500, 5000, 10000, 20000, 0};
    const int crystal[] = {0, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 64000, 64000, 0};
    for (int level = 1; level <= 10; ++level) {
        startWith({{GameSave::HERO_ARMOR, level}, {GameSave::CRYSTAL_LEVEL, level}});
        // The armor ends at level 5; a higher stored level would be read as 5 and has no entry in
        // the table.
        if (level <= 5) {
            EXPECT_EQ(save.getUpgradeHeroArmorCoin(), armor[level]) << "level " << level;
        }
        EXPECT_EQ(save.getUpgradeCrystalCoin(), crystal[level]) << "level " << level;
    }
}

TEST_F(GameSaveTest, UpgradePaysThePriceOfTheCurrentLevel) {
    startWith({{GameSave::COINS_COUNT, 10000}, {GameSave::HERO_SWORD, 8}});
    save.upgradeHeroSwordLevel();
    EXPECT_EQ(save.getHeroSwordLevel(), 9);
    // The price is that of the level being left: 1600 at level 8, then 2000 at level 9, so 10000
    // becomes 8400 and then 6400.
    EXPECT_EQ(save.getCoin(), 8400);
    save.upgradeHeroSwordLevel();
    EXPECT_EQ(save.getCoin(), 6400);
    using Keys = std::vector<std::string>;
    // Level and coins go to the store in one batch, so it can never hold the new level without the
    // payment.
    EXPECT_EQ(host.writes().back(), (Keys{GameSave::HERO_SWORD, GameSave::COINS_COUNT})) << "one write";
}

TEST_F(GameSaveTest, ABatchTheStoreCannotTakeLeavesTheSavedValues) {
    startWith({{GameSave::COINS_COUNT, 10000}, {GameSave::HERO_SWORD, 8}});
    // From here the store refuses writes. The level and the coins must both stay as they were, and
    // increaseCoin reports the failure by returning false.
    host.setFailing(true);
    save.upgradeHeroSwordLevel();
    EXPECT_EQ(save.getHeroSwordLevel(), 8);
    EXPECT_EQ(save.getCoin(), 10000);
    EXPECT_FALSE(save.increaseCoin(5));
    EXPECT_EQ(save.getCoin(), 10000);
}

TEST_F(GameSaveTest, SpriteLevelsAndExtraSpeedFollowTheEquipmentLevels) {
    // Indexed by level with entry 0 unused. The picture changes at every fifth level, level / 5 +
    // 1: level 4 still shows 1, level 5 shows 2 and level 40 shows 9.
    const int spriteLevel[41] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5,
                                 5, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 9};
    for (int level = 1; level <= 40; ++level) {
        startWith({{GameSave::HERO_SWORD, level},
                   {GameSave::HERO_BOOTS, level},
                   {GameSave::HERO_ROCKET, level},
                   {GameSave::HERO_ARMOR, level},
                   {GameSave::CRYSTAL_LEVEL, level}});
        EXPECT_EQ(save.getHeroSwordSpriteLevel(), spriteLevel[level]) << "level " << level;
        EXPECT_EQ(save.getHeroBootsSpriteLevel(), spriteLevel[level]) << "level " << level;
        EXPECT_EQ(save.getHeroRocketSpriteLevel(), spriteLevel[level]) << "level " << level;
        // The armor's picture is its level itself, and as stored levels above 5 are read as 5, the
        // picture stops there too.
        EXPECT_EQ(save.getHeroArmorSpriteLevel(), std::min(level, GameSave::ARMOR_MAX_LEVEL));
        EXPECT_EQ(save.getCrystalSpriteLevel(), 1);
        // A quarter for each level above the first, so 0 at level 1 and 9.75 at level 40.
        EXPECT_FLOAT_EQ(save.getAddSpeedPlusValue(), (level - 1) * 0.25f);
    }
}

struct ContinueCase {
    int crystalLevel;
    int reviveCount;
    int crystals;
};

TEST_F(GameSaveTest, ContinueCostsDoubleAndCrystalLevelsTakeOneOff) {
    // The cost is 2 to the power of (revive - 1), less one for each crystal level above the first,
    // and at least 1. Level 10 at the fifth revive pays 16 - 9 = 7; at the fourth, 8 - 9 is raised
    // to 1. Revive 31 still fits with 1 << 30, while from 32 on the cost stays at INT_MAX. Revive
    // counts below 1 cost 1.
    const ContinueCase cases[] = {{1, 1, 1},          {1, 2, 2},      {1, 3, 4},        {1, 4, 8},
                                  {3, 1, 1},          {3, 2, 1},      {3, 3, 2},        {10, 4, 1},
                                  {10, 5, 7},         {1, 0, 1},      {1, 31, 1 << 30}, {1, 32, INT_MAX},
                                  {1, 1000, INT_MAX}, {5, INT_MIN, 1}};
    for (const auto& c : cases) {
        startWith({{GameSave::CRYSTAL_LEVEL, c.crystalLevel}});
        EXPECT_EQ(save.getCrystalNeedCount(c.reviveCount), c.crystals)
            << "crystal level " << c.crystalLevel << ", revive " << c.reviveCount;
    }
}

TEST_F(GameSaveTest, DistanceRecordOnlyRises) {
    save.setDistanceRecord(0);
    // A distance of 0 does not beat the default record of 0, so nothing is written.
    EXPECT_FALSE(host.contains("DistanceRecord"));
    save.setDistanceRecord(800);
    save.setDistanceRecord(800);
    save.setDistanceRecord(799);
    EXPECT_EQ(save.getDistanceRecord(), 800);
    EXPECT_EQ(host.getIntForKey("DistanceRecord", -1), 800);
}

TEST_F(GameSaveTest, QuestGroupsCycleAndEachWrapRaisesTheQuestLevel) {
    // Group 3 is followed by group 1, and only that step raises the level. The state carries over
    // from one pass to the next, so six steps make two full rounds.
    const int expectedGroup[] = {2, 3, 1, 2, 3, 1};
    const int expectedLevel[] = {1, 1, 2, 2, 2, 3};
    for (int step = 0; step < 6; ++step) {
        save.setQuestOneAchieved(true);
        save.setQuestTwoAchieved(true);
        save.setQuestThreeAchieved(true);
        // Put in the store directly, since the save's own call counts perfect launches only in
        // group 1. The initSave after it loads the 4, so that the upgrade has something to clear.
        host.setIntForKey("PerfectLaunch", 4);
        save.initSave();

        save.upgradeQuestGroup();

        EXPECT_EQ(save.getCurrentQuestGroup(), expectedGroup[step]) << "step " << step;
        EXPECT_EQ(save.getCurrentQuestLevel(), expectedLevel[step]) << "step " << step;
        EXPECT_EQ(host.getIntForKey("QuestGroup", -1), expectedGroup[step]);
        // Falls back to 1 because the level has not changed before the first wrap and its key may
        // not exist yet.
        EXPECT_EQ(host.getIntForKey("QuestLevel", 1), expectedLevel[step]);
        EXPECT_EQ(host.getIntForKey("PerfectLaunch", -1), 0);
        EXPECT_FALSE(save.isQuestOneAchieved() || save.isQuestTwoAchieved() || save.isQuestThreeAchieved());
    }
}

TEST_F(GameSaveTest, PerfectLaunchesCountOnlyInTheFirstQuestGroup) {
    save.increasePerfectLaunchCount();
    save.increasePerfectLaunchCount();
    EXPECT_EQ(host.getIntForKey("PerfectLaunch", -1), 2);
    for (int group : {2, 3}) {
        // Changes the group and leaves the other keys alone, so the 2 launches counted in group 1
        // are still there and would become 3 if this one counted.
        startWith({{GameSave::QUEST_GROUP, group}});
        save.increasePerfectLaunchCount();
        EXPECT_EQ(save.getPerfectLaunchCount(), 2) << "group " << group;
    }
}

TEST_F(GameSaveTest, TotalsSaturateInsteadOfWrapping) {
    startWith({{GameSave::COINS_COUNT, INT_MAX - 10}});
    save.increaseCoin(50000);
    // From 0 the first call gives -INT_MAX, which still fits; the second would pass INT_MIN and
    // has to stop there.
    save.decreaseCrystal(INT_MAX);
    save.decreaseCrystal(INT_MAX);
    EXPECT_EQ(save.getCoin(), INT_MAX);
    EXPECT_EQ(save.getCrystal(), INT_MIN);
}

// One key with the damaged number put in the store and the number the save must make of it.
struct StoredValue {
    const char* key;
    int stored;
    int read;
};

// A damaged or edited store: each value is read at the nearest end of its range, one line says
// which, and nothing is written back until the game changes the value.
TEST_F(GameSaveTest, SavedValuesOutOfRangeAreReadWithinItAndNamedOnOneLine) {
    // Covers both ends of the ranges: HeroSword at -7 is read as 1, HeroBoots at 41 as 40. The
    // order matters, as the getters further down are matched to these entries by position.
    const std::vector<StoredValue> values = {
        {GameSave::COINS_COUNT, -1000000, 0},
        {GameSave::CRYSTAL_COUNT, INT_MIN, 0},
        {GameSave::HERO_ARMOR, 99999, 5},
        {GameSave::HERO_SWORD, -7, 1},
        {GameSave::HERO_BOOTS, 41, 40},
        {GameSave::HERO_ROCKET, 0, 1},
        {GameSave::CRYSTAL_LEVEL, 11, 10},
        {GameSave::DISTANCE_RECORD, -1, 0},
        {GameSave::QUEST_LEVEL, INT_MAX, 4294967},
        {GameSave::QUEST_GROUP, 99, 3},
        {GameSave::PERFECT_LAUNCH, -5, 0},
    };
    for (const StoredValue& value : values) host.setIntForKey(value.key, value.stored);
    // Capturing starts after the store is filled, so the log holds only what initSave itself says.
    testing::internal::CaptureStderr();
    save.initSave();
    const std::string log = testing::internal::GetCapturedStderr();

    const int read[] = {save.getCoin(),
                        save.getCrystal(),
                        save.getHeroArmorLevel(),
                        save.getHeroSwordLevel(),
                        save.getHeroBootsLevel(),
                        save.getHeroRocketLevel(),
                        save.getCrystalLevel(),
                        save.getDistanceRecord(),
                        save.getCurrentQuestLevel(),
                        save.getCurrentQuestGroup(),
                        save.getPerfectLaunchCount()};
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(read[i], values[i].read) << values[i].key;
        // The store must still hold the damaged number, as reading alone may not overwrite it.
        EXPECT_EQ(host.getIntForKey(values[i].key, 0), values[i].stored) << values[i].key;
        // A corrected value is named by key, stored number and number used, as in "HeroBoots 41 as
        // 40".
        const std::string named = std::string(values[i].key) + " " + std::to_string(values[i].stored) +
                                  " as " + std::to_string(values[i].read);
        EXPECT_NE(log.find(named), std::string::npos) << named << " in " << log;
    }
    // The first line break is also the last character, so all the corrections share one line.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
}

TEST_F(GameSaveTest, SavedValuesWithinRangeAreReadSilently) {
    testing::internal::CaptureStderr();
    // These are the upper ends of the ranges themselves, which still count as valid and must not
    // be reported.
    startWith({{GameSave::COINS_COUNT, INT_MAX},
               {GameSave::HERO_ARMOR, 5},
               {GameSave::HERO_SWORD, 40},
               {GameSave::QUEST_GROUP, 3},
               {GameSave::QUEST_LEVEL, 4294967}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(save.getCoin(), INT_MAX);
    EXPECT_EQ(save.getHeroArmorLevel(), 5);
    EXPECT_EQ(save.getCurrentQuestLevel(), 4294967);
}

TEST_F(GameSaveTest, UnreachableHostGivesDefaultsAndKeepsNothing) {
    // Without a host there is nothing to write to or read from, so the switch and the 100 coins
    // are gone after the second initSave and the defaults return.
    Host::setInstance(nullptr);
    save.initSave();
    save.enableSound(false);
    save.increaseCoin(100);
    save.initSave();
    EXPECT_TRUE(save.isSoundEnabled());
    EXPECT_EQ(save.getCoin(), 0);
    EXPECT_EQ(save.getHeroArmorLevel(), 1);
}

}  // namespace
