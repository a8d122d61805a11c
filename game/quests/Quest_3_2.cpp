/*
 * A quest to cover a distance within a time limit, so both the condition and the displayed
 * progress depend on the run's clock.
 */
#include "quests/Quest_3_2.h"

#include <algorithm>

#include "data/GameData.h"
#include "resources/ResourceName.h"

Quest_3_2* Quest_3_2::create(int level) { return createQuest<Quest_3_2>(level); }

int Quest_3_2::computeTarget(int level) const {
    // Level 1 asks for 250 * 2 = 500. Level 56 reaches 250 * 57 = 14250, and higher levels stay
    // there.
    return std::min(QUEST_LEVEL_DISTANCE * (level + 1), QUEST_MAX_DISTANCE);
}

int Quest_3_2::getWatchedValue() const { return static_cast<int>(GameData::getInstance()->getDistance()); }

bool Quest_3_2::isConditionMet(int watchedValue) const {
    // The limit is inclusive: at exactly 60000 the quest can still be met, after that no distance
    // is enough.
    return BasicQuest::isConditionMet(watchedValue) &&
           GameData::getInstance()->getGameTotalTime() <= QUEST_TIME_LIMIT;
}

// Past the first minute the distance reached at its end is what counted.
int Quest_3_2::getProgressValue() const {
    const GameData* data = GameData::getInstance();
    if (data->getGameTotalTime() > QUEST_TIME_LIMIT) return static_cast<int>(data->getGameTimeDistance());
    return getWatchedValue();
}

QuestLook Quest_3_2::getQuestLook() const {
    return {.icon = ResourceName::Image::Game::HERO_RIGHT_BOOT_1,
            .iconRotation = 0.f,
            .iconScale = 1.f,
            .firstKey = "quest_3_2_1",
            .secondKey = "quest_3_2_2",
            .descriptionSize = 27.f};
}
