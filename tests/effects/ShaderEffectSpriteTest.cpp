/*
 * Draws ShaderEffectSprite objects into the headless frame and reads pixels back to check which
 * effect was applied. Images are made in memory, written to temporary PNG files and loaded by
 * path, so each expected colour follows from values in the test. Switching effects, both ways of
 * finding a picture, the sprite without one, and the survival of programs and textures across a
 * context loss are covered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EffectsGL.h"
#include "effects/ShaderEffectSprite.h"
#include "effects/ShaderManager.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace effectstest {
namespace {

using rendertest::Rgba;

class ShaderEffectSpriteTest : public EffectsGL {
  protected:
    // The returned path is also the key under which the texture cache holds the picture once a
    // sprite has loaded it.
    std::string writeImage(const std::string& name, const engine::Image& image) {
        const std::string path = (tempDir() / name).string();
        EXPECT_TRUE(engine::writePngFile(image, path));
        return path;
    }

    // Visits the sprites in the given order within one frame and returns the pixels read back at
    // its end.
    engine::Image draw(const std::vector<engine::Sprite*>& sprites) {
        beginFrame();
        for (engine::Sprite* sprite : sprites) sprite->visit(renderer(), engine::AffineTransform::identity());
        return endFrame();
    }

    // A 4 x 4 picture blown up to 32 x 32 in the middle of the frame.
    static void centre(engine::Sprite* sprite) {
        sprite->setScale(8.f);
        sprite->setPosition(32.f, 32.f);
    }
};

// Opacity 128 scales colour and alpha alike, so 200, 100, 50 is drawn as 100, 50, 25 with alpha
// 128. The white effect ignores the opacity and writes 255 throughout. An unknown name draws the
// standard look, yet shaderType still records the name that was asked for.
TEST_F(ShaderEffectSpriteTest, FlashesWhiteAtFullAlphaWhileFadedAndReturnsToNormal) {
    ShaderEffectSprite* sprite = ShaderEffectSprite::create(
        writeImage("body.png", rendertest::solidImage(4, 4, 200, 100, 50, 255)).c_str(),
        ShaderManager::EFFECT_NULL);
    ASSERT_TRUE(sprite);
    centre(sprite);
    sprite->setOpacity(128);
    struct Step {
        std::string type;
        Rgba expected;
    } steps[] = {
        {ShaderManager::EFFECT_COLOR_WHITE, {255, 255, 255, 255}},
        {ShaderManager::EFFECT_NULL, {100, 50, 25, 128}},
        {"no such effect", {100, 50, 25, 128}},  // the standard look
    };
    EXPECT_PIXEL(draw({sprite}), 32, 32, 100, 50, 25, 128);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.type);
        sprite->changeShader(step.type);
        EXPECT_EQ(sprite->getShaderProgram(), ShaderManager::getInstance()->getShaderProgram(step.type));
        EXPECT_EQ(ShaderEffectSprite::shaderType, step.type);
        const engine::Image frame = draw({sprite});
        EXPECT_PIXEL(frame, 32, 32, step.expected.r, step.expected.g, step.expected.b, step.expected.a);
        // The sprite covers 16 to 48 on both axes, so this point lies outside it and must stay at
        // the clear colour.
        EXPECT_PIXEL(frame, 12, 32, 0, 0, 0, 0);
    }
}

TEST_F(ShaderEffectSpriteTest, IsMadeFromASheetFrameOrAnImageFileOfThatName) {
    engine::Image sheet = rendertest::solidImage(8, 4, 255, 0, 0, 255);
    // Turns the right half of the red sheet green. The frame starts at x = 4, so any red in the
    // result would mean that the wrong part of the sheet was drawn.
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            std::copy_n(std::array<std::uint8_t, 4>{0, 255, 0, 255}.data(), 4, sheet.pixelAt(x, y));
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(engine::Texture2D::createWithImage(sheet), engine::Rect(4, 0, 4, 4)),
        "monster_green.png");
    const std::string bluePath = writeImage("blue.png", rendertest::solidImage(4, 4, 0, 0, 255, 255));
    struct Case {
        std::string name;
        Rgba expected;
    } cases[] = {{"monster_green.png", {0, 255, 0, 255}}, {bluePath, {0, 0, 255, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderEffectSprite* sprite = ShaderEffectSprite::create(c.name.c_str(), ShaderManager::EFFECT_NULL);
        ASSERT_TRUE(sprite);
        // The size is that of the frame, not of the 8 x 4 sheet around it.
        EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 4));
        centre(sprite);
        EXPECT_PIXEL(draw({sprite}), 32, 32, c.expected.r, c.expected.g, c.expected.b, c.expected.a);
    }
    // The failed lookups may print errors, which are captured and dropped to keep the test log
    // readable.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShaderEffectSprite::create("no_such_frame.png", ShaderManager::EFFECT_NULL), nullptr);
    EXPECT_EQ(ShaderEffectSprite::create(nullptr, ShaderManager::EFFECT_NULL), nullptr);
    testing::internal::GetCapturedStderr();
    // The frame cache is shared by the whole process, so the entry is removed for the tests that
    // follow.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("monster_green.png");
}

// This create overload takes just an effect and no picture, so the program is set while the
// texture stays null.
TEST_F(ShaderEffectSpriteTest, AnEmptySpriteTakesTheEffectItWasCreatedWith) {
    ShaderEffectSprite* sprite = ShaderEffectSprite::create(ShaderManager::EFFECT_SEPHIA);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(ShaderEffectSprite::shaderType, ShaderManager::EFFECT_SEPHIA);
    EXPECT_EQ(sprite->getShaderProgram(),
              ShaderManager::getInstance()->getShaderProgram(ShaderManager::EFFECT_SEPHIA));
    EXPECT_EQ(sprite->getTexture(), nullptr);
}

// One sprite per effect, drawn before and after the context is destroyed and made anew.
TEST_F(ShaderEffectSpriteTest, SpritesDrawTheSamePixelsAfterAContextLoss) {
    engine::Image image(6, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const std::uint8_t texel[4] = {static_cast<std::uint8_t>(40 * x),
                                           static_cast<std::uint8_t>(40 * y),
                                           static_cast<std::uint8_t>(200 - 20 * x), 255};
            std::copy_n(texel, 4, image.pixelAt(x, y));
        }
    }
    // One fully transparent texel in the corner shows whether an effect keeps the picture's
    // transparency.
    std::fill_n(image.pixelAt(0, 0), 4, 0);
    const std::string path = writeImage("gradient.png", image);
    std::vector<engine::Sprite*> sprites;
    std::vector<engine::GLProgram*> programs;
    for (const auto& shader : ShaderManager::getInstance()->getShaders()) {
        ShaderEffectSprite* sprite = ShaderEffectSprite::create(path.c_str(), shader->getId());
        ASSERT_TRUE(sprite);
        // Sprites are laid out five to a row in cells of 12 pixels. Each is 6 * 10 / 6 = 10 pixels
        // wide, which leaves gaps of 2; sprite 6 lands at 14, 14.
        const auto i = static_cast<float>(sprites.size());
        sprite->setAnchorPoint({0.f, 0.f});
        sprite->setScale(10.f / 6.f);
        sprite->setPosition(static_cast<float>(static_cast<int>(i) % 5) * 12 + 2,
                            static_cast<float>(static_cast<int>(i) / 5) * 12 + 2);
        sprites.push_back(sprite);
        programs.push_back(sprite->getShaderProgram());
    }
    // Nearest filtering keeps neighbouring texels from blending. The setting has to survive the
    // texture reload as well, or the two frames would differ.
    engine::TextureCache::getInstance().getTextureForKey(path)->setAliasTexParameters();
    const engine::Image before = draw(sprites);
    ASSERT_TRUE(context().writePng(EFFECTS_FRAME_PNG));

    loseContext();
    const engine::Image after = draw(sprites);

    // The sprites keep the program pointers they got before the loss, so rebuilding must renew
    // those same objects and not replace them.
    for (std::size_t i = 0; i < sprites.size(); ++i) EXPECT_EQ(sprites[i]->getShaderProgram(), programs[i]);
    EXPECT_PIXEL(after, 2 + 3 * 12 + 5, 2 + 5, 255, 255, 255, 255);  // the white silhouette
    EXPECT_PIXEL(after, 2 + 3 * 12, 2 + 9, 0, 0, 0, 0);              // of a transparent texel
    EXPECT_TRUE(before.pixels == after.pixels);
}

}  // namespace
}  // namespace effectstest
