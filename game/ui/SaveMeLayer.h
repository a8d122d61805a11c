#pragma once

#include "ui/Layer.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
}  // namespace engine

class RunPanelHooks;

// The continue panel: when a run has ended it offers a revive for crystals while a bar counts down.
// It talks to the run layer that created it.
class SaveMeLayer : public Layer {
  public:
    static constexpr float COUNTDOWN_DELAY_TIME = 1.f;
    static constexpr float COUNTDOWN_TIME = 5.f;
    // Below this the save button no longer opens the store.
    static constexpr float STORE_MIN_PERCENTAGE = 10.f;

    static SaveMeLayer* create(RunPanelHooks* run);

    // Called by the run layer when the panel opens.
    void showCountdown();
    void setCostCrystalCount();

    // Pays a continue, saved crystals first, then the run's; opens the store when they fall short.
    // A payment of saved crystals that cannot be saved revives nothing.
    void saveCallbabck(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);
    void showResult();
    // Declines the continue once the panel has arrived.
    bool onKeyBackClicked() override;

    engine::Sprite* getBox() const { return m_box; }
    engine::MenuItemSprite* getSaveButton() const { return m_saveButton; }
    engine::MenuItemSprite* getCloseButton() const { return m_closeButton; }
    engine::LabelTTF* getTitleLabel() const { return m_titleLabel; }
    engine::LabelTTF* getPriceLabel() const { return m_priceLabel; }
    engine::LabelTTF* getOwnedLabel() const { return m_ownedLabel; }
    engine::ProgressTimer* getCountdownBar() const { return m_countdownBar; }

  protected:
    SaveMeLayer() = default;
    bool init() override;

  private:
    void layout();
    void layoutBody();
    void resetCountdown();
    // In place of the crystals owned, while a payment could not be saved.
    void showUnsaved();

    engine::Sprite* m_box = nullptr;
    engine::MenuItemSprite* m_saveButton = nullptr;
    engine::MenuItemSprite* m_closeButton = nullptr;
    engine::LabelTTF* m_titleLabel = nullptr;
    engine::LabelTTF* m_priceLabel = nullptr;
    // How many crystals the player can pay with, saved and collected in this run.
    engine::LabelTTF* m_ownedLabel = nullptr;
    engine::Sprite* m_crystalIcon = nullptr;
    engine::ProgressTimer* m_countdownBar = nullptr;
    RunPanelHooks* m_run = nullptr;
};
