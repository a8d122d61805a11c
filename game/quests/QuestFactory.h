#pragma once

class BasicQuest;

// Builds the quests of the saved quest group and level. Each returns an autoreleased quest, or
// null for a slot or group that does not exist.
class QuestFactory {
  public:
    static QuestFactory* getInstance();

    BasicQuest* createNewQuest(int slot) const;
    BasicQuest* createNewGroupOneQuest(int level, int slot) const;
    BasicQuest* createNewGroupTwoQuest(int level, int slot) const;
    BasicQuest* createNewGroupThreeQuest(int level, int slot) const;
};
