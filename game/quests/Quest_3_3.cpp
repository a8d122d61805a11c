/*
 * A quest on GameData's continue kill count, a separate value from the kill count that Quest_1_2
 * watches.
 */
#include "quests/Quest_3_3.h"

#include "data/GameData.h"
#include "resources/ResourceName.h"

Quest_3_3* Quest_3_3::create(int level) { return createQuest<Quest_3_3>(level); }

// Level 1 asks for two steps of QUEST_LEVEL_COUNT, and each further level adds one.
int Quest_3_3::computeTarget(int level) const { return QUEST_LEVEL_COUNT * (level + 1); }

int Quest_3_3::getWatchedValue() const { return GameData::getInstance()->getContinueKillCount(); }

QuestLook Quest_3_3::getQuestLook() const {
    return {.icon = ResourceName::Image::Game::HERO_WEAPON_1,
            .iconRotation = -45.f,
            .iconScale = 0.35f,
            .firstKey = "quest_3_3_1",
            .secondKey = "quest_3_3_2",
            .descriptionSize = 25.f};
}
