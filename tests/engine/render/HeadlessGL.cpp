/*
 * Gives render tests one shared GL ES 2 context and renderer, pictures and quads to draw, and a
 * way to compare the pixels that come back. The first suite to run makes the context and the
 * renderer, and later suites find them there. A test calls beginFrame, draws, then hands the image
 * from endFrame to pixelIs.
 */
#include "HeadlessGL.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace rendertest {

// Defined before the renderer, so at exit the renderer is destroyed first, while its context still
// exists.
std::unique_ptr<engine::HeadlessContext> HeadlessGL::s_context;
std::unique_ptr<engine::GLRenderer> HeadlessGL::s_renderer;

void HeadlessGL::SetUpTestSuite() {
    if (s_context) return;
    s_context = engine::HeadlessContext::create(FRAME, FRAME);
    ASSERT_TRUE(s_context) << "no headless GL ES 2 context";
    s_renderer = std::make_unique<engine::GLRenderer>();
}

void HeadlessGL::TearDownTestSuite() {}

// The pool and the cache are singletons: what one test left in them would reach the next, which
// may check the cache's exact size.
void HeadlessGL::TearDown() {
    engine::AutoreleasePool::getInstance().drain();
    engine::TextureCache::getInstance().removeAllTextures();
    if (!m_tempDir.empty()) std::filesystem::remove_all(m_tempDir);
}

engine::Image HeadlessGL::endFrame() {
    renderer().endFrame();
    return context().readPixels();
}

void HeadlessGL::loseContext() {
    // The new context must exist before anything is reloaded into it. On failure ASSERT_TRUE
    // leaves only this function, so the calling test runs on.
    ASSERT_TRUE(context().simulateContextLoss());
    engine::ShaderCache::getInstance().reloadDefaultPrograms();
    renderer().onContextRecreated();
    engine::TextureCache::getInstance().reloadAllTextures();
}

const std::filesystem::path& HeadlessGL::tempDir() {
    if (m_tempDir.empty()) {
        // mkdtemp overwrites the six X's in place, so it needs a string that can be written to.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvalo-render-XXXXXX").string();
        m_tempDir = mkdtemp(pattern.data());
    }
    return m_tempDir;
}

Rgba pixelAt(const engine::Image& frame, int x, int y) {
    // The frame is stored top row first: in one 64 high, y 0 reads row 63 and y 63 reads row 0.
    const std::uint8_t* p = frame.pixelAt(x, frame.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

bool near(const Rgba& actual, const Rgba& expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

std::string toString(const Rgba& c) {
    std::ostringstream text;
    text << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
    return text.str();
}

testing::AssertionResult pixelIs(const engine::Image& frame, int x, int y, const Rgba& expected) {
    const Rgba actual = pixelAt(frame, x, y);
    if (near(actual, expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "pixel (" << x << "," << y << ") is " << toString(actual) << ", not " << toString(expected);
}

engine::Image solidImage(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         std::uint8_t a) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixelAt(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
        }
    }
    return image;
}

engine::Quad quadAt(float x, float y, float w, float h, engine::Color4B color) {
    engine::Quad quad;
    quad.bottomLeft = {x, y, color, 0.f, 1.f};
    quad.bottomRight = {x + w, y, color, 1.f, 1.f};
    quad.topLeft = {x, y + h, color, 0.f, 0.f};
    quad.topRight = {x + w, y + h, color, 1.f, 0.f};
    return quad;
}

engine::Quad quadAt(float x, float y, float w, float h, const engine::Texture2D& picture,
                    engine::Color4B color) {
    // The picture may fill just part of a shared page, so its edges come from its region and not
    // from 0 and 1.
    const engine::TextureRegion region = picture.getRegion();
    const float left = region.u(0), right = region.u(static_cast<float>(picture.getPixelsWide()));
    const float top = region.v(0), bottom = region.v(static_cast<float>(picture.getPixelsHigh()));
    engine::Quad quad;
    quad.bottomLeft = {x, y, color, left, bottom};
    quad.bottomRight = {x + w, y, color, right, bottom};
    quad.topLeft = {x, y + h, color, left, top};
    quad.topRight = {x + w, y + h, color, right, top};
    return quad;
}

}  // namespace rendertest
