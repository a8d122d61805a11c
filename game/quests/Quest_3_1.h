/*
 * Declares the group 3 quest of slot 0, whose goal rises by two props per level.
 */
#pragma once

#include "quests/BasicQuest.h"

class Quest_3_1 : public BasicQuest {
  public:
    static constexpr int QUEST_LEVEL_COUNT = 2;

    static Quest_3_1* create(int level);

  protected:
    Quest_3_1() : BasicQuest(3, 0) {}
    int computeTarget(int level) const override;
    int getWatchedValue() const override;
    QuestLook getQuestLook() const override;

    friend class BasicQuest;
};
