#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/director/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessContext.h"
#include "support/TemporaryDirectory.h"

// What a test that launches the game itself sets up first: a 1024 x 614 offscreen surface, a fresh
// writable folder and the folders the assets are read from (the generated assets unless it names
// others). `context` is null when no GL context could be had.
struct HeadlessLaunch {
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 614;

    explicit HeadlessLaunch(const std::vector<std::string>& searchPaths = {KORVALO_ASSET_DIR})
        : context(engine::HeadlessContext::create(WIDTH, HEIGHT)) {
        engine::FileUtils::getInstance().setSearchPaths(searchPaths);
        engine::FileUtils::getInstance().setWritablePath(writable.path().string());
    }

    std::unique_ptr<engine::HeadlessContext> context;
    TemporaryDirectory writable;
};

// Frames timed by a virtual clock for as long as it lives, on any way out of the test.
class VirtualClockInUse {
  public:
    VirtualClockInUse() { engine::Clock::setTimeSource(&m_clock); }
    ~VirtualClockInUse() { engine::Clock::setTimeSource(nullptr); }
    VirtualClockInUse(const VirtualClockInUse&) = delete;
    VirtualClockInUse& operator=(const VirtualClockInUse&) = delete;

  private:
    engine::VirtualClock m_clock;
};
