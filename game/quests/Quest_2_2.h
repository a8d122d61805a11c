/*
 * Declares the group 2 quest of slot 1, whose goal rises by one bomb per level.
 */
#pragma once

#include "quests/BasicQuest.h"

class Quest_2_2 : public BasicQuest {
  public:
    static constexpr int QUEST_LEVEL_COUNT = 1;

    static Quest_2_2* create(int level);

  protected:
    Quest_2_2() : BasicQuest(2, 1) {}
    int computeTarget(int level) const override;
    int getWatchedValue() const override;
    QuestLook getQuestLook() const override;

    friend class BasicQuest;
};
