/*
 * Declares the group 1 quest of slot 1, whose goal rises by twelve kills per level.
 */
#pragma once

#include "quests/BasicQuest.h"

class Quest_1_2 : public BasicQuest {
  public:
    static constexpr int QUEST_LEVEL_COUNT = 12;

    static Quest_1_2* create(int level);

  protected:
    Quest_1_2() : BasicQuest(1, 1) {}
    int computeTarget(int level) const override;
    int getWatchedValue() const override;
    QuestLook getQuestLook() const override;

    friend class BasicQuest;
};
