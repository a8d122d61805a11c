#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HeadlessGL.h"
#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "quests/BasicQuest.h"
#include "quests/QuestRunHooks.h"
#include "support/ManualClock.h"

// The run layer's side of the quests, as far as these tests need it.
class RecordingQuestRunHooks : public QuestRunHooks {
  public:
    void displayAchievedQuest(int slot) override { announced.push_back(slot); }
    void addQuestCoin(int coins) override { questCoins.push_back(coins); }

    std::vector<int> announced;
    std::vector<int> questCoins;
};

// A GL context with the game's sheets loaded as the title screen loads them; for each test a fresh
// store, a fresh run on a virtual clock, and no engine object left behind.
class QuestFixture : public rendertest::HeadlessGL {
  protected:
    static void SetUpTestSuite() {
        HeadlessGL::SetUpTestSuite();
        loadGameSheets();
    }
    static void TearDownTestSuite();
    static void loadGameSheets();

    void SetUp() override {
        HeadlessGL::SetUp();
        Host::setInstance(&host);
        save.initSave();
        engine::Director::getInstance();
        m_liveAtStart = engine::Ref::liveCount();
        data.resetData();
    }
    void TearDown() override {
        for (BasicQuest* quest : m_kept) quest->release();
        engine::AutoreleasePool::getInstance().drain();
        EXPECT_EQ(engine::Ref::liveCount(), m_liveAtStart) << "engine objects leaked or freed too often";
        Host::setInstance(nullptr);
        HeadlessGL::TearDown();
    }

    // Stores the values and reloads the saved progress, as a new start of the game would.
    void startWith(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [key, value] : values) host.setIntForKey(key, value);
        save.initSave();
    }

    // Retained until the end of the test, as the quest panel would.
    template <typename Quest>
    Quest* keep(Quest* quest) {
        if (quest) {
            quest->retain();
            m_kept.push_back(quest);
        }
        return quest;
    }

    // Plays run time on the run clock, as the run layer's frames would.
    void playMillis(std::int64_t millis) {
        clock.advance(millis);
        data.updateGameTime();
    }

    // Flies until the truncated distance read by `meters` reaches the target, in steps below 1 m.
    void flyUntil(float (GameData::*meters)() const, int target) {
        const float jump = static_cast<float>(target) - 0.5f - (data.*meters)();
        if (jump > 0.f) {
            data.setSpeed(jump * GameData::DISTANCE_METER_RATIO / 60.f);
            data.updateDistance(1.f);
        }
        data.setSpeed(60.f);
        while (static_cast<int>((data.*meters)()) < target) data.updateDistance(1.f / 60.f);
    }
    void flyTo(int meters) { flyUntil(&GameData::getDistance, meters); }

    InMemoryHost host;
    GameSave& save = *GameSave::getInstance();
    ManualClock clock;
    GameData& data = *GameData::getInstance();

  private:
    long m_liveAtStart = 0;
    std::vector<BasicQuest*> m_kept;
};
