/*
 * Every test gets the single director driven by a virtual clock and a counting renderer that
 * belong to the fixture. Tests advance it with frames(), one main loop pass per frame.
 */
#pragma once

#include "engine/director/Clock.h"
#include "engine/director/Director.h"
#include "support/EngineTest.h"
#include "support/RecordingNode.h"

namespace enginetest {

// A director on a virtual clock with a counting renderer, left with no scenes afterwards.
class DirectorFixture : public EngineTest {
  protected:
    DirectorFixture() : director(engine::Director::getInstance()) {
        engine::Clock::setTimeSource(&clock);
        director.setRenderer(&renderer);
        director.setAnimationInterval(1.0 / 60.0);
        director.setFrameSize(1024.f, 614.f);
        director.setDesignResolutionSize(1024.f, 614.f);
    }

    void TearDown() override {
        // The director outlives the fixture, so it must hold no pointer to the clock or renderer
        // afterwards. This comes before the base class counts the live objects.
        director.end();
        director.mainLoop();
        director.registerUpdater(nullptr);
        director.setLoader({});
        director.setRenderer(nullptr);
        engine::Clock::setTimeSource(nullptr);
        EngineTest::TearDown();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director.mainLoop();
    }

    engine::Director& director;
    engine::VirtualClock clock;
    CountingRenderer renderer;
};

}  // namespace enginetest
