#include <gtest/gtest.h>

#include "HeadlessGL.h"

namespace rendertest {
namespace {

class HeadlessContextTest : public HeadlessGL {};

// Frames ended as a phone's surface ends them: each waits for the one before, so at most the last is
// still being drawn, and every frame is drawn in full.
TEST_F(HeadlessContextTest, FramesEndedAsAPhonesKeepAtMostOneInFlight) {
    const engine::Color4B colours[] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}};
    for (int frame = 0; frame < 30; ++frame) {
        beginFrame();
        const engine::Quad quad = quadAt(0, 0, FRAME, FRAME, colours[frame % 3]);
        renderer().drawQuads(&quad, 1, engine::DrawState{});
        renderer().endFrame();
        context().endFrameAsPhone();
        EXPECT_LE(context().framesInFlight(), 1) << frame;
    }
    EXPECT_PIXEL(context().readPixels(), 32, 32, 0, 0, 200, 255);
    context().endFrame();
    EXPECT_EQ(context().framesInFlight(), 0) << "a frame waited for is no longer in flight";
}

}  // namespace
}  // namespace rendertest
