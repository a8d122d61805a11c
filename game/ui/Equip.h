#pragma once

#include "animation/ImageDelegate.h"
#include "engine/base/Retained.h"
#include "ui/Layer.h"
#include "ui/ShopHooks.h"

class Action;
class ShopLayer;

namespace engine {
class LabelAtlas;
class MenuItemSprite;
class Scene;
}  // namespace engine

// The equipment screen between runs: the saved coins and crystals, the hero as equipped, and the
// upgrade shop. It starts the next run, goes back to the title screen or on to the store.
class Equip : public Layer, public ShopHooks {
  public:
    // The shop panel's size.
    static constexpr float LAYER_WIDTH = 645.f;
    static constexpr float LAYER_HEIGHT = 525.f;
    // Touches from here up and to the right, on the coin and crystal boxes, open the store.
    static constexpr float STORE_CORNER_X = 630.f;
    static constexpr float STORE_CORNER_Y = 530.f;
    static constexpr float COIN_COUNT_TIME = 1.f;

    static engine::Scene* scene();
    static Equip* create();

    bool init() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    bool onKeyBackClicked() override;
    const Equip* asEquip() const override { return this; }

    void goToStore(engine::Ref* sender);
    void continueCallback(engine::Ref* sender);
    void backCallback(engine::Ref* sender);
    // After a purchase: the hero in the new equipment, the coins counting down to the saved total.
    void refreshDisplay() override;

    engine::LabelAtlas* getCoinNumber() const { return m_coinNumber; }
    engine::LabelAtlas* getCrystalNumber() const { return m_crystalNumber; }
    engine::MenuItemSprite* getGetMoreButton() const { return m_getMoreButton; }
    engine::MenuItemSprite* getContinueButton() const { return m_continueButton; }
    engine::MenuItemSprite* getBackButton() const { return m_backButton; }
    ShopLayer* getShopLayer() const { return m_shop; }
    Action* getHeroPreview() const { return m_heroPreview; }

  protected:
    Equip() = default;
    ~Equip() override;

  private:
    bool initBackgrounds();
    bool initCoinBox();
    bool initCrystalBox();
    bool initButtons();
    engine::MenuItemSprite* createButton(const char* up, const char* down,
                                         void (Equip::*callback)(engine::Ref*));
    engine::LabelAtlas* addNumberBox(const char* icon, const char* digits, char firstChar, int value,
                                     float offsetX);
    void showHeroPreview();
    void destroyHeroPreview();

    ImageDelegate m_imageDelegate;
    engine::Retained<Action> m_heroPreview;
    engine::LabelAtlas* m_coinNumber = nullptr;
    engine::LabelAtlas* m_crystalNumber = nullptr;
    engine::MenuItemSprite* m_getMoreButton = nullptr;
    engine::MenuItemSprite* m_continueButton = nullptr;
    engine::MenuItemSprite* m_backButton = nullptr;
    ShopLayer* m_shop = nullptr;
    engine::Sprite* m_heroBox = nullptr;
};
