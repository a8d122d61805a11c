#pragma once

#include "quests/BasicQuest.h"

class Quest_3_2 : public BasicQuest {
  public:
    static constexpr int QUEST_LEVEL_DISTANCE = 250;
    static constexpr int QUEST_MAX_DISTANCE = 14250;
    // The distance only counts while the run's clock is within its first minute.
    static constexpr int QUEST_TIME_LIMIT = 60000;

    static Quest_3_2* create(int level);

  protected:
    Quest_3_2() : BasicQuest(3, 1) {}
    int computeTarget(int level) const override;
    int getWatchedValue() const override;
    QuestLook getQuestLook() const override;
    bool isConditionMet(int watchedValue) const override;
    int getProgressValue() const override;

    friend class BasicQuest;
};
