/*
 * Draws quads into an off-screen frame and checks the pixels read back and the statistics the
 * renderer keeps. A test begins a frame, hands over quads with a draw state and ends the frame;
 * pixels and counts are read after that. The cases cover placement, blending, the merging of quads
 * into draw calls, shader errors and the rebuilding of GL objects after a lost context. Texture
 * pages are switched off for the whole suite, because sharing them would change the number of draw
 * calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessGL.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/StandardShaders.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePages.h"

namespace rendertest {
namespace {

using engine::Color4B;
using engine::DrawState;
using engine::Quad;

// The textures made here, the renderer's own among them, keep textures of their own, so that each is
// a texture change.
class GLRendererTest : public HeadlessGL {
  protected:
    static void SetUpTestSuite() {
        // Has to come before the base set-up, so that textures made there are not put on shared
        // pages. The tear-down goes in reverse and switches the pages on again, as the setting
        // belongs to a shared instance that other suites use too.
        engine::TexturePages::getInstance().setEnabled(false);
        HeadlessGL::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        HeadlessGL::TearDownTestSuite();
        engine::TexturePages::getInstance().setEnabled(true);
    }
};

// A null program selects the standard textured one, so naming that program explicitly doesn't
// count as a change of state.
DrawState drawState(engine::Texture2D* texture, engine::GLProgram* program = nullptr,
                    engine::BlendFunc blend = {}) {
    DrawState state;
    state.texture = texture;
    state.program = program;
    state.blend = blend;
    return state;
}

// Top half red, bottom half blue, so a flipped upload shows.
engine::Texture2D* twoToneTexture() {
    // Starts all blue, then turns rows 0 and 1 red. Row 0 is the top of an image, while y runs
    // upwards in the frame.
    engine::Image image = solidImage(4, 4, 0, 0, 255, 255);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) image.pixelAt(x, y)[0] = 255, image.pixelAt(x, y)[2] = 0;
    auto* texture = engine::Texture2D::createWithImage(image);
    // Without smoothing, the enlarged 4x4 image keeps a hard edge between the colours, and the
    // exact pixel checks hold.
    texture->setAliasTexParameters();
    return texture;
}

TEST_F(GLRendererTest, TexturedQuadLandsAtItsDesignRectangleUpright) {
    engine::Texture2D* texture = twoToneTexture();
    beginFrame();
    // Covers x from 10 to 41 and y from 20 to 51, with the halves meeting at y 36. The checks at x
    // 9, x 42 and y 52 are the first pixels outside.
    const Quad quad = quadAt(10, 20, 32, 32);
    renderer().drawQuads(&quad, 1, drawState(texture));
    const engine::Image frame = endFrame();

    EXPECT_PIXEL(frame, 26, 44, 255, 0, 0, 255);  // upper half of the quad: the image's top rows
    EXPECT_PIXEL(frame, 26, 28, 0, 0, 255, 255);
    EXPECT_PIXEL(frame, 10, 20, 0, 0, 255, 255);  // the corner pixel belongs to the quad
    EXPECT_PIXEL(frame, 9, 30, 0, 0, 0, 255);
    EXPECT_PIXEL(frame, 42, 30, 0, 0, 0, 255);
    EXPECT_PIXEL(frame, 26, 52, 0, 0, 0, 255);
}

TEST_F(GLRendererTest, UntexturedQuadBlendsPremultipliedColour) {
    beginFrame();
    const Quad under = quadAt(0, 0, 64, 64, {0, 0, 200, 255});
    const Quad over = quadAt(16, 16, 32, 32, {128, 0, 0, 128});  // half-opaque red, premultiplied
    renderer().drawQuads(&under, 1, DrawState{});
    renderer().drawQuads(&over, 1, DrawState{});
    const engine::Image frame = endFrame();

    // Premultiplied red goes in as it is, 128, and the blue below is scaled by 1 - 128/255: 200 *
    // 127/255 is 99.6, rounded to 100. Multiplying by alpha a second time would give a red of
    // about 64.
    EXPECT_PIXEL(frame, 32, 32, 128, 0, 100, 255);
    EXPECT_PIXEL(frame, 4, 4, 0, 0, 200, 255);
}

TEST_F(GLRendererTest, DrawCallsFollowStateChangesNotQuadCount) {
    std::vector<engine::Texture2D*> textures;
    for (int i = 0; i < 2; ++i)
        textures.push_back(engine::Texture2D::createWithImage(solidImage(2, 2, 255, 255, 255, 255)));
    // Built from standard sources but a separate program object, so switching to it is a change of
    // state.
    engine::GLProgram* program = engine::GLProgram::createWithSources(
        engine::shaders::POSITION_TEXTURE_COLOR_VERTEX, engine::shaders::POSITION_TEXTURE_COLOR_FRAGMENT);
    ASSERT_TRUE(program);
    engine::GLProgram* standard =
        engine::ShaderCache::getInstance().getProgram(engine::ShaderCache::POSITION_TEXTURE_COLOR);
    // The value 1 is GL_ONE for both factors, so source and destination are simply added.
    const engine::BlendFunc additive{1, 1};
    auto cycle = [&](std::size_t count) {
        std::vector<DrawState> states;
        for (std::size_t i = 0; i < count; ++i) states.push_back(drawState(textures[i]));
        return states;
    };
    struct Case {
        const char* name;
        std::vector<DrawState> states;  // one per quad, cycled over 504 quads
        std::size_t drawCalls;
    } cases[] = {
        {"one texture", {drawState(textures[0])}, 1},
        {"own program", {drawState(textures[0], program)}, 1},
        {"two textures interleaved", cycle(2), 504},
        {"texture then untextured", {drawState(textures[0]), drawState(nullptr)}, 504},
        {"own program between", {drawState(textures[0]), drawState(textures[1], program)}, 504},
        {"the standard program named", {drawState(textures[0]), drawState(textures[0], standard)}, 1},
        {"blend switch", {drawState(textures[0]), drawState(textures[0], nullptr, additive)}, 504},
    };
    for (const Case& c : cases) {
        beginFrame();
        // 504 is even, so two alternating states change at every quad and each quad needs its own
        // draw call. With a single state all the quads merge into one.
        for (int i = 0; i < 504; ++i) {
            const Quad quad = quadAt(static_cast<float>(i % 60), static_cast<float>(i / 10), 4, 4);
            // Each quad comes in a call of its own, so a count of 1 proves merging across calls
            // and not just within one.
            renderer().drawQuads(&quad, 1, c.states[static_cast<std::size_t>(i) % c.states.size()]);
        }
        renderer().endFrame();
        const engine::FrameStats& stats = renderer().getLastFrameStats();
        EXPECT_EQ(stats.drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(stats.quads, 504u) << c.name;
        // The vertices go up once per frame however many draw calls read them, even when there are
        // 504.
        EXPECT_EQ(stats.vertexUploads, 1u) << c.name;
    }
}

// Every batch reads its own quads from the frame's one upload.
TEST_F(GLRendererTest, InterleavedBatchesEachDrawTheirOwnQuads) {
    engine::Texture2D* red = engine::Texture2D::createWithImage(solidImage(2, 2, 255, 0, 0, 255));
    engine::Texture2D* green = engine::Texture2D::createWithImage(solidImage(2, 2, 0, 255, 0, 255));
    beginFrame();
    // Sixteen strips, 4 wide, fill 64 columns in alternating colours. A batch that read from the
    // wrong offset would leave its strip black or put its colour elsewhere.
    for (int i = 0; i < 16; ++i) {
        const Quad quad = quadAt(static_cast<float>(i * 4), 0, 4, 64);
        renderer().drawQuads(&quad, 1, drawState(i % 2 ? green : red));
    }
    const engine::Image frame = endFrame();
    EXPECT_EQ(renderer().getLastFrameStats().vertexUploads, 1u);
    for (int i = 0; i < 16; ++i) {
        // Samples a column inside the strip, away from its borders with the neighbours.
        if (i % 2)
            EXPECT_PIXEL(frame, i * 4 + 2, 32, 0, 255, 0, 255) << i;
        else
            EXPECT_PIXEL(frame, i * 4 + 2, 32, 255, 0, 0, 255) << i;
    }
}

TEST_F(GLRendererTest, ProgramWithCompileErrorIsReportedAndSkipped) {
    testing::internal::CaptureStderr();
    // The vertex source is a working one, so the failure and its message have to come from the
    // fragment shader.
    engine::GLProgram* broken = engine::GLProgram::createWithSources(
        engine::shaders::POSITION_TEXTURE_COLOR_VERTEX, "void main() { oops; }");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(broken, nullptr);
    EXPECT_NE(log.find("fragment shader failed to compile"), std::string::npos) << log;
}

TEST_F(GLRendererTest, SameFramePixelsAfterContextLoss) {
    const auto path = (tempDir() / "tone.png").string();
    engine::Image image = solidImage(8, 8, 40, 200, 90, 255);
    // The differing top row makes a reload that turns the image over visible in the final
    // comparison.
    for (int x = 0; x < 8; ++x) image.pixelAt(x, 0)[0] = 250;
    ASSERT_TRUE(engine::writePngFile(image, path));
    engine::Texture2D* fromFile = engine::TextureCache::getInstance().addImage(path);
    ASSERT_TRUE(fromFile);
    // One texture has a file to be read from again and the other was made from pixels in memory,
    // so both ways of restoring are covered.
    engine::Texture2D* fromPixels = twoToneTexture();
    // Created directly, not through a cache or autoreleased, so the test owns it, rebuilds it
    // after the loss and releases it at the end.
    auto* program = new engine::GLProgram();
    ASSERT_TRUE(
        program->build(engine::shaders::POSITION_TEXTURE_COLOR_VERTEX,
                       "precision mediump float; varying vec2 v_texCoord; uniform sampler2D u_texture;"
                       "void main() { gl_FragColor = texture2D(u_texture, v_texCoord).gbra; }"));
    auto drawScene = [&] {
        beginFrame();
        // The three quads don't overlap, so a fault in one texture or program can't be hidden by
        // another.
        const Quad a = quadAt(2, 2, 30, 30), b = quadAt(34, 2, 28, 28), c = quadAt(10, 36, 40, 20);
        renderer().drawQuads(&a, 1, drawState(fromFile));
        renderer().drawQuads(&b, 1, drawState(fromPixels));
        renderer().drawQuads(&c, 1, drawState(fromFile, program));
        return endFrame();
    };
    const engine::Image before = drawScene();
    const unsigned int nameBefore = program->getProgram();

    loseContext();
    ASSERT_TRUE(program->rebuild());
    const engine::Image after = drawScene();

    // The cache still returns the same object, so pointers taken before the loss stay usable.
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey(path), fromFile);
    EXPECT_TRUE(program->isLinked());
    EXPECT_NE(nameBefore, 0u);
    // The shader's gbra order turns the file's colour 40, 200, 90 into 200, 90, 40. This pixel
    // therefore shows the custom program running again, not the standard one.
    EXPECT_PIXEL(after, 20, 40, 200, 90, 40, 255);
    EXPECT_TRUE(before.pixels == after.pixels);
    program->release();
}

}  // namespace
}  // namespace rendertest
