/*
 * A quest on the bomb count in GameData, shown with the bomb picture at 0.4 of its size.
 */
#include "quests/Quest_2_2.h"

#include "data/GameData.h"
#include "resources/ResourceName.h"

Quest_2_2* Quest_2_2::create(int level) { return createQuest<Quest_2_2>(level); }

// The extra step makes level 1 ask for twice QUEST_LEVEL_COUNT and level 2 for three times.
int Quest_2_2::computeTarget(int level) const { return QUEST_LEVEL_COUNT * (level + 1); }

int Quest_2_2::getWatchedValue() const { return GameData::getInstance()->getBombCount(); }

QuestLook Quest_2_2::getQuestLook() const {
    return {.icon = ResourceName::Image::Game::PROP_BOMB_HIGH,
            .iconRotation = 0.f,
            .iconScale = 0.4f,
            .firstKey = "quest_2_2_1",
            .secondKey = "quest_2_2_2",
            .descriptionSize = 28.f};
}
