/*
 * Declares the group 1 quest of slot 2, the one whose payment clears the saved perfect launches.
 */
#pragma once

#include "quests/BasicQuest.h"

class Quest_1_3 : public BasicQuest {
  public:
    static constexpr int QUEST_LEVEL_COUNT = 1;
    static constexpr int QUEST_MAX_LEVEL_COUNT = 5;
    // Perfect launches asked for: the level, at most five.
    static int getQuestLevelCount(int level);

    static Quest_1_3* create(int level);

  protected:
    Quest_1_3() : BasicQuest(1, 2) {}
    int computeTarget(int level) const override;
    int getWatchedValue() const override;
    QuestLook getQuestLook() const override;

    // The constructor is protected, so BasicQuest needs this to build one.
    friend class BasicQuest;
};
