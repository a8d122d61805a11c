#include "quests/BasicQuest.h"

#include "data/GameSave.h"
#include "quests/QuestRunHooks.h"

namespace {

// Coins taken off the level's reward, by group: later groups pay more at the same level.
constexpr int REWARD_DISCOUNT[] = {50, 25, 0};

}  // namespace

bool BasicQuest::isSlotAchievedInSave(int slot) {
    GameSave* save = GameSave::getInstance();
    switch (slot) {
        case 0:
            return save->isQuestOneAchieved();
        case 1:
            return save->isQuestTwoAchieved();
        case 2:
            return save->isQuestThreeAchieved();
        default:
            return false;
    }
}

void BasicQuest::saveSlotAchieved(int slot, bool achieved) {
    GameSave* save = GameSave::getInstance();
    switch (slot) {
        case 0:
            save->setQuestOneAchieved(achieved);
            break;
        case 1:
            save->setQuestTwoAchieved(achieved);
            break;
        case 2:
            save->setQuestThreeAchieved(achieved);
            break;
        default:
            break;
    }
}

bool BasicQuest::init(int level) {
    if (!BasicItem::init()) return false;
    m_achieved = isSlotAchievedInSave(m_slot);
    m_paid = m_achieved;
    m_questLevel = level;
    m_target = computeTarget(level);
    m_rewardCoin = computeReward(level);
    refreshQuestProgress();
    return true;
}

int BasicQuest::computeReward(int level) const {
    return QUEST_LEVEL_REWARD * level - REWARD_DISCOUNT[m_group - 1];
}

void BasicQuest::setQuestAchieved() { m_achieved = true; }

void BasicQuest::refreshQuestProgress() { m_currentCount = m_achieved ? m_target : getProgressValue(); }

void BasicQuest::update(float) {
    if (m_achieved || !isConditionMet(getWatchedValue())) return;
    m_achieved = true;
    if (m_runHooks) m_runHooks->displayAchievedQuest(m_slot);
}
