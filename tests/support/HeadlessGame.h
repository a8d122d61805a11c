#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "app/Screen.h"
#include "data/GameSave.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GLRenderer.h"
#include "resources/GlobalSheets.h"
#include "support/ManualClock.h"

// The real engine on an offscreen 1024 x 614 context with the generated assets and the global sheets,
// an in-memory store, recorded sound and a hand-set clock. One context for the test program.
class HeadlessGame : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (s_context) return;
        s_context = engine::HeadlessContext::create(1024, 614).release();
        ASSERT_NE(s_context, nullptr);
        s_context->makeCurrent();
        s_renderer = new engine::GLRenderer();
        engine::FileUtils::getInstance().setSearchPaths({KORVALO_ASSET_DIR});
        loadGlobalSheets();
    }

    void SetUp() override {
        Host::setInstance(&host);
        engine::AudioPlayer::setInstance(&audio);
        GameSave::getInstance()->initSave();
        engine::Director& director = engine::Director::getInstance();
        director.setRenderer(s_renderer);
        director.setAnimationInterval(1.0 / 60.0);
        director.setFrameSize(1024.f, 614.f);
        director.setDesignResolutionSize(1024.f, 614.f);
        Screen::init(1024.f, 614.f);
    }

    void TearDown() override {
        engine::Director& director = engine::Director::getInstance();
        director.end();
        director.mainLoop();
        director.setRenderer(nullptr);
        engine::AutoreleasePool::getInstance().drain();
        engine::AudioPlayer::setInstance(nullptr);
        Host::setInstance(nullptr);
    }

    // One frame `millis` after the last one, on the wall clock and the frame clock alike.
    void frame(std::int64_t millis = 16) {
        clock.advance(millis);
        engine::Director::getInstance().mainLoop();
    }

    ManualClock clock;
    InMemoryHost host;
    engine::RecordingAudioPlayer audio;

    static inline engine::HeadlessContext* s_context = nullptr;
    static inline engine::GLRenderer* s_renderer = nullptr;
};
