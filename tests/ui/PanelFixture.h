#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "app/GameStatus.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "data/HeroData.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "run/Game.h"
#include "support/HeadlessGame.h"
#include "ui/LayerKeyDispatcher.h"
#include "ui/LayerTouchDispatcher.h"
#include "ui/QuestLayer.h"
#include "ui/UILayerManager.h"

// A run layer with its panels in a running scene, on the real engine, driven by taps, the back key
// and frames of a hand-set clock.
class PanelFixture : public HeadlessGame {
  protected:
    static constexpr float PANEL_SECONDS = 0.25f;

    void SetUp() override {
        HeadlessGame::SetUp();
        GameStatus::p_isSwitchingScene = false;
        GameStatus::p_isAdLoaded = false;
        HeroData::getInstance()->readHeroData();
        LayerTouchDispatcher::getInstance()->registerTouch();
        LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
        engine::Director::getInstance().runWithScene(Game::scene());
        game = Game::getRunning();
        ASSERT_NE(game, nullptr);
        frame();
    }

    // Stores the values and reloads the saved progress, as a new start of the game would.
    void startWith(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [key, value] : values) host.setIntForKey(key, value);
        save.initSave();
    }

    // The run layer of a new scene with the saved progress as it stands now.
    void newRun() {
        engine::Director::getInstance().replaceScene(Game::scene());
        game = Game::getRunning();
        frame();
    }

    void launch() {
        game->startGame();
        tapAt({500, 300});
    }

    // Plays frames of at most 16 ms for exactly that long.
    void play(float seconds) {
        const auto millis = static_cast<std::int64_t>(seconds * 1000.f + 0.5f);
        for (std::int64_t done = 0; done < millis; done += 16)
            frame(std::min<std::int64_t>(16, millis - done));
    }

    // Flies the run forward by that many meters in one playing frame.
    void fly(float meters) {
        const float speed = data.getSpeed();
        data.setSpeed(meters * GameData::DISTANCE_METER_RATIO / 60.f);
        data.updateDistance(1.f);
        data.setSpeed(speed);
    }

    // Within a hundredth of a point: slides end on their places up to float rounding.
    static void expectCentreAt(const engine::Node* node, float x, float y) {
        const engine::Vec2 centre = centreOnScreen(node);
        EXPECT_NEAR(centre.x, x, 0.01f);
        EXPECT_NEAR(centre.y, y, 0.01f);
    }

    Layer* topLayer() const { return UILayerManager::getInstance()->getTopLayer(); }
    InMemoryHost::AdViewRequest lastBanner() const { return host.adViewRequests().back(); }

    GameSave& save = *GameSave::getInstance();
    GameData& data = *GameData::getInstance();
    Game* game = nullptr;
};
