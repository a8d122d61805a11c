/*
 * A quest on the prop count in GameData.
 */
#include "quests/Quest_3_1.h"

#include "data/GameData.h"
#include "resources/ResourceName.h"

Quest_3_1* Quest_3_1::create(int level) { return createQuest<Quest_3_1>(level); }

// The 3 is a fixed extra: each further level adds only QUEST_LEVEL_COUNT.
int Quest_3_1::computeTarget(int level) const { return QUEST_LEVEL_COUNT * level + 3; }

int Quest_3_1::getWatchedValue() const { return GameData::getInstance()->getPropCount(); }

QuestLook Quest_3_1::getQuestLook() const {
    return {ResourceName::Image::Game::PROP_BOTTLE, 0.f, 0.25f, "quest_3_1_1", "quest_3_1_2", 28.f};
}
