/*
 * Checks the effect programs in two ways: by inspecting the entries ShaderManager holds, and by
 * drawing with them and reading pixels back. A drawing test makes a texture, opens a frame, draws
 * one quad with the state from effectState and compares the image that endFrame returns. The tests
 * reach the programs through the one ShaderManager instance, so a uniform or an init call acts on
 * shared objects.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EffectsGL.h"
#include "effects/ShaderManager.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

namespace effectstest {
namespace {

using rendertest::Rgba;

// The program is looked up at the time of the call and is null for an identifier that is no
// effect. The remaining fields of the state keep their defaults.
engine::DrawState effectState(engine::Texture2D* texture, const std::string& id) {
    engine::DrawState state;
    state.texture = texture;
    state.program = ShaderManager::getInstance()->getShaderProgram(id);
    return state;
}

class ShaderManagerTest : public EffectsGL {
  protected:
    // The texture has one colour throughout, so the exact sampling position does not matter. The
    // quad spans 16 to 48 on both axes, which puts pixel (32, 32) at its middle and (8, 8) outside
    // it. Texel channels must lie in 0 to 255, as they are narrowed to bytes.
    engine::Image drawEffect(const Rgba& texel, const std::string& id, engine::Color4B tint) {
        engine::Texture2D* texture = engine::Texture2D::createWithImage(rendertest::solidImage(
            4, 4, static_cast<std::uint8_t>(texel.r), static_cast<std::uint8_t>(texel.g),
            static_cast<std::uint8_t>(texel.b), static_cast<std::uint8_t>(texel.a)));
        beginFrame();
        const engine::Quad quad = rendertest::quadAt(16, 16, 32, 32, *texture, tint);
        renderer().drawQuads(&quad, 1, effectState(texture, id));
        return endFrame();
    }
};

TEST_F(ShaderManagerTest, BuildsTheTenEffectsInOrderAndEveryOneLinks) {
    const std::vector<std::string> expectedOrder = {ShaderManager::EFFECT_NULL,
                                                    ShaderManager::EFFECT_COLOR_DUSK,
                                                    ShaderManager::EFFECT_COLOR_BLACK,
                                                    ShaderManager::EFFECT_COLOR_WHITE,
                                                    ShaderManager::EFFECT_COLOR_GRAY,
                                                    ShaderManager::EFFECT_COLOR_GRAY_ALPHA,
                                                    ShaderManager::EFFECT_COLOR_GRAY_LIGHT,
                                                    ShaderManager::EFFECT_COLOR_HIGHLIGHT,
                                                    ShaderManager::EFFECT_SEPHIA,
                                                    ShaderManager::EFF};
    const auto& shaders = ShaderManager::getInstance()->getShaders();
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(shaders.size(), expectedOrder.size());
    for (std::size_t i = 0; i < shaders.size(); ++i) {
        const SingleShader& shader = *shaders[i];
        EXPECT_EQ(shader.getId(), expectedOrder[i]);
        ASSERT_TRUE(shader.getProgram()) << shader.getId();
        EXPECT_TRUE(shader.getProgram()->isLinked())
            << shader.getId() << ": " << shader.getProgram()->getErrorLog();
        EXPECT_EQ(shader.getFragmentSource().empty(), shader.getId() == ShaderManager::EFFECT_NULL);
    }
    // The plain effect has no program of its own: "null" yields the very object held by the
    // engine's cache.
    EXPECT_EQ(ShaderManager::getInstance()->getShaderProgram("null"),
              engine::ShaderCache::getInstance().getProgram(engine::ShaderCache::POSITION_TEXTURE_COLOR));
    // Index 3 is the white effect in the order above, so this also pins the literal text of its
    // identifier.
    EXPECT_EQ(ShaderManager::getInstance()->getShaderProgram("(255, 255, 255)"), shaders[3]->getProgram());
}

// The identifier doubles as shader text: placed after "vec3", its parenthesised numbers form a
// constructor call. Changing such an identifier therefore changes the weights.
TEST_F(ShaderManagerTest, GreyEffectsPasteTheirIdentifierAsTheWeightVector) {
    for (const std::string& id : {ShaderManager::EFFECT_COLOR_GRAY, ShaderManager::EFFECT_COLOR_BLACK}) {
        const auto& shaders = ShaderManager::getInstance()->getShaders();
        const auto entry =
            std::find_if(shaders.begin(), shaders.end(), [&](const auto& s) { return s->getId() == id; });
        ASSERT_NE(entry, shaders.end());
        EXPECT_NE((*entry)->getFragmentSource().find("vec3" + id), std::string::npos)
            << (*entry)->getFragmentSource();
    }
}

// Texels and tints are premultiplied. Every effect but the plain one ignores the tint, which here is a
// half-transparent purple.
TEST_F(ShaderManagerTest, EachEffectTurnsATexelIntoItsColour) {
    // The plain effect multiplies by tint / 255: 200 x 128 / 255 = 100 and 100 x 64 / 255 = 25. If
    // white let the tint through, its red would read 128 instead of 255. The sepia row is the grey
    // value 78 scaled by 1.2, 1 and 0.8.
    const engine::Color4B tint{128, 64, 128, 128};
    struct Case {
        std::string id;
        Rgba texel;
        Rgba expected;
    } cases[] = {
        {ShaderManager::EFFECT_NULL, {200, 100, 50, 255}, {100, 25, 25, 128}},  // texel x tint
        {ShaderManager::EFFECT_COLOR_DUSK, {200, 100, 50, 255}, {140, 70, 35, 255}},
        {ShaderManager::EFFECT_COLOR_HIGHLIGHT, {100, 60, 200, 255}, {150, 90, 255, 255}},  // 300 clamps
        // (0.2, 0.4, 0.1): 0.0598 + 0.2348 + 0.0114 = 0.306
        {ShaderManager::EFFECT_COLOR_GRAY, {51, 102, 26, 255}, {78, 78, 78, 255}},
        {ShaderManager::EFFECT_SEPHIA, {51, 102, 26, 255}, {94, 78, 62, 255}},
        // 0.1 x (200 + 100 + 50) / 255 = 0.137; alpha 0.3
        {ShaderManager::EFFECT_COLOR_GRAY_ALPHA, {200, 100, 50, 255}, {35, 35, 35, 76}},
        {ShaderManager::EFFECT_COLOR_GRAY_LIGHT, {100, 100, 100, 255}, {176, 176, 176, 255}},
        {ShaderManager::EFFECT_COLOR_BLACK, {200, 100, 50, 255}, {0, 0, 0, 255}},
        {ShaderManager::EFFECT_COLOR_WHITE, {10, 0, 0, 255}, {255, 255, 255, 255}},
        {ShaderManager::EFFECT_COLOR_WHITE, {40, 20, 10, 128}, {255, 255, 255, 128}},  // keeps the alpha
        {ShaderManager::EFFECT_COLOR_WHITE, {0, 0, 0, 255}, {0, 0, 0, 255}},           // pure black stays
        {ShaderManager::EFF, {90, 180, 30, 255}, {90, 180, 30, 255}},  // the blur of an even colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " of " + rendertest::toString(c.texel));
        const engine::Image frame = drawEffect(c.texel, c.id, tint);
        EXPECT_PIXEL(frame, 32, 32, c.expected.r, c.expected.g, c.expected.b, c.expected.a);
        // Outside the quad the transparent clear colour must survive.
        EXPECT_PIXEL(frame, 8, 8, 0, 0, 0, 0);
    }
}

// One white texel amid transparent ones, drawn texel for pixel with the offsets set one texel apart:
// every pixel around it shows the weight of its distance.
TEST_F(ShaderManagerTest, BlurSpreadsOneTexelByTheWeights) {
    // The weights reach two texels from the centre, so a side of 9 leaves room to check that the
    // pixel three away, still inside the quad, stays empty.
    constexpr int SIDE = 9, CENTRE = 4;
    engine::Image image = rendertest::solidImage(SIDE, SIDE, 0, 0, 0, 0);
    std::fill_n(image.pixelAt(CENTRE, CENTRE), 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    // Nearest sampling makes each offset read exactly one texel; linear filtering could mix in
    // neighbours and change the weights.
    texture->setAliasTexParameters();
    engine::GLProgram* blur = ShaderManager::getInstance()->getShaderProgram(ShaderManager::EFF);
    std::vector<float> offsets;
    // Walks a 5 by 5 grid row by row, in texture coordinates where one texel is 1/9: i = 0 gives
    // (-2/9, -2/9), i = 12 gives (0, 0) and i = 24 gives (2/9, 2/9).
    for (int i = 0; i < 25; ++i) {
        offsets.push_back(static_cast<float>(i % 5 - 2) / SIDE);
        offsets.push_back(static_cast<float>(i / 5 - 2) / SIDE);
    }
    // glUniform2fv writes to the program in use, so this must come first. The values stay in the
    // program object for the draw below.
    blur->use();
    glUniform2fv(blur->getUniformLocation("tcOffset"), 25, offsets.data());

    beginFrame();
    const engine::Quad quad = rendertest::quadAt(20, 20, SIDE, SIDE);
    renderer().drawQuads(&quad, 1, effectState(texture, ShaderManager::EFF));
    const engine::Image frame = endFrame();

    // A centre weight of 41 gives 255 x 41 / 273 = 38.3, read back as 38. Offsets at equal
    // distance share a weight, so the cases sample different directions.
    struct Case {
        int dx, dy, value;  // 255 x weight / 273
    } cases[] = {{0, 0, 38}, {1, 0, 24}, {0, -1, 24}, {1, 1, 15}, {2, 0, 7},
                 {0, 2, 7},  {-2, 1, 4}, {2, 2, 1},   {3, 0, 0}};
    // Both come to 24, as texel 4 is the middle of 9 from either end. The y term counts rows from
    // the opposite edge, which would matter if CENTRE moved.
    const int x = 20 + CENTRE, y = 20 + SIDE - 1 - CENTRE;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_PIXEL(frame, x + c.dx, y + c.dy, c.value, c.value, c.value, c.value);
    }
}

// Comparing addresses shows that init rebuilds each program inside its existing object, so a
// GLProgram pointer obtained earlier remains usable.
TEST_F(ShaderManagerTest, InitAgainRebuildsTheSameProgramsWithoutNewEntries) {
    std::vector<engine::GLProgram*> before;
    for (const auto& shader : ShaderManager::getInstance()->getShaders())
        before.push_back(shader->getProgram());

    ShaderManager::getInstance()->init();

    const auto& shaders = ShaderManager::getInstance()->getShaders();
    ASSERT_EQ(shaders.size(), 10u);
    for (std::size_t i = 0; i < shaders.size(); ++i) {
        EXPECT_EQ(shaders[i]->getProgram(), before[i]);
        EXPECT_TRUE(shaders[i]->getProgram()->isLinked()) << shaders[i]->getId();
    }
}

TEST_F(ShaderManagerTest, AnIdentifierThatIsNoEffectHasNoProgramAndAddsNoEntry) {
    // This text has the same form as a real colour identifier, so the form alone must not be
    // enough to get a program.
    EXPECT_EQ(ShaderManager::getInstance()->getShaderProgram("(1, 1, 1)"), nullptr);
    EXPECT_FALSE(ShaderManager::getInstance()->initShader("(1, 1, 1)"));
    EXPECT_EQ(ShaderManager::getInstance()->getShaders().size(), 10u);
}

}  // namespace
}  // namespace effectstest
