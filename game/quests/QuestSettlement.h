#pragma once

#include "quests/BasicQuest.h"

// Settles the run's three quests at the end of a run: saves the achieved flags, pays the rewards
// and advances the group once all three are done.
class QuestSettlement {
  public:
    // quests[i] is the run's quest of slot i (null counts as not achieved). A quest is paid at most
    // once, even when settled again after its group has advanced. Returns the coins paid.
    static int checkQuest(BasicQuest* const (&quests)[BasicQuest::SLOT_COUNT]);
    static void checkQuestUpgrade();
};
