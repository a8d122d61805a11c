/*
 * A quest on the number of kills in GameData.
 */
#include "quests/Quest_1_2.h"

#include "data/GameData.h"
#include "resources/ResourceName.h"

Quest_1_2* Quest_1_2::create(int level) { return createQuest<Quest_1_2>(level); }

// The 18 is added once, not per level: level 2 asks for twice QUEST_LEVEL_COUNT plus 18, just one
// step more than level 1.
int Quest_1_2::computeTarget(int level) const { return QUEST_LEVEL_COUNT * level + 18; }

int Quest_1_2::getWatchedValue() const { return GameData::getInstance()->getKillCount(); }

QuestLook Quest_1_2::getQuestLook() const {
    return {.icon = ResourceName::Image::Game::HERO_WEAPON_1,
            .iconRotation = -45.f,
            .iconScale = 0.35f,
            .firstKey = "quest_1_2_1",
            .secondKey = "quest_1_2_2",
            .descriptionSize = 28.f};
}
