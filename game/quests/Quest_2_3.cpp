/*
 * A quest on GameData's continue distance, a separate value from the distance that Quest_1_1
 * watches.
 */
#include "quests/Quest_2_3.h"

#include "data/GameData.h"
#include "resources/ResourceName.h"

Quest_2_3* Quest_2_3::create(int level) { return createQuest<Quest_2_3>(level); }

int Quest_2_3::computeTarget(int level) const { return QUEST_LEVEL_DISTANCE * level; }

int Quest_2_3::getWatchedValue() const {
    // Truncation means the full target must be covered; a fraction short of it does not count.
    return static_cast<int>(GameData::getInstance()->getContinueDistance());
}

QuestLook Quest_2_3::getQuestLook() const {
    return {.icon = ResourceName::Image::Game::HERO_RIGHT_BOOT_1,
            .iconRotation = 0.f,
            .iconScale = 1.f,
            .firstKey = "quest_2_3_1",
            .secondKey = "quest_2_3_2",
            .descriptionSize = 27.f};
}
