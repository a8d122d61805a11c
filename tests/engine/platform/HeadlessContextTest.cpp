#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/HeadlessContext.h"

namespace {

using engine::HeadlessContext;

constexpr int SIDE = 8;

std::size_t threadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// A joined thread can still be listed for a moment while the kernel finishes its exit.
std::size_t threadCountOnceExitsSettle(std::size_t expected) {
    for (int tries = 0; tries < 10000 && threadCount() > expected; ++tries) std::this_thread::yield();
    return threadCount();
}

// One frame cleared to red, then read back: the context draws.
bool drawsRed(HeadlessContext& context) {
    if (!context.makeCurrent()) return false;
    glClearColor(1.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    context.endFrame();
    const engine::Image frame = context.readPixels();
    const std::uint8_t* pixel = frame.pixelAt(SIDE / 2, SIDE / 2);
    return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0 && pixel[3] == 255;
}

TEST(HeadlessContextTest, TheLastContextToGoEndsTheDriversThreads) {
    const std::size_t before = threadCount();
    auto context = HeadlessContext::create(SIDE, SIDE);
    ASSERT_TRUE(context);
    ASSERT_TRUE(drawsRed(*context));
    // softpipe (the emulated ARM64 suite's driver) draws on the calling thread: nothing to join.
    if (threadCount() <= before) GTEST_SKIP() << "the driver draws on no threads of its own";

    context.reset();
    EXPECT_EQ(threadCountOnceExitsSettle(before), before);
}

TEST(HeadlessContextTest, TheDisplayStaysForTheContextsLeftAndComesBackForANewOne) {
    auto first = HeadlessContext::create(SIDE, SIDE);
    auto second = HeadlessContext::create(SIDE, SIDE);
    ASSERT_TRUE(first && second);
    first.reset();
    EXPECT_TRUE(drawsRed(*second));

    second.reset();
    auto third = HeadlessContext::create(SIDE, SIDE);
    ASSERT_TRUE(third);
    EXPECT_TRUE(drawsRed(*third));
}

}  // namespace
