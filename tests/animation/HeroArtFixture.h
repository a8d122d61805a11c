#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "HeadlessGL.h"
#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "data/GameSave.h"
#include "engine/io/FileUtils.h"

// A GL context, the generated assets and a saved game whose equipment levels the test chooses.
class HeroArtFixture : public rendertest::HeadlessGL {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setSearchPaths({KORVALO_ASSET_DIR});
        Host::setInstance(&host);
        GameSave::getInstance()->initSave();
    }
    void TearDown() override {
        Host::setInstance(nullptr);
        HeadlessGL::TearDown();
    }

    // Saved levels (key, level) as a new start of the game would read them.
    void saveLevels(std::initializer_list<std::pair<const char*, int>> levels) {
        for (const auto& [key, level] : levels) host.setIntForKey(key, level);
        GameSave::getInstance()->initSave();
    }

    InMemoryHost host;
};
