#include "quests/QuestSettlement.h"

#include "data/GameSave.h"

namespace {

bool isDueForPayment(const BasicQuest* quest, int slot) {
    return quest && quest->isQuestAchieved() && !quest->isQuestPaid() &&
           !BasicQuest::isSlotAchievedInSave(slot);
}

}  // namespace

int QuestSettlement::checkQuest(BasicQuest* const (&quests)[BasicQuest::SLOT_COUNT]) {
    GameSave* save = GameSave::getInstance();
    // The flags, the rewards and the group's advance are saved together or not at all.
    const GameSave::Batch batch;
    int sum = 0;
    for (int slot = 0; slot < BasicQuest::SLOT_COUNT; ++slot) {
        BasicQuest* quest = quests[slot];
        if (!isDueForPayment(quest, slot)) continue;
        BasicQuest::saveSlotAchieved(slot, true);
        quest->setQuestPaid();
        sum += quest->getQuestRewardCoin();
        // Perfect launches only count toward the group's third quest.
        if (slot == 2 && save->getCurrentQuestGroup() == 1) save->clearPerfectLaunchCount();
    }
    save->increaseCoin(sum);
    checkQuestUpgrade();
    return sum;
}

void QuestSettlement::checkQuestUpgrade() {
    for (int slot = 0; slot < BasicQuest::SLOT_COUNT; ++slot)
        if (!BasicQuest::isSlotAchievedInSave(slot)) return;
    GameSave::getInstance()->upgradeQuestGroup();
}
