#pragma once

#include <string>

#include "ui/Layer.h"

class ShopHooks;

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// The upgrade shop of the equipment screen: one row per upgrade with its level, the price of the next
// level, a buy button and the hero statistics the upgrade changes. Touches outside its own rectangle
// fall through to the screen below.
class ShopLayer : public Layer {
  public:
    static constexpr int UPGRADE_COUNT = 5;
    static constexpr int UPGRADE_ARMOR_TAG = 1;
    static constexpr int UPGRADE_SWORD_TAG = 2;
    static constexpr int UPGRADE_BOOTS_TAG = 3;
    static constexpr int UPGRADE_ROCKET_TAG = 4;
    static constexpr int UPGRADE_CRYSTAL_TAG = 5;
    static constexpr int STATISTIC_COUNT = 8;

    static ShopLayer* create(ShopHooks* screen);

    bool init() override;
    // A button is enabled exactly while its upgrade is below its maximum level.
    void checkUpgradeButtonStatus();
    // Recomputes the hero statistics from the saved levels and shows them.
    void refreshDisplayValue();
    void upgradeCallback(engine::Ref* sender);
    void goToStore();

    // Rows in the order of the tags: armor, sword, boots, rocket, crystal.
    engine::MenuItemSprite* getUpgradeButton(int row) const { return m_rows[row].button; }
    engine::LabelTTF* getLevelNumber(int row) const { return m_rows[row].levelNumber; }
    engine::LabelTTF* getPriceLabel(int row) const { return m_rows[row].price; }
    // Null for the crystal row, which has no icon.
    engine::Sprite* getUpgradeIcon(int row) const { return m_rows[row].icon; }
    // In the order life, attack damage, extra speed, move speed, attack speed, launch speed, lose
    // speed, crystal discount.
    engine::LabelTTF* getStatisticValue(int index) const { return m_statisticValues[index]; }

  protected:
    explicit ShopLayer(ShopHooks* screen) : m_screen(screen) {}

  private:
    struct Row {
        engine::Sprite* iconBox = nullptr;
        engine::Sprite* longBox = nullptr;
        engine::LabelTTF* levelCaption = nullptr;
        engine::LabelTTF* levelNumber = nullptr;
        engine::MenuItemSprite* button = nullptr;
        engine::LabelTTF* price = nullptr;
        engine::Sprite* icon = nullptr;
    };

    bool initRow(int row);
    bool initBoxes(int row);
    bool initTexts(int row);
    bool initButton(int row);
    bool initIcon(int row);
    bool initStatistics();
    void placeStatisticValues();
    void showRowLevel(int row);

    ShopHooks* m_screen = nullptr;
    Row m_rows[UPGRADE_COUNT];
    engine::LabelTTF* m_statisticCaptions[STATISTIC_COUNT] = {};
    engine::LabelTTF* m_statisticValues[STATISTIC_COUNT] = {};
    engine::LabelTTF* m_statisticSuffixes[STATISTIC_COUNT] = {};
};
