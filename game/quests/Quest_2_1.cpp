/*
 * A quest on the total coin count in GameData.
 */
#include "quests/Quest_2_1.h"

#include "data/GameData.h"
#include "resources/ResourceName.h"

Quest_2_1* Quest_2_1::create(int level) { return createQuest<Quest_2_1>(level); }

// Level 1 already asks for two steps of QUEST_LEVEL_COUNT, level 2 for three.
int Quest_2_1::computeTarget(int level) const { return QUEST_LEVEL_COUNT * (level + 1); }

int Quest_2_1::getWatchedValue() const { return GameData::getInstance()->getTotalCoinCount(); }

QuestLook Quest_2_1::getQuestLook() const {
    return {ResourceName::Image::Shared::SHARED_COIN, 0.f, 1.f, "quest_2_1_1", "quest_2_1_2", 28.f};
}
