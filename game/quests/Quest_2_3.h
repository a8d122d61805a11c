/*
 * Declares the group 2 quest of slot 2, whose goal rises by 250 in distance per level.
 */
#pragma once

#include "quests/BasicQuest.h"

class Quest_2_3 : public BasicQuest {
  public:
    static constexpr int QUEST_LEVEL_DISTANCE = 250;

    static Quest_2_3* create(int level);

  protected:
    Quest_2_3() : BasicQuest(2, 2) {}
    int computeTarget(int level) const override;
    int getWatchedValue() const override;
    QuestLook getQuestLook() const override;

    friend class BasicQuest;
};
