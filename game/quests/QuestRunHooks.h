#pragma once

// What the quests ask of the run they belong to; the run layer implements it.
class QuestRunHooks {
  public:
    // Slides the achievement banner of that slot into view and plays the quest sound.
    virtual void displayAchievedQuest(int slot) = 0;
    // Hands the rewards of the quests newly achieved in this run to the result panel's count.
    virtual void addQuestCoin(int coins) = 0;

  protected:
    ~QuestRunHooks() = default;
};
