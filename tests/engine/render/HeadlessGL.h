#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/HeadlessContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace rendertest {

constexpr int FRAME = 64;

// One offscreen context for the whole test program; the renderer draws a 64x64 frame that shows
// the design area (0,0)-(64,64), so design points are pixels.
class HeadlessGL : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

    void beginFrame() { renderer().beginFrame({FRAME, FRAME}, {0, 0, FRAME, FRAME}); }
    engine::Image endFrame();

    static engine::HeadlessContext& context() { return *s_context; }
    static engine::GLRenderer& renderer() { return *s_renderer; }
    // Drops and recreates the context, then reloads GL state the way a host does.
    static void loseContext();
    const std::filesystem::path& tempDir();

    static std::unique_ptr<engine::HeadlessContext> s_context;
    static std::unique_ptr<engine::GLRenderer> s_renderer;

  private:
    std::filesystem::path m_tempDir;
};

struct Rgba {
    int r, g, b, a;
};

// Pixel at (x, y) in design coordinates (y up), from a frame read top row first.
Rgba pixelAt(const engine::Image& frame, int x, int y);
bool near(const Rgba& actual, const Rgba& expected, int tolerance = 3);
std::string toString(const Rgba& c);
engine::Image solidImage(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         std::uint8_t a);
// Coordinates across the whole of a texture of its own, or untextured.
engine::Quad quadAt(float x, float y, float w, float h, engine::Color4B color = {});
// The whole picture over the rectangle, upright.
engine::Quad quadAt(float x, float y, float w, float h, const engine::Texture2D& picture,
                    engine::Color4B color = {});

// Success when the pixel at (x, y) is within a few steps of the colour.
testing::AssertionResult pixelIs(const engine::Image& frame, int x, int y, const Rgba& expected);

#define EXPECT_PIXEL(frame, x, y, ...) \
    EXPECT_TRUE(rendertest::pixelIs(frame, x, y, rendertest::Rgba{__VA_ARGS__}))

}  // namespace rendertest
