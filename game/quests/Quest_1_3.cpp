#include "quests/Quest_1_3.h"

#include <algorithm>

#include "data/GameSave.h"

Quest_1_3* Quest_1_3::create(int level) { return createQuest<Quest_1_3>(level); }

int Quest_1_3::computeTarget(int level) const { return QUEST_LEVEL_COUNT * getQuestLevelCount(level); }

int Quest_1_3::getWatchedValue() const { return GameSave::getInstance()->getPerfectLaunchCount(); }

int Quest_1_3::getQuestLevelCount(int level) { return std::min(level, QUEST_MAX_LEVEL_COUNT); }
