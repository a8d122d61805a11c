#pragma once

#include <array>
#include <string>

#include "data/GameSave.h"
#include "engine/base/Color.h"
#include "engine/base/Retained.h"
#include "world/BasicItem.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class QuestRunHooks;

// How a quest shows itself: its icon and the parts of its description line.
struct QuestLook {
    const char* icon;
    float iconRotation;
    float iconScale;
    const char* firstKey;
    // The line reads first text, target, second text, a space apart. Null: the first text is a
    // sentence whose run of spaces marks the target's place.
    const char* secondKey;
    float descriptionSize;
};

// One quest of the current group, built for one run. Kinds fill in the slot, the target, the
// watched run value and the look; this class holds the rules they share.
class BasicQuest : public BasicItem {
  public:
    static constexpr int QUEST_LEVEL_REWARD = 100;
    static constexpr int SLOT_COUNT = 3;
    static constexpr engine::Color3B TEXT_COLOR{100, 61, 32};
    static constexpr float PROGRESS_FONT_SIZE = 22.f;
    // Levels outside these come only from a damaged save; every target and reward fits an int in them.
    static constexpr int MIN_QUEST_LEVEL = 1;
    static constexpr int MAX_QUEST_LEVEL = GameSave::MAX_QUEST_LEVEL;

    virtual bool isQuestAchieved() const { return m_achieved; }
    virtual int getQuestRewardCoin() const { return m_rewardCoin; }
    // The head of the description line; the other labels of the line are its descendants.
    virtual engine::LabelTTF* getQuestDescription() const { return m_descriptionLabel; }
    virtual void setQuestAchieved();
    // The head of the progress line, "(" current "/" target ")".
    virtual engine::LabelTTF* getQuestProgress() const { return m_progressHeadLabel; }
    virtual void refreshQuestProgress();
    virtual engine::Sprite* getQuestAchievedSprite() const { return m_achievedSprite; }
    // False for a level outside MIN_QUEST_LEVEL to MAX_QUEST_LEVEL.
    virtual bool init(int level);
    virtual void setTextColor();

    // Tests the quest's condition; announces the achievement to the run when it is met.
    void update(float dt) override;

    int getQuestLevel() const { return m_questLevel; }
    int getQuestTarget() const { return m_target; }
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
    ~BasicQuest() override;

    template <typename Quest>
    static Quest* createQuest(int level) {
        return engine::autoreleasedIfInitialised(new Quest(),
                                                 [level](Quest* quest) { return quest->init(level); });
    }

    virtual int computeTarget(int level) const = 0;
    // Floats of the run are truncated toward zero.
    virtual int getWatchedValue() const = 0;
    virtual bool isConditionMet(int watchedValue) const { return watchedValue >= m_target; }
    virtual int getProgressValue() const { return getWatchedValue(); }
    // Called once the target is known.
    virtual QuestLook getQuestLook() const = 0;

  private:
    int computeReward(int level) const;
    bool buildIcon(const QuestLook& look);
    bool buildDescriptionLine(const QuestLook& look);
    bool buildProgressLine();
    void layoutProgressLine();
    std::array<engine::LabelTTF*, 8> labels() const;
    // The quest keeps its labels: a line is shown under another node, and a hidden part under none.
    engine::LabelTTF* createLabel(engine::Retained<engine::LabelTTF>& slot, const std::string& text,
                                  const char* font, float size);

    const int m_group;
    const int m_slot;
    int m_questLevel = 0;
    bool m_achieved = false;
    bool m_paid = false;
    int m_rewardCoin = 0;
    int m_target = 0;
    int m_currentCount = 0;
    QuestRunHooks* m_runHooks = nullptr;

    engine::Retained<engine::Sprite> m_achievedSprite;
    engine::Retained<engine::LabelTTF> m_descriptionLabel;
    engine::Retained<engine::LabelTTF> m_secondDescriptionLabel;
    engine::Retained<engine::LabelTTF> m_targetLabel;
    engine::Retained<engine::LabelTTF> m_progressHeadLabel;
    engine::Retained<engine::LabelTTF> m_slashLabel;
    engine::Retained<engine::LabelTTF> m_progressTailLabel;
    engine::Retained<engine::LabelTTF> m_currentCountLabel;
    engine::Retained<engine::LabelTTF> m_progressTargetLabel;
};
