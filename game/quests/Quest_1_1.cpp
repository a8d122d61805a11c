/*
 * A group quest on the distance covered, with a target that grows by the same step at each level.
 */
#include "quests/Quest_1_1.h"

#include "data/GameData.h"
#include "resources/ResourceName.h"

Quest_1_1* Quest_1_1::create(int level) { return createQuest<Quest_1_1>(level); }

int Quest_1_1::computeTarget(int level) const { return QUEST_LEVEL_DISTANCE * level; }

// The cast drops the fraction, so 99.9 counts as 99 and a target of 100 is not yet met.
int Quest_1_1::getWatchedValue() const { return static_cast<int>(GameData::getInstance()->getDistance()); }

QuestLook Quest_1_1::getQuestLook() const {
    return {.icon = ResourceName::Image::Game::HERO_RIGHT_BOOT_1,
            .iconRotation = 0.f,
            .iconScale = 1.f,
            .firstKey = "quest_1_1_1",
            .secondKey = "quest_1_1_2",
            .descriptionSize = 28.f};
}
