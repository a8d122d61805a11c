#pragma once

#include "data/GameData.h"
#include "data/GameSave.h"
#include "engine/director/Director.h"
#include "run/Game.h"
#include "run/Hero.h"
#include "support/FakeSpawners.h"
#include "support/HeadlessGame.h"

// A fresh run layer for every test, its spawners the fake ones, frames of a sixtieth of a second.
class RunFixture : public HeadlessGame {
  protected:
    // A point of the run away from its buttons, where a tap aims or dashes.
    static constexpr engine::Vec2 RUN_POINT{500, 314};

    void SetUp() override {
        HeadlessGame::SetUp();
        if (tutorialDone) GameSave::getInstance()->finishTutorial();
        engine::Director::getInstance().runWithScene(Game::scene());
        frames(2);
        game = Game::getRunning();
        ASSERT_NE(game, nullptr);
        RunSpawners::setMonsterSpawner(&spawners);
        RunSpawners::setPropSpawner(&spawners);
    }

    void TearDown() override {
        RunSpawners::setMonsterSpawner(nullptr);
        RunSpawners::setPropSpawner(nullptr);
        HeadlessGame::TearDown();
    }

    void startAndLaunch() {
        game->startGame();
        frames(1);
        tapAt(RUN_POINT);
    }
    void riseToTheTop() {
        startAndLaunch();
        framesUntil([this] { return hero->getState() == Hero::FALL; });
    }

    bool tutorialDone = true;
    Game* game = nullptr;
    Hero* hero = Hero::getInstance();
    GameData* data = GameData::getInstance();
    FakeSpawners spawners;
};
