/*
 * Starts one headless game before the first test and ends it after the last, with its context,
 * clock and host kept as globals of the process.
 */
#include "run/RunFixture.h"

namespace {

engine::HeadlessContext* g_context = nullptr;
engine::VirtualClock g_clock{};
InMemoryHost g_host;

// Registered while statics are initialised, before the tests run; googletest then owns the
// environment and deletes it.
const auto* const g_registered = ::testing::AddGlobalTestEnvironment(new RunEnvironment());

}  // namespace

InMemoryHost* RunEnvironment::host() { return &g_host; }

engine::HeadlessContext* RunEnvironment::context() { return g_context; }

void RunEnvironment::SetUp() {
    g_context = engine::HeadlessContext::create(1024, 614).release();
    ASSERT_NE(g_context, nullptr);
    engine::FileUtils::getInstance().setSearchPaths({KORVALO_TEST_ASSET_DIR});
    engine::Clock::setTimeSource(&g_clock);
    Host::setInstance(&g_host);
    GameStatus::p_isDebug = true;
    NativeEntries::surfaceCreated(1024, 614);
}

void RunEnvironment::TearDown() {
    NativeEntries::quit();
    delete g_context;
    g_context = nullptr;
    Host::setInstance(nullptr);
    engine::Clock::setTimeSource(nullptr);
}
