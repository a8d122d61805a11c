/*
 * Declares the group 1 quest of slot 0, whose goal rises by 500 in distance per level.
 */
#pragma once

#include "quests/BasicQuest.h"

class Quest_1_1 : public BasicQuest {
  public:
    static constexpr int QUEST_LEVEL_DISTANCE = 500;

    static Quest_1_1* create(int level);

  protected:
    Quest_1_1() : BasicQuest(1, 0) {}
    int computeTarget(int level) const override;
    int getWatchedValue() const override;
    QuestLook getQuestLook() const override;

    friend class BasicQuest;
};
