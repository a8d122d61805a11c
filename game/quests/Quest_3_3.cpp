#include "quests/Quest_3_3.h"

#include "data/GameData.h"

Quest_3_3* Quest_3_3::create(int level) { return createQuest<Quest_3_3>(level); }

int Quest_3_3::computeTarget(int level) const { return QUEST_LEVEL_COUNT * (level + 1); }

int Quest_3_3::getWatchedValue() const { return GameData::getInstance()->getContinueKillCount(); }
