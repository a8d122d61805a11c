/*
 * Checks the nine quest classes and the factory that picks among them, without any panel. A table
 * gives the slot of each quest, its targets and rewards at three levels, and the helper that
 * raises the value it watches. One test walks the table, taking the value to one below the target
 * and then onto it, and looks at the quest's state and at the announcements recorded by the run
 * hooks. The other tests cover slots already paid, the time limit of Quest_3_2 and how the factory
 * reads the saved group and level.
 */
#include <gtest/gtest.h>

#include <functional>

#include "quests/QuestFactory.h"
#include "quests/QuestFixture.h"
#include "quests/Quest_1_1.h"
#include "quests/Quest_1_2.h"
#include "quests/Quest_1_3.h"
#include "quests/Quest_2_1.h"
#include "quests/Quest_2_2.h"
#include "quests/Quest_2_3.h"
#include "quests/Quest_3_1.h"
#include "quests/Quest_3_2.h"
#include "quests/Quest_3_3.h"

namespace {

// The helpers take the value to reach, not an amount to add, so a test can call one with target -
// 1 and then with target. They cannot bring a value down, so calls have to go upwards until the
// data is reset.
class QuestModelTest : public QuestFixture {
  public:
    // Raises each watched run value to exactly n through the calls the run itself makes.
    void raiseDistance(int n) { flyTo(n); }
    void raiseKills(int n) {
        while (data.getKillCount() < n) data.increaseKillCount();
    }
    void raisePerfectLaunches(int n) {
        while (save.getPerfectLaunchCount() < n) save.increasePerfectLaunchCount();
    }
    void raiseRunCoins(int n) { data.addGameCoin(n - data.getTotalCoinCount()); }
    void raiseBombKills(int n) { data.increaseBombCount(n - data.getBombCount()); }
    // A relaunch first, so that only the distance flown since counts.
    void raiseContinueDistance(int n) {
        // The relaunch happens on the first call after a reset, when nothing has been flown yet;
        // later calls carry on from there. The 300 flown before it keep the total ahead of the
        // continued distance, so a quest with a target of 250 that watched the total would be
        // achieved too early and fail the test.
        if (data.getDistance() == 0.f) {
            flyTo(300);
            data.resetContinueDistance();
        }
        flyUntil(&GameData::getContinueDistance, n);
    }
    void raiseProps(int n) {
        while (data.getPropCount() < n) data.increasePropCount();
    }
    // Kills while unhurt; the run's total kills stay behind.
    void raiseUnhurtKills(int n) {
        while (data.getContinueKillCount() < n) data.increaseContinueKillCount();
    }
};

// One row of the table. raise is a pointer to a member of the fixture, so it is called on the
// running test with (this->*c.raise)(n).
struct QuestCase {
    const char* name;
    std::function<BasicQuest*(int)> create;
    int slot;
    void (QuestModelTest::*raise)(int);
    int target[3];  // at quest levels 1, 5 and 56
    int reward[3];
};

// The index into this array is also the index into target and reward of a QuestCase.
constexpr int LEVELS[] = {1, 5, 56};

// Rewards start at 50, 75 or 100 for groups 1, 2 and 3 and grow by 100 per level, so group 3 at
// level 56 pays 100 + 55 * 100 = 5600. Targets grow evenly too, for example 30 + 12 * (level - 1)
// kills for Quest_1_2, which is 78 at level 5. Quest_1_3 is the exception: it asks for 5 at level
// 5 and still for 5 at level 56.
const QuestCase QUEST_CASES[] = {
    {"1_1", Quest_1_1::create, 0, &QuestModelTest::raiseDistance, {500, 2500, 28000}, {50, 450, 5550}},
    {"1_2", Quest_1_2::create, 1, &QuestModelTest::raiseKills, {30, 78, 690}, {50, 450, 5550}},
    {"1_3", Quest_1_3::create, 2, &QuestModelTest::raisePerfectLaunches, {1, 5, 5}, {50, 450, 5550}},
    {"2_1", Quest_2_1::create, 0, &QuestModelTest::raiseRunCoins, {100, 300, 2850}, {75, 475, 5575}},
    {"2_2", Quest_2_2::create, 1, &QuestModelTest::raiseBombKills, {2, 6, 57}, {75, 475, 5575}},
    {"2_3",
     Quest_2_3::create,
     2,
     &QuestModelTest::raiseContinueDistance,
     {250, 1250, 14000},
     {75, 475, 5575}},
    {"3_1", Quest_3_1::create, 0, &QuestModelTest::raiseProps, {5, 13, 115}, {100, 500, 5600}},
    {"3_2", Quest_3_2::create, 1, &QuestModelTest::raiseDistance, {500, 1500, 14250}, {100, 500, 5600}},
    {"3_3", Quest_3_3::create, 2, &QuestModelTest::raiseUnhurtKills, {10, 30, 285}, {100, 500, 5600}},
};

TEST_F(QuestModelTest, TargetRewardAndWatchedValueByLevel) {
    for (const QuestCase& c : QUEST_CASES) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "Quest_" << c.name << " at level " << LEVELS[i]);
            // Perfect launches are counted in the save and not in the run data, so they need a
            // reset of their own before the next case.
            data.resetData();
            save.clearPerfectLaunchCount();
            RecordingQuestRunHooks run;
            BasicQuest* quest = keep(c.create(LEVELS[i]));
            ASSERT_NE(quest, nullptr);
            quest->setRunHooks(&run);
            EXPECT_EQ(quest->getQuestSlot(), c.slot);
            EXPECT_EQ(quest->getQuestTarget(), c.target[i]);
            EXPECT_EQ(quest->getQuestRewardCoin(), c.reward[i]);

            // Where the target is 1, as for Quest_1_3 at level 1, the first raise goes to 0 and
            // changes nothing.
            const int target = c.target[i];
            (this->*c.raise)(target - 1);
            quest->update(1.f / 60.f);
            quest->refreshQuestProgress();
            EXPECT_FALSE(quest->isQuestAchieved());
            EXPECT_EQ(quest->getQuestCurrentCount(), target - 1);
            EXPECT_TRUE(run.announced.empty());

            (this->*c.raise)(target);
            // The second step would show up as a second entry in announced if the quest reported
            // itself again.
            quest->update(1.f / 60.f);
            quest->update(1.f / 60.f);
            EXPECT_TRUE(quest->isQuestAchieved());
            EXPECT_EQ(run.announced, std::vector<int>{c.slot}) << "announced once, for its own slot";
        }
    }
}

TEST_F(QuestModelTest, QuestOfAPaidSlotStartsAchievedAndStaysQuiet) {
    // The flag is set before the quest is created, since the quest takes its achieved state from
    // the save at that point. Its progress then reads 30 of 30 without a single kill, and the 100
    // kills below announce nothing.
    save.setQuestTwoAchieved(true);
    RecordingQuestRunHooks run;
    BasicQuest* quest = keep(Quest_1_2::create(1));
    quest->setRunHooks(&run);
    EXPECT_TRUE(quest->isQuestAchieved());
    EXPECT_EQ(quest->getQuestCurrentCount(), quest->getQuestTarget());
    raiseKills(100);
    quest->update(1.f / 60.f);
    EXPECT_TRUE(run.announced.empty());
}

TEST_F(QuestModelTest, TimedDistanceCountsOnlyWithinTheFirstMinute) {
    // The limit is inclusive: at exactly 60000 ms the distance still counts, one millisecond later
    // it does not. In the late case 200 was flown within the minute, and the later flight to 500
    // leaves the shown count at 200.
    struct Case {
        std::int64_t playedMillis;
        bool achieved;
    } cases[] = {{60000, true}, {60001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playedMillis);
        data.resetData();
        BasicQuest* quest = keep(Quest_3_2::create(1));
        flyTo(200);
        playMillis(c.playedMillis);
        flyTo(quest->getQuestTarget());
        quest->update(1.f / 60.f);
        quest->refreshQuestProgress();
        EXPECT_EQ(quest->isQuestAchieved(), c.achieved);
        // Once the minute is over the line shows what was reached by its end.
        EXPECT_EQ(quest->getQuestCurrentCount(), c.achieved ? quest->getQuestTarget() : 200);
    }
}

TEST_F(QuestModelTest, TimedDistanceMissedInTheMinuteIsNotAchievedLater) {
    BasicQuest* quest = keep(Quest_3_2::create(1));
    // Nothing is flown in the first 61 seconds, and even ten times the target of 500 afterwards
    // does not help.
    playMillis(61000);
    flyTo(5000);
    quest->update(1.f / 60.f);
    EXPECT_FALSE(quest->isQuestAchieved());
}

TEST_F(QuestModelTest, FactoryBuildsTheSavedGroupAtTheSavedLevel) {
    startWith({{GameSave::QUEST_GROUP, 2}, {GameSave::QUEST_LEVEL, 5}});
    QuestFactory* factory = QuestFactory::getInstance();
    BasicQuest* second = keep(factory->createNewQuest(1));
    ASSERT_NE(dynamic_cast<Quest_2_2*>(second), nullptr);
    EXPECT_EQ(second->getQuestLevel(), 5);
    // Slots outside 0 to 2 give null, while a damaged group is moved to the nearest valid one.
    EXPECT_EQ(factory->createNewQuest(3), nullptr);
    EXPECT_EQ(factory->createNewQuest(-1), nullptr);
    startWith({{GameSave::QUEST_GROUP, 0}});
    EXPECT_NE(dynamic_cast<Quest_1_1*>(keep(factory->createNewQuest(0))), nullptr) << "group 0 reads as 1";
    startWith({{GameSave::QUEST_GROUP, 4}});
    EXPECT_NE(dynamic_cast<Quest_3_1*>(keep(factory->createNewQuest(0))), nullptr) << "group 4 reads as 3";
    // The second argument is the slot. These calls name their group themselves, so the last one
    // gives a Quest_1_1 although the saved group reads as 3.
    EXPECT_NE(dynamic_cast<Quest_3_3*>(keep(factory->createNewGroupThreeQuest(1, 2))), nullptr);
    EXPECT_NE(dynamic_cast<Quest_1_1*>(keep(factory->createNewGroupOneQuest(1, 0))), nullptr);
}

}  // namespace
