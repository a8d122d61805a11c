#include "quests/Quest_3_1.h"

#include "data/GameData.h"

Quest_3_1* Quest_3_1::create(int level) { return createQuest<Quest_3_1>(level); }

int Quest_3_1::computeTarget(int level) const { return QUEST_LEVEL_COUNT * level + 3; }

int Quest_3_1::getWatchedValue() const { return GameData::getInstance()->getPropCount(); }
