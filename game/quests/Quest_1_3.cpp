/*
 * A quest on perfect launches, whose count is read from the save and not from GameData. The
 * settlement clears that count when the quest is paid.
 */
#include "quests/Quest_1_3.h"

#include <algorithm>

#include "data/GameSave.h"
#include "resources/ResourceName.h"

Quest_1_3* Quest_1_3::create(int level) { return createQuest<Quest_1_3>(level); }

int Quest_1_3::computeTarget(int level) const { return QUEST_LEVEL_COUNT * getQuestLevelCount(level); }

int Quest_1_3::getWatchedValue() const { return GameSave::getInstance()->getPerfectLaunchCount(); }

// Levels above QUEST_MAX_LEVEL_COUNT all ask for the same number of launches.
int Quest_1_3::getQuestLevelCount(int level) { return std::min(level, QUEST_MAX_LEVEL_COUNT); }

// One launch reads in the singular, and the number sits in a gap of the sentence.
QuestLook Quest_1_3::getQuestLook() const {
    // Relies on init having set the target before it asks for the look.
    const bool single = getQuestTarget() == 1;
    return {.icon = ResourceName::Image::Game::HERO_ROCKET_1,
            .iconRotation = -45.f,
            .iconScale = 0.35f,
            .firstKey = single ? "quest_1_3_1" : "quest_1_3_2",
            .secondKey = nullptr,
            .descriptionSize = 28.f};
}
