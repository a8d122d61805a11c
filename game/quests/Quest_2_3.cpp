#include "quests/Quest_2_3.h"

#include "data/GameData.h"

Quest_2_3* Quest_2_3::create(int level) { return createQuest<Quest_2_3>(level); }

int Quest_2_3::computeTarget(int level) const { return QUEST_LEVEL_DISTANCE * level; }

int Quest_2_3::getWatchedValue() const {
    return static_cast<int>(GameData::getInstance()->getContinueDistance());
}
