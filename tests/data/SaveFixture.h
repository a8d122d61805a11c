#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "data/GameSave.h"

// Each test starts from an empty store loaded into GameSave.
class SaveFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Host::setInstance(&host);
        save.initSave();
    }
    void TearDown() override { Host::setInstance(nullptr); }

    // Stores the values and reloads GameSave from the store, as a new start of the game would.
    void startWith(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [key, value] : values) host.setIntForKey(key, value);
        save.initSave();
    }

    InMemoryHost host;
    GameSave& save = *GameSave::getInstance();
};
