/*
 * Opens the title, equipment, start and store screens in a headless game and checks where each tap
 * or back key leads and what it leaves in the save. A test first writes progress into the host's
 * store and has GameSave read it again, then runs a scene, acts on it, and lets settle pass the
 * frames of a scene change. The screen reached is known by the type of layer found in the running
 * scene. Tests that loop over cases end the director after each one, so that the next case starts
 * with a fresh scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameStatus.h"
#include "data/GameSave.h"
#include "data/HeroData.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "resources/LocalizationManager.h"
#include "resources/ResourceName.h"
#include "run/Game.h"
#include "ui/Cover.h"
#include "ui/Equip.h"
#include "ui/ScreenFixture.h"
#include "ui/ShopLayer.h"
#include "ui/StartLayer.h"
#include "ui/SwitchButton.h"
#include "ui/UILayerManager.h"
#include "ui/store/IAPStoreScene.h"

namespace {

namespace hero = ResourceName::Image::Game;

// Passed to the shop as row numbers, so the order here must stay that of the shop's rows.
enum Row { ARMOR, SWORD, BOOTS, ROCKET, CRYSTAL };

class ScreensTest : public ScreenFixture {
  protected:
    // Saved progress as the host's store holds it, read back the way a start-up reads it.
    void save(const char* key, int value) {
        // Writing to the host alone would leave GameSave with its old values, so it reads
        // everything again. Earlier calls are kept, as their keys are still in the host's store.
        host.setIntForKey(key, value);
        GameSave::getInstance()->initSave();
    }

    // The frame gives the director the chance to bring the scene up before a test searches it for
    // a layer.
    void show(engine::Scene* scene) {
        engine::Director::getInstance().runWithScene(scene);
        frame();
    }

    // Enough frames for a scene change and its transition to finish.
    void settle() {
        for (int i = 0; i < 30; ++i) frame();
    }

    // Looks only at the direct children of the running scene and returns the first one of the
    // type. Null means that another screen is shown, or none at all, and the tests use it as that
    // answer.
    template <typename T>
    T* shownLayer() const {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }

    // The store is a scene of its own and not a layer inside one, so shownLayer cannot find it.
    bool storeShown() const {
        return dynamic_cast<IAPStoreScene*>(engine::Director::getInstance().getRunningScene()) != nullptr;
    }

    Equip* openEquip() {
        show(Equip::scene());
        Equip* equip = shownLayer<Equip>();
        // An ASSERT can only stand in a function returning void, so a missing screen is reported
        // here and the pointer returned as it is.
        EXPECT_NE(equip, nullptr);
        return equip;
    }

    static std::string localized(const char* key) {
        return LocalizationManager::getInstance()->getLocalizedString(key);
    }
};

// One purchase: the level before it, what it costs, and the price and icon the row must show after
// it.
struct UpgradeCase {
    Row row;
    const char* key;
    int level;
    int price;
    std::string nextPrice;  // empty: the maximum is reached
    const char* icon;       // the icon after the purchase; null for the crystal row
};

TEST_F(ScreensTest, EachUpgradeTakesItsPriceAndRaisesItsSavedLevelByOne) {
    // The rows sit at steps of the icon and at the last purchase before a maximum. For sword,
    // boots and rocket the expected icon number is the new level divided by 5, rounded down, plus
    // 1: sword 8 becomes 9 and shows number 2, boots 38 becomes 39 and shows 8. Armor has an icon
    // for each level listed.
    const UpgradeCase cases[] = {
        {ARMOR, GameSave::HERO_ARMOR, 1, 2500, "5000", hero::HERO_HEAD_2},
        {ARMOR, GameSave::HERO_ARMOR, 4, 20000, "", hero::HERO_HEAD_5},
        {SWORD, GameSave::HERO_SWORD, 8, 1600, "2000", hero::HERO_WEAPON_2},
        {SWORD, GameSave::HERO_SWORD, 18, 5600, "6600", hero::HERO_WEAPON_4},
        {SWORD, GameSave::HERO_SWORD, 39, 40000, "", hero::HERO_WEAPON_9},
        {BOOTS, GameSave::HERO_BOOTS, 4, 800, "1000", hero::HERO_RIGHT_BOOT_2},
        {BOOTS, GameSave::HERO_BOOTS, 38, 35600, "40000", hero::HERO_RIGHT_BOOT_8},
        {ROCKET, GameSave::HERO_ROCKET, 9, 1000, "1200", hero::HERO_ROCKET_3},
        {ROCKET, GameSave::HERO_ROCKET, 28, 7800, "8800", hero::HERO_ROCKET_6},
        {CRYSTAL, GameSave::CRYSTAL_LEVEL, 1, 1000, "2000", nullptr},
        {CRYSTAL, GameSave::CRYSTAL_LEVEL, 9, 64000, "", nullptr},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at level " + std::to_string(c.level));
        save(c.key, c.level);
        // Seven coins over the price must be left afterwards, which tells a correct payment from
        // one that empties the purse.
        save(GameSave::COINS_COUNT, c.price + 7);
        ShopLayer* shop = openEquip()->getShopLayer();
        EXPECT_EQ(shop->getPriceLabel(c.row)->getString(), std::to_string(c.price));

        tap(shop->getUpgradeButton(c.row));
        EXPECT_EQ(GameSave::getInstance()->getCoin(), 7);
        // The coins are checked in memory and in the host's store, since a purchase kept only in
        // memory would be gone at the next start.
        EXPECT_EQ(host.getIntForKey(GameSave::COINS_COUNT, -1), 7);
        EXPECT_EQ(host.getIntForKey(c.key, -1), c.level + 1);
        EXPECT_EQ(shop->getLevelNumber(c.row)->getString(), std::to_string(c.level + 1));
        const bool atMaximum = c.nextPrice.empty();
        // After the last level the price gives way to the word for the maximum and the button goes
        // dead.
        EXPECT_EQ(shop->getPriceLabel(c.row)->getString(), atMaximum ? localized("max") : c.nextPrice);
        EXPECT_EQ(shop->getUpgradeButton(c.row)->isEnabled(), !atMaximum);
        if (c.icon) {
            EXPECT_EQ(shop->getUpgradeIcon(c.row)->displayFrame(),
                      engine::SpriteFrameCache::getInstance().getSpriteFrameByName(c.icon));
        }
        EXPECT_EQ(audio.calls().back().path, ResourceName::Audio::RESULT_COIN);
        // The host lives through the whole loop, so the level goes back to 1 and the next row
        // starts with no other upgrade raised.
        save(c.key, 1);
        engine::Director::getInstance().end();
        // The frame lets the end take effect before the next case runs a new scene.
        frame();
    }
}

TEST_F(ScreensTest, APurchaseShowsTheNewStatisticsAndCountsTheCoinsDown) {
    save(GameSave::COINS_COUNT, 3000);
    Equip* equip = openEquip();
    ShopLayer* shop = equip->getShopLayer();
    const std::string lifeBefore = shop->getStatisticValue(0)->getString();
    EXPECT_EQ(shop->getStatisticValue(7)->getString(), "0") << "crystal level 1 takes nothing off";

    tap(shop->getUpgradeButton(ARMOR));
    // HeroData works from the saved levels, so it must read them again before its life count can
    // be compared with the label.
    HeroData::getInstance()->readHeroData();
    EXPECT_EQ(shop->getStatisticValue(0)->getString(),
              std::to_string(HeroData::getInstance()->getLifeCount()));
    EXPECT_NE(shop->getStatisticValue(0)->getString(), lifeBefore);
    // The coin number runs down over several frames. Armor costs 2500 at level 1, so it comes to
    // rest at 3000 - 2500 = 500.
    for (int i = 0; i < 80; ++i) frame();
    EXPECT_EQ(equip->getCoinNumber()->getString(), "500");
}

TEST_F(ScreensTest, TheShopSendsAPlayerShortOfCoinsToTheStoreAndChangesNothing) {
    // One coin short of the 2500 that the first armor upgrade costs.
    save(GameSave::COINS_COUNT, 2499);
    ShopLayer* shop = openEquip()->getShopLayer();
    tap(shop->getUpgradeButton(ARMOR));
    EXPECT_EQ(GameSave::getInstance()->getCoin(), 2499);
    EXPECT_EQ(GameSave::getInstance()->getHeroArmorLevel(), 1);
    EXPECT_EQ(shop->getPriceLabel(ARMOR)->getString(), "2500");
    // The switch is flagged on the tap itself, while the store is the running scene only after
    // settle.
    EXPECT_TRUE(GameStatus::p_isSwitchingScene);
    settle();
    EXPECT_TRUE(storeShown());
}

TEST_F(ScreensTest, AnUpgradeAtItsMaximumCannotBeBoughtEvenWithCoinsToSpare) {
    save(GameSave::HERO_ARMOR, GameSave::ARMOR_MAX_LEVEL);
    save(GameSave::COINS_COUNT, 100000);
    ShopLayer* shop = openEquip()->getShopLayer();
    engine::MenuItemSprite* button = shop->getUpgradeButton(ARMOR);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(shop->getPriceLabel(ARMOR)->getString(), localized("max"));
    tap(button);
    // Calls the handler past the disabled button, so the handler has to refuse by itself. It must
    // neither charge nor send the player to the store.
    shop->upgradeCallback(button);
    EXPECT_EQ(GameSave::getInstance()->getHeroArmorLevel(), GameSave::ARMOR_MAX_LEVEL);
    EXPECT_EQ(GameSave::getInstance()->getCoin(), 100000);
    EXPECT_FALSE(GameStatus::p_isSwitchingScene);
}

TEST_F(ScreensTest, StartTakesANewPlayerIntoARunAndOthersToTheEquipmentScreen) {
    for (const bool tutorialShown : {false, true}) {
        SCOPED_TRACE(tutorialShown ? "returning player" : "new player");
        // The saved tutorial flag alone decides between the two ways, so it is written and read
        // back before the title is built.
        host.setBoolForKey(GameSave::TUTORIAL, tutorialShown);
        GameSave::getInstance()->initSave();
        show(Cover::scene());
        tap(shownLayer<Cover>()->getStartButton());
        settle();
        EXPECT_EQ(shownLayer<Game>() != nullptr, !tutorialShown);
        EXPECT_EQ(shownLayer<Equip>() != nullptr, tutorialShown);
        EXPECT_FALSE(GameStatus::p_isSwitchingScene);
        engine::Director::getInstance().end();
        frame();
    }
}

TEST_F(ScreensTest, EachSwitchFlipsOnlyItsOwnSavedSettingAndShowsIt) {
    show(Cover::scene());
    Cover* cover = shownLayer<Cover>();
    ASSERT_NE(cover, nullptr);
    GameSave* settings = GameSave::getInstance();
    ASSERT_TRUE(settings->isMusicEnabled());
    ASSERT_TRUE(settings->isSoundEnabled());

    tap(cover->getMusicSwitch());
    // The default is the opposite of what is expected, so a key that was never written fails the
    // check. The same holds for the sound key and for the second music check, where the default is
    // false.
    EXPECT_FALSE(host.getBoolForKey(GameSave::CONFIG_MUSIC_KEY, true));
    EXPECT_TRUE(settings->isSoundEnabled());
    // Selected stands for switched off.
    EXPECT_TRUE(cover->getMusicSwitch()->getSelected());
    EXPECT_FALSE(cover->getSoundSwitch()->getSelected());

    tap(cover->getSoundSwitch());
    EXPECT_FALSE(host.getBoolForKey(GameSave::CONFIG_SOUND_KEY, true));
    EXPECT_TRUE(cover->getSoundSwitch()->getSelected());

    tap(cover->getMusicSwitch());
    EXPECT_TRUE(host.getBoolForKey(GameSave::CONFIG_MUSIC_KEY, false));
    EXPECT_FALSE(cover->getMusicSwitch()->getSelected());
    // Sound is still off after music has come back on, which shows that neither switch touches the
    // other's setting.
    EXPECT_FALSE(settings->isSoundEnabled());
}

TEST_F(ScreensTest, TheTitleScreensPageButtonsReachTheHostAndItsBackKeyEndsTheGame) {
    show(Cover::scene());
    Cover* cover = shownLayer<Cover>();
    tap(cover->getRateButton());
    tap(cover->getMoreButton());
    EXPECT_EQ(host.rateGameCount(), 1);
    EXPECT_EQ(host.moreGameCount(), 1);
    back();
    frame();
    // An empty scene stack is the sign that the game has ended; it is read after a frame for the
    // end to be carried out.
    EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 0u);
}

TEST_F(ScreensTest, ATapAnywhereOnTheStartPanelStartsTheRunOnce) {
    show(Game::scene());
    Game* game = shownLayer<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(UILayerManager::getInstance()->getTopLayer(), game->getPanels().getStartLayer());
    EXPECT_FALSE(GameStatus::p_isGameStarted);
    const float panelY = game->getPanels().getStartLayer()->getPositionY();

    // Both taps hit the same point. The first goes to the start panel, which hands the top of the
    // stack to the game at once, so the second reaches the game and launches.
    tapAt({100, 500});
    EXPECT_TRUE(GameStatus::p_isGameStarted);
    EXPECT_FALSE(GameStatus::p_isGamePaused);
    EXPECT_FALSE(GameStatus::p_isLaunchFinished);
    EXPECT_EQ(UILayerManager::getInstance()->getTopLayer(), game);

    tapAt({100, 500});
    EXPECT_TRUE(GameStatus::p_isLaunchFinished) << "the next tap launches the hero";
    // Time for the panel to slide out, 614 down from where it stood.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(game->getPanels().getStartLayer()->getPositionY(), panelY - 614.f);
}

TEST_F(ScreensTest, TheBackKeyOnTheStartPanelLeavesTheRunForTheEquipmentScreen) {
    show(Game::scene());
    back();
    settle();
    EXPECT_NE(shownLayer<Equip>(), nullptr);
}

TEST_F(ScreensTest, TheEquipmentScreenLeadsBackToTheTitleOnToARunOrToTheStore) {
    enum Destination { TITLE, RUN, STORE };
    // The action is given the open equipment screen and must lead to exactly one destination. All
    // three are checked for each case, so a wrong screen fails as well as a missing one.
    struct Case {
        const char* name;
        std::function<void(Equip*)> act;
        Destination destination;
    };
    const Case cases[] = {
        {"back key", [this](Equip*) { back(); }, TITLE},
        {"back button", [this](Equip* e) { tap(e->getBackButton()); }, TITLE},
        {"continue", [this](Equip* e) { tap(e->getContinueButton()); }, RUN},
        {"get more", [this](Equip* e) { tap(e->getGetMoreButton()); }, STORE},
        {"coin box corner",
         [this](Equip*) {
             tapAt({700, 590});
         },
         STORE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(openEquip());
        settle();
        EXPECT_EQ(shownLayer<Cover>() != nullptr, c.destination == TITLE);
        EXPECT_EQ(shownLayer<Game>() != nullptr, c.destination == RUN);
        EXPECT_EQ(storeShown(), c.destination == STORE);
        engine::Director::getInstance().end();
        frame();
    }
}

TEST_F(ScreensTest, ClosingTheStoreOpenedFromTheEquipmentScreenLeadsBackToIt) {
    tap(openEquip()->getGetMoreButton());
    settle();
    ASSERT_TRUE(storeShown());
    back();
    settle();
    // Only the type of screen is checked, so this holds whether the old screen is kept under the
    // store or built again.
    EXPECT_NE(shownLayer<Equip>(), nullptr);
}

TEST_F(ScreensTest, ATouchOnTheShopOutsideItsButtonsOpensNothing) {
    Equip* equip = openEquip();
    tapAt({320, 300});
    tapAt({40, 300});
    EXPECT_FALSE(GameStatus::p_isSwitchingScene);
    settle();
    // Compared with the same pointer, so a screen replaced by a new one of its kind would fail
    // too.
    EXPECT_EQ(shownLayer<Equip>(), equip);
}

}  // namespace
