/*
 * Chooses a quest class from the saved group and the requested slot, and passes on the saved
 * level. Groups count from 1 and slots from 0. Nothing is cached, so two calls for the same slot
 * give two separate quests, which QuestLayer relies on.
 */
#include "quests/QuestFactory.h"

#include "data/GameSave.h"
#include "quests/Quest_1_1.h"
#include "quests/Quest_1_2.h"
#include "quests/Quest_1_3.h"
#include "quests/Quest_2_1.h"
#include "quests/Quest_2_2.h"
#include "quests/Quest_2_3.h"
#include "quests/Quest_3_1.h"
#include "quests/Quest_3_2.h"
#include "quests/Quest_3_3.h"

namespace {

// The order of the type arguments is the slot order, so swapping two of them would tie a quest to
// another slot's saved flag.
template <typename First, typename Second, typename Third>
BasicQuest* createInSlot(int level, int slot) {
    switch (slot) {
        case 0:
            return First::create(level);
        case 1:
            return Second::create(level);
        case 2:
            return Third::create(level);
        default:
            return nullptr;
    }
}

}  // namespace

QuestFactory* QuestFactory::getInstance() {
    static QuestFactory factory;
    return &factory;
}

BasicQuest* QuestFactory::createNewQuest(int slot) const {
    const GameSave* save = GameSave::getInstance();
    // Level and group are read from the save on each call, so a change there affects only quests
    // created later.
    const int level = save->getCurrentQuestLevel();
    switch (save->getCurrentQuestGroup()) {
        case 1:
            return createNewGroupOneQuest(level, slot);
        case 2:
            return createNewGroupTwoQuest(level, slot);
        case 3:
            return createNewGroupThreeQuest(level, slot);
        // A saved group outside 1 to 3 yields no quest, and the caller must accept null.
        default:
            return nullptr;
    }
}

BasicQuest* QuestFactory::createNewGroupOneQuest(int level, int slot) const {
    return createInSlot<Quest_1_1, Quest_1_2, Quest_1_3>(level, slot);
}

BasicQuest* QuestFactory::createNewGroupTwoQuest(int level, int slot) const {
    return createInSlot<Quest_2_1, Quest_2_2, Quest_2_3>(level, slot);
}

BasicQuest* QuestFactory::createNewGroupThreeQuest(int level, int slot) const {
    return createInSlot<Quest_3_1, Quest_3_2, Quest_3_3>(level, slot);
}
