/*
 * Tests how `ImageDelegate` turns hero symbols into sprites and how `FrameUtils` builds the frames
 * of pictures. A test binds the delegate to a clip, prepares the image info with a size, then
 * creates symbols, which land in the clip bound at that moment. The picture's name follows the
 * equipment levels that the fixture saves and loads again through `GameSave`. Missing pictures are
 * covered too, for sprites, frames and names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "HeroArtFixture.h"
#include "animation/Action.h"
#include "animation/FrameUtils.h"
#include "animation/ImageDelegate.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceName.h"

namespace {

using engine::Sprite;

class SymbolSpriteTest : public HeroArtFixture {
  protected:
    // The clip goes first, before the base class clears the host and runs the GL teardown.
    void TearDown() override {
        clip->release();
        HeroArtFixture::TearDown();
    }

    std::string pictureOf(const Sprite* sprite) const { return sprite->getTexture()->getPath(); }

    // Reference counted: given back with release(), not delete.
    Action* clip = new Action();
    ImageDelegate delegate;
};

// One level dresses several symbols: the armour's picks body, head and gloves, the boots' picks
// both boots and both legs.
TEST_F(SymbolSpriteTest, SymbolsAreDressedByTheSavedEquipmentLevels) {
    // Armour 3; sword 40, boots 20 and rocket 4 are sprite levels 9, 5 and 1.
    saveLevels({{GameSave::HERO_ARMOR, 3},
                {GameSave::HERO_SWORD, 40},
                {GameSave::HERO_BOOTS, 20},
                {GameSave::HERO_ROCKET, 4}});
    delegate.bindAction(clip);
    struct Case {
        FlashSymbol symbol;
        const char* picture;
    } cases[] = {
        {SYMBOL_BODY, "images/hero/hero_body_3.png"},
        {SYMBOL_HEAD, "images/hero/hero_head_3.png"},
        {SYMBOL_LEFT_GLOVE, "images/hero/hero_left_glove_3.png"},
        {SYMBOL_RIGHT_GLOVE, "images/hero/hero_right_glove_3.png"},
        {SYMBOL_LEFT_BOOT, "images/hero/hero_left_boot_5.png"},
        {SYMBOL_RIGHT_BOOT, "images/hero/hero_right_boot_5.png"},
        {SYMBOL_LEFT_LEG, "images/hero/hero_left_leg_5.png"},
        {SYMBOL_RIGHT_LEG, "images/hero/hero_right_leg_5.png"},
        {SYMBOL_ROCKET, "images/hero/hero_rocket_1.png"},
        {SYMBOL_WEAPON, "images/hero/hero_weapon_9.png"},
    };
    for (const Case& c : cases) {
        delegate.getImageInfo().prepare(40, 40);
        Sprite* sprite = delegate.createSymbol(c.symbol);
        ASSERT_NE(sprite->getTexture(), nullptr) << c.picture;
        // Only the end is compared, since the texture's path may begin with the asset directory.
        EXPECT_TRUE(pictureOf(sprite).ends_with(c.picture)) << pictureOf(sprite);
        // A new sprite joins the end of the clip's list but is not yet attached to a parent node.
        EXPECT_EQ(clip->getSpritesAll().back(), sprite);
        EXPECT_EQ(sprite->getParent(), nullptr);
    }
    // One sprite for each case, so no symbol added an extra one.
    EXPECT_EQ(clip->getSpritesAll().size(), std::size(cases));
}

TEST_F(SymbolSpriteTest, ALevelWithoutAPictureLeavesTheNameUnchanged) {
    // Above the highest armor, which the shop never sells and a saved value never reads as.
    saveLevels({{GameSave::HERO_ARMOR, GameSave::ARMOR_MAX_LEVEL}});
    // Raises the loaded level one past the maximum, for which there is no body picture.
    GameSave::getInstance()->upgradeHeroArmorLevel();
    char name[ImageDelegate::NAME_BUFFER_SIZE] = "untouched";
    delegate.getHeroBody(name);
    EXPECT_STREQ(name, "untouched");
    // The boots have no saved level here and get their first picture, so the missing armour
    // picture does not affect other parts.
    delegate.getHeroLeftBoot(name);
    EXPECT_STREQ(name, ResourceName::Image::Game::HERO_LEFT_BOOT_1);
}

TEST_F(SymbolSpriteTest, ASymbolHangsBelowItsOriginAtItsDeclaredSize) {
    delegate.bindAction(clip);
    delegate.getImageInfo().prepare(74, 71);
    Sprite* boot = delegate.createSymbol(SYMBOL_RIGHT_BOOT);
    EXPECT_EQ(boot->getContentSize(), (engine::Size{74, 71}));
    const engine::Quad quad = boot->makeQuad(engine::AffineTransform::identity());
    // Starts beyond any corner, so the first one replaces all four; taking extremes makes the test
    // independent of which corner is named top or bottom.
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const engine::QuadVertex& v : {quad.bottomLeft, quad.bottomRight, quad.topLeft, quad.topRight}) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, 74);
    // The origin is the top left corner: with y pointing up, a height of 71 spans -71 to 0.
    EXPECT_FLOAT_EQ(minY, -71);
    EXPECT_FLOAT_EQ(maxY, 0);
}

TEST_F(SymbolSpriteTest, FrameAlignmentMovesTheOffsetByTheSizeDifferenceAndTheHeight) {
    const char* picture = ResourceName::Image::Game::HERO_LEFT_ARM_COMMON;  // 41 x 62
    engine::SpriteFrame* plain = FrameUtils::createFrame(picture, 41, 62);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getOriginalSize(), (engine::Size{41, 62}));
    engine::SpriteFrame* aligned = FrameUtils::createFrame(picture, 41, 62, 0.5f, 0.5f, 3, 4);
    // The declared size is the picture's own, so the size difference adds nothing here: x stays 3
    // and y is 4 - 62 = -58.
    EXPECT_EQ(aligned->getOffset(), (engine::Vec2{3, 4 - 62}));
    EXPECT_EQ(aligned->getTexture(), plain->getTexture()) << "the picture was loaded twice";
    // A frame needs its picture, unlike a symbol, which still becomes an empty sprite.
    EXPECT_EQ(FrameUtils::createFrame("images/hero/no_such_part.png", 10, 10), nullptr);
}

TEST_F(SymbolSpriteTest, EachBindingSendsTheFollowingSymbolsToItsClip) {
    Action* second = new Action();
    delegate.bindAction(clip);
    // Prepared once for all three symbols: the size outlasts both a creation and a new binding.
    delegate.getImageInfo().prepare(38, 54);
    delegate.createSymbol(SYMBOL_LEFT_LEG);
    delegate.bindAction(second);
    delegate.createSymbol(SYMBOL_LEFT_LEG);
    delegate.createSymbol(SYMBOL_RIGHT_LEG);
    // Binding the second clip leaves the first with the sprite it already had.
    EXPECT_EQ(clip->getSpritesAll().size(), 1u);
    EXPECT_EQ(second->getSpritesAll().size(), 2u);
    // The fixture releases only its own clip.
    second->release();
}

TEST_F(SymbolSpriteTest, PreparingWithoutANameKeepsTheStoredName) {
    ImageInfo& info = delegate.getImageInfo();
    info.prepare(254, 500, "images/hero/hero_weapon_light_common.png");
    info.prepare(120, 250);
    EXPECT_EQ(info.getImageName(), "images/hero/hero_weapon_light_common.png");
    EXPECT_FLOAT_EQ(info.getWidth(), 120);
    // None of the four middle numbers is 0 or 1, so a leftover could not pass for the defaults
    // checked below.
    info.prepare(1, 2, 3, 4, 5, 6, "x");
    info.prepare(7, 8);
    // Unlike the name, offsets and factors left out of a call go back to 0 and 1.
    EXPECT_FLOAT_EQ(info.getOffsetX(), 0);
    EXPECT_FLOAT_EQ(info.getFactorY(), 1);
}

// The sprite takes its size from the prepared info, not from a texture, and still joins the clip,
// so the clip's list has an entry for the missing part.
TEST_F(SymbolSpriteTest, AMissingPictureGivesAnEmptySpriteOfTheDeclaredSize) {
    delegate.bindAction(clip);
    delegate.getImageInfo().prepare(30, 20);
    Sprite* sprite = delegate.createSymbol("images/hero/no_such_part.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{30, 20}));
    EXPECT_EQ(clip->getSpritesAll().size(), 1u);
}

}  // namespace
