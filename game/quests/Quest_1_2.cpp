#include "quests/Quest_1_2.h"

#include "data/GameData.h"

Quest_1_2* Quest_1_2::create(int level) { return createQuest<Quest_1_2>(level); }

int Quest_1_2::computeTarget(int level) const { return QUEST_LEVEL_COUNT * level + 18; }

int Quest_1_2::getWatchedValue() const { return GameData::getInstance()->getKillCount(); }
