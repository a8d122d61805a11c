#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "app/InMemoryHost.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/scene/Node.h"
#include "support/ManualClock.h"

// The game as the desktop host starts it headless: one offscreen 1024 x 614 context and one launch
// for the test program, on the generated assets. Every test gets an empty stage, a fresh in-memory
// store, recorded sound, a clock moved only by the test and a generator seeded alike.
// With KORVALO_TEST_FEW_FRAMES set (where GL draws slowly, as under an emulator) every frame is
// stepped and visited, but only the frames a test reads through shownFrame() are drawn.
class HeadlessGame : public ::testing::Test {
  public:
    static constexpr float WIDTH = 1024.f;
    static constexpr float HEIGHT = 614.f;

  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // `count` frames of the frame interval each, a sixtieth of a second.
    void frames(int count);
    // One frame `millis` after the last one, on the time of day and the frame clock alike.
    void frame(std::int64_t millis = 16);
    // Frames until the one after which the condition holds; the number of frames drawn.
    template <typename Condition>
    int framesUntil(Condition condition, int limit = 2000) {
        int drawn = 0;
        while (!condition() && drawn < limit) {
            frames(1);
            ++drawn;
        }
        return drawn;
    }

    // The surface is the design area with y down: a design point is the pixel (x, HEIGHT - y).
    static engine::TouchPoint touchAt(const engine::Vec2& designPoint, int finger = 0);
    void tapAt(const engine::Vec2& designPoint);
    void tap(const engine::Node* node);
    void back();

    static engine::Vec2 centreOnScreen(const engine::Node* node);
    static void drawOneFrame();
    // The last frame as the player sees it, top row first.
    static engine::Image shownFrame();
    static engine::HeadlessContext& context();

    ManualClock clock;
    InMemoryHost host;
    engine::RecordingAudioPlayer audio;
};
