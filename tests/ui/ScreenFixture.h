#pragma once

#include "app/GameStatus.h"
#include "support/HeadlessGame.h"
#include "ui/LayerKeyDispatcher.h"
#include "ui/LayerTouchDispatcher.h"
#include "ui/UILayerManager.h"

// The headless game with the layer stack taking the touches and the back key, as the screens have
// them, and no scene switch under way.
class ScreenFixture : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        LayerTouchDispatcher::getInstance()->registerTouch();
        LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
        GameStatus::p_isSwitchingScene = false;
    }

    void TearDown() override {
        HeadlessGame::TearDown();
        UILayerManager::getInstance()->clearRemovedLayers();
        LayerTouchDispatcher::getInstance()->unregisterTouch();
        GameStatus::p_isSwitchingScene = false;
    }
};
