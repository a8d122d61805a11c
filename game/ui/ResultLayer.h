#pragma once

#include "engine/base/Geometry.h"
#include "ui/Layer.h"

namespace engine {
class LabelAtlas;
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class RunPanelHooks;

// The result panel: shows the run's distance, record, coins and crystals, banks them when it opens,
// and leads to a retry, the store or the equipment screen. It talks to the run layer that created it.
class ResultLayer : public Layer {
  public:
    static constexpr float COIN_COUNT_TIME = 0.2f;
    static constexpr float QUEST_COIN_COUNT_TIME = 0.8f;
    static constexpr float NEW_RECORD_SCALE = 5.f;
    static constexpr float NEW_RECORD_SHOW_TIME = 1.f;
    static constexpr float NEW_RECORD_WAIT_TIME = 0.5f;
    static constexpr float NEW_RECORD_SHAKE_TIME = 0.1f;
    static constexpr float NEW_RECORD_SHAKE_ANGLE = 5.f;
    static constexpr float NEW_RECORD_ROTATION = 10.f;

    static ResultLayer* create(RunPanelHooks* run);

    // Called by the run layer when the panel opens, once per run: banks the run's coins and crystals
    // and the distance record.
    void showResultData();
    void checkQuestCoin();
    // Shows the rewards of the quests achieved in this run arriving on the coin count; the quest
    // settlement has banked them already.
    void addQuestCoin(int coins);
    // The coin number's place in world space, where quest rewards arrive.
    engine::Vec2 getCoinPosition() const;

    void retryCallback(engine::Ref* sender);
    void shopCallback(engine::Ref* sender);
    void continueCallback(engine::Ref* sender);
    bool onKeyBackClicked() override;

    engine::Sprite* getSideBox() const { return m_sideBox; }
    engine::Sprite* getQuestsHeading() const { return m_questsHeading; }
    engine::MenuItemSprite* getRetryButton() const { return m_retryButton; }
    engine::MenuItemSprite* getShopButton() const { return m_shopButton; }
    engine::MenuItemSprite* getContinueButton() const { return m_continueButton; }
    engine::LabelTTF* getDistanceNumber() const { return m_distanceNumber; }
    engine::LabelTTF* getRecordNumber() const { return m_recordNumber; }
    engine::LabelAtlas* getCoinNumber() const { return m_coinNumber; }
    engine::LabelAtlas* getCrystalNumber() const { return m_crystalNumber; }
    engine::Sprite* getNewRecordBadge() const { return m_newRecordBadge; }

  protected:
    ResultLayer() = default;
    bool init() override;

  private:
    bool createRows();
    void assembleRows();
    void layout();
    void layoutCoinNumber();
    void showDistance(int meters);
    void showNewRecord();
    void countCoins(int from, int to, float seconds);

    engine::Sprite* m_sideBox = nullptr;
    engine::Sprite* m_resultTitle = nullptr;
    engine::Sprite* m_questsHeading = nullptr;
    engine::MenuItemSprite* m_retryButton = nullptr;
    engine::MenuItemSprite* m_shopButton = nullptr;
    engine::MenuItemSprite* m_continueButton = nullptr;
    engine::LabelTTF* m_distanceCaption = nullptr;
    engine::LabelTTF* m_recordCaption = nullptr;
    engine::LabelTTF* m_coinsCaption = nullptr;
    engine::LabelTTF* m_crystalsCaption = nullptr;
    engine::LabelTTF* m_distanceNumber = nullptr;
    engine::LabelTTF* m_recordNumber = nullptr;
    engine::LabelTTF* m_distanceMeter = nullptr;
    engine::LabelTTF* m_recordMeter = nullptr;
    engine::LabelAtlas* m_coinNumber = nullptr;
    engine::LabelAtlas* m_crystalNumber = nullptr;
    engine::Sprite* m_coinIcon = nullptr;
    engine::Sprite* m_crystalIcon = nullptr;
    engine::Sprite* m_newRecordBadge = nullptr;
    RunPanelHooks* m_run = nullptr;
};
