#include "quests/Quest_1_1.h"

#include "data/GameData.h"

Quest_1_1* Quest_1_1::create(int level) { return createQuest<Quest_1_1>(level); }

int Quest_1_1::computeTarget(int level) const { return QUEST_LEVEL_DISTANCE * level; }

int Quest_1_1::getWatchedValue() const { return static_cast<int>(GameData::getInstance()->getDistance()); }
