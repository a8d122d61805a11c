#include "quests/Quest_2_1.h"

#include "data/GameData.h"

Quest_2_1* Quest_2_1::create(int level) { return createQuest<Quest_2_1>(level); }

int Quest_2_1::computeTarget(int level) const { return QUEST_LEVEL_COUNT * (level + 1); }

int Quest_2_1::getWatchedValue() const { return GameData::getInstance()->getTotalCoinCount(); }
