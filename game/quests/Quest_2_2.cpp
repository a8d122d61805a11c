#include "quests/Quest_2_2.h"

#include "data/GameData.h"

Quest_2_2* Quest_2_2::create(int level) { return createQuest<Quest_2_2>(level); }

int Quest_2_2::computeTarget(int level) const { return QUEST_LEVEL_COUNT * (level + 1); }

int Quest_2_2::getWatchedValue() const { return GameData::getInstance()->getBombCount(); }
