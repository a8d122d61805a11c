/*
 * Declares the group 2 quest of slot 0, whose goal rises by fifty coins per level.
 */
#pragma once

#include "quests/BasicQuest.h"

class Quest_2_1 : public BasicQuest {
  public:
    static constexpr int QUEST_LEVEL_COUNT = 50;

    static Quest_2_1* create(int level);

  protected:
    Quest_2_1() : BasicQuest(2, 0) {}
    int computeTarget(int level) const override;
    int getWatchedValue() const override;
    QuestLook getQuestLook() const override;

    friend class BasicQuest;
};
