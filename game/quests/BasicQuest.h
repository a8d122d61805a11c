#pragma once

#include "run/BasicItem.h"

class QuestRunHooks;

// One quest of the current group, built for one run. Kinds fill in the slot, the target, the
// watched run value and the look; this class holds the rules they share.
class BasicQuest : public BasicItem {
  public:
    static constexpr int QUEST_LEVEL_REWARD = 100;
    static constexpr int SLOT_COUNT = 3;

    virtual bool isQuestAchieved() const { return m_achieved; }
    virtual int getQuestRewardCoin() const { return m_rewardCoin; }
    virtual void setQuestAchieved();
    virtual void refreshQuestProgress();
    virtual bool init(int level);

    // Tests the quest's condition; announces the achievement to the run when it is met.
    void update(float dt) override;

    int getQuestLevel() const { return m_questLevel; }
    int getQuestTarget() const { return m_target; }
    int getQuestGroup() const { return m_group; }
    int getQuestSlot() const { return m_slot; }
    // The number the progress line shows as the current count, as of the last refresh.
    int getQuestCurrentCount() const { return m_currentCount; }
    void setRunHooks(QuestRunHooks* hooks) { m_runHooks = hooks; }

    // Paid by the settlement of this run, or already paid in an earlier one.
    bool isQuestPaid() const { return m_paid; }
    void setQuestPaid() { m_paid = true; }

    // The saved achieved flag of a slot ("QuestOne", "QuestTwo", "QuestThree"); false for others.
    static bool isSlotAchievedInSave(int slot);
    static void saveSlotAchieved(int slot, bool achieved);

  protected:
    BasicQuest(int group, int slot) : m_group(group), m_slot(slot) {}

    template <typename Quest>
    static Quest* createQuest(int level) {
        Quest* quest = new Quest();
        if (quest->init(level)) {
            quest->autorelease();
            return quest;
        }
        quest->release();
        return nullptr;
    }

    virtual int computeTarget(int level) const = 0;
    // Floats of the run are truncated toward zero.
    virtual int getWatchedValue() const = 0;
    virtual bool isConditionMet(int watchedValue) const { return watchedValue >= m_target; }
    virtual int getProgressValue() const { return getWatchedValue(); }

  private:
    int computeReward(int level) const;

    const int m_group;
    const int m_slot;
    int m_questLevel = 0;
    bool m_achieved = false;
    bool m_paid = false;
    int m_rewardCoin = 0;
    int m_target = 0;
    int m_currentCount = 0;
    QuestRunHooks* m_runHooks = nullptr;
};
