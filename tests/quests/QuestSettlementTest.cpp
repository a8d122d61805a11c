/*
 * Checks how a finished run is settled: QuestSettlement::checkQuest pays the quests that are
 * achieved but not yet paid, flags their slots in the save and returns the sum. When all three
 * slots are done it moves to the next group, and after group 3 back to group 1 one level higher.
 * Tests build the quests with startRun, mark some with achieve, settle, and then compare the save
 * with what reached the host. The save must be set up before startRun, because the quests read it
 * when they are built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quests/QuestFactory.h"
#include "quests/QuestFixture.h"
#include "quests/QuestSettlement.h"

namespace {

class QuestSettlementTest : public QuestFixture {
  protected:
    // The run's three quests of the saved group, as a new quest panel builds them.
    void startRun() {
        // May be called twice in a test: the quests of the earlier run stay retained until
        // TearDown, so overwriting the pointers loses nothing.
        data.resetData();
        for (int slot = 0; slot < 3; ++slot)
            quests[slot] = keep(QuestFactory::getInstance()->createNewQuest(slot));
    }
    void achieve(int slot) { quests[slot]->setQuestAchieved(); }
    // Reads the saved flag, which can differ from the quest object's own state.
    bool savedFlag(int slot) const { return BasicQuest::isSlotAchievedInSave(slot); }

    BasicQuest* quests[3] = {};
};

TEST_F(QuestSettlementTest, PaysNewlyAchievedQuestsOnceAndKeepsTheGroup) {
    save.increasePerfectLaunchCount();
    startRun();
    achieve(0);
    achieve(2);
    const int expected = quests[0]->getQuestRewardCoin() + quests[2]->getQuestRewardCoin();

    EXPECT_EQ(QuestSettlement::checkQuest(quests), expected);
    EXPECT_EQ(save.getCoin(), expected);
    EXPECT_TRUE(savedFlag(0));
    EXPECT_FALSE(savedFlag(1));
    EXPECT_TRUE(savedFlag(2));
    // The default of -1 tells a key that was never stored from a stored zero.
    EXPECT_EQ(host.getIntForKey(GameSave::COINS_COUNT, -1), expected);
    EXPECT_EQ(save.getPerfectLaunchCount(), 0) << "the perfect launches were spent on the third quest";
    EXPECT_EQ(save.getCurrentQuestGroup(), 1);

    EXPECT_EQ(QuestSettlement::checkQuest(quests), 0);
    EXPECT_EQ(save.getCoin(), expected);
}

TEST_F(QuestSettlementTest, QuestPaidInAnEarlierRunIsNotPaidAgain) {
    startRun();
    achieve(1);
    QuestSettlement::checkQuest(quests);
    const int coins = save.getCoin();

    // Builds new objects for the same group, so slot 1 can only be achieved through its saved
    // flag.
    startRun();
    EXPECT_TRUE(quests[1]->isQuestAchieved());
    achieve(0);
    EXPECT_EQ(QuestSettlement::checkQuest(quests), quests[0]->getQuestRewardCoin());
    EXPECT_EQ(save.getCoin(), coins + quests[0]->getQuestRewardCoin());
    EXPECT_EQ(save.getCurrentQuestGroup(), 1);
}

TEST_F(QuestSettlementTest, LastQuestOfAGroupAdvancesTheGroup) {
    startWith({{GameSave::QUEST_GROUP, 2}, {GameSave::QUEST_LEVEL, 3}});
    save.setQuestOneAchieved(true);
    save.setQuestTwoAchieved(true);
    startRun();
    achieve(2);
    EXPECT_EQ(QuestSettlement::checkQuest(quests), quests[2]->getQuestRewardCoin());
    EXPECT_EQ(save.getCurrentQuestGroup(), 3);
    // The level rises only after group 3, so it stays 3 here, and its key is missing from the
    // write checked below.
    EXPECT_EQ(save.getCurrentQuestLevel(), 3);
    EXPECT_EQ(host.getIntForKey(GameSave::QUEST_GROUP, -1), 3);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(savedFlag(slot)) << slot;
    // Flag, reward and the group's advance in one write, so no crash can pay without flagging or
    // advance without clearing.
    std::vector<std::string> keys = host.writes().back();
    // The order of keys within a write does not matter, so they are sorted. The expected list must
    // therefore stand in the order of the key strings, not of the constant names.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{GameSave::COINS_COUNT, GameSave::PERFECT_LAUNCH,
                                              GameSave::QUEST_GROUP, GameSave::QUEST_ONE,
                                              GameSave::QUEST_THREE, GameSave::QUEST_TWO}));
}

TEST_F(QuestSettlementTest, CompletingTheThirdGroupRaisesTheQuestLevel) {
    startWith({{GameSave::QUEST_GROUP, 3}});
    startRun();
    for (int slot = 0; slot < 3; ++slot) achieve(slot);
    const int rewards = 100 * 3;

    EXPECT_EQ(QuestSettlement::checkQuest(quests), rewards);
    EXPECT_EQ(save.getCurrentQuestGroup(), 1);
    EXPECT_EQ(save.getCurrentQuestLevel(), 2);
    EXPECT_EQ(host.getIntForKey(GameSave::QUEST_LEVEL, -1), 2);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(savedFlag(slot)) << slot;

    // Settling the same run again, as leaving it a second way would, pays nothing more.
    EXPECT_EQ(QuestSettlement::checkQuest(quests), 0);
    // The flags were cleared when the group advanced, so the guard against a second payment cannot
    // rest on them alone.
    EXPECT_EQ(save.getCoin(), rewards);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(savedFlag(slot)) << slot;

    startRun();
    // Level 1 of this quest asks for 500 and pays 50; level 2 asks for 2 * 500 and pays 50 + 100.
    EXPECT_EQ(quests[0]->getQuestTarget(), 1000) << "group 1 at level 2";
    EXPECT_EQ(quests[0]->getQuestRewardCoin(), 150);
    EXPECT_FALSE(quests[0]->isQuestAchieved());
}

TEST_F(QuestSettlementTest, NothingAchievedPaysNothing) {
    startRun();
    EXPECT_EQ(QuestSettlement::checkQuest(quests), 0);
    EXPECT_EQ(save.getCoin(), 0);
    // Null slots, as damaged progress leaves them, must be skipped and must not count as a
    // completed group.
    BasicQuest* none[3] = {};
    EXPECT_EQ(QuestSettlement::checkQuest(none), 0);
}

}  // namespace
