#pragma once

#include "quests/BasicQuest.h"
#include "ui/Layer.h"

namespace engine {
class Sprite;
}  // namespace engine

class QuestRunHooks;

// The panel of the run's three quests. It owns the quests: steps them during play, settles them
// when the run ends and, on the result panel, stamps the newly achieved ones and passes their
// rewards on. Only the run layer steps it; it never takes a touch.
class QuestLayer : public Layer {
  public:
    static constexpr float QUEST_ACHIEVED_TIME = 2.f;
    static constexpr int QUEST_COUNT = BasicQuest::SLOT_COUNT;

    // `run` hears of achievements and receives the rewards to show; null for a panel without a run.
    static QuestLayer* create(QuestRunHooks* run);

    bool onTouchBegan(engine::Touch* touch) override;
    void update(float dt) override;

    // The copy of the quest of that slot shown in the run's achievement banner; null off 0 to 2.
    BasicQuest* getCurrentQuest(int index) const;
    void refreshQuestDisplay();
    void checkQuest();
    void checkQuestUpgrade();
    void checkQuestCoin();
    void addQuestCoin();

  protected:
    QuestLayer() = default;
    ~QuestLayer() override;
    bool init() override;

  private:
    bool buildRow(engine::Sprite* box, int slot);

    QuestRunHooks* m_run = nullptr;
    engine::Retained<BasicQuest> m_quests[QUEST_COUNT];
    engine::Retained<BasicQuest> m_bannerQuests[QUEST_COUNT];
    int m_rewardTotal = 0;
};
