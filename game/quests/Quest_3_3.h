/*
 * Declares the group 3 quest of slot 2, whose goal rises by five kills per level.
 */
#pragma once

#include "quests/BasicQuest.h"

class Quest_3_3 : public BasicQuest {
  public:
    static constexpr int QUEST_LEVEL_COUNT = 5;

    static Quest_3_3* create(int level);

  protected:
    Quest_3_3() : BasicQuest(3, 2) {}
    int computeTarget(int level) const override;
    int getWatchedValue() const override;
    QuestLook getQuestLook() const override;

    friend class BasicQuest;
};
