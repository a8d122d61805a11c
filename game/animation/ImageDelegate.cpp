/*
 * Turns saved equipment levels into picture names, and names into sprites or frames. A symbol goes
 * through pictureOf to its getter, and the name found goes on to createSprite, which asks
 * FrameUtils for the frame; createSymbol then reports the sprite to the bound clip. Size and
 * offsets come from the shared image info, so it has to be prepared before each creation that
 * needs different values. The prefix and the bound clip stay in force until they are changed.
 */
#include "animation/ImageDelegate.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "animation/Action.h"
#include "animation/FrameUtils.h"
#include "data/GameSave.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceName.h"

namespace {

namespace Game = ResourceName::Image::Game;

// The armour's body and gloves are drawn at its five levels only, as the head is.
constexpr int ARMOR_PICTURES = 5;

// names[0] is the picture of level 1; levels past `count` have no picture.
template <std::size_t N>
void copyLevelName(char* buffer, const char* const (&names)[N], int level, int count = static_cast<int>(N)) {
    // Returning without a write lets the caller's buffer show that there is no picture: pictureOf
    // passes a zeroed one and gets an empty name.
    if (level < 1 || level > count) return;
    std::snprintf(buffer, ImageDelegate::NAME_BUFFER_SIZE, "%s", names[level - 1]);
}

// The level is read from the save at each call, so a change shows in the next symbol created, not
// in existing sprites.
int armorLevel() { return GameSave::getInstance()->getHeroArmorSpriteLevel(); }
int bootsLevel() { return GameSave::getInstance()->getHeroBootsSpriteLevel(); }

}  // namespace

// Null ends prefixing. An empty string still counts as a prefix and keeps the centred alignment in
// createSymbol.
void ImageDelegate::setPrefix(const char* prefix) {
    if (prefix)
        m_prefix = prefix;
    else
        m_prefix.reset();
}

void ImageDelegate::getHeroBody(char* buffer) const {
    // The cap makes armour level 6 leave the buffer unchanged, even if the name table is longer.
    copyLevelName(buffer, Game::HERO_BODIES, armorLevel(), ARMOR_PICTURES);
}

// Without a cap the limit is the length of the head table itself.
void ImageDelegate::getHeroHead(char* buffer) const { copyLevelName(buffer, Game::HERO_HEADS, armorLevel()); }

void ImageDelegate::getHeroLeftGlove(char* buffer) const {
    copyLevelName(buffer, Game::HERO_LEFT_GLOVES, armorLevel(), ARMOR_PICTURES);
}

void ImageDelegate::getHeroRightGlove(char* buffer) const {
    copyLevelName(buffer, Game::HERO_RIGHT_GLOVES, armorLevel(), ARMOR_PICTURES);
}

void ImageDelegate::getHeroLeftBoot(char* buffer) const {
    copyLevelName(buffer, Game::HERO_LEFT_BOOTS, bootsLevel());
}

void ImageDelegate::getHeroRightBoot(char* buffer) const {
    copyLevelName(buffer, Game::HERO_RIGHT_BOOTS, bootsLevel());
}

void ImageDelegate::getHeroLeftLeg(char* buffer) const {
    copyLevelName(buffer, Game::HERO_LEFT_LEGS, bootsLevel());
}

void ImageDelegate::getHeroRightLeg(char* buffer) const {
    copyLevelName(buffer, Game::HERO_RIGHT_LEGS, bootsLevel());
}

void ImageDelegate::getHeroRocket(char* buffer) const {
    copyLevelName(buffer, Game::HERO_ROCKETS, GameSave::getInstance()->getHeroRocketSpriteLevel());
}

void ImageDelegate::getHeroWeapon(char* buffer) const {
    copyLevelName(buffer, Game::HERO_WEAPONS, GameSave::getInstance()->getHeroSwordSpriteLevel());
}

std::string ImageDelegate::pictureOf(FlashSymbol symbol) const {
    using Getter = void (ImageDelegate::*)(char*) const;
    // Indexed by the symbol's value, so the order here must match FlashSymbol.
    static constexpr Getter getters[] = {
        &ImageDelegate::getHeroBody,       &ImageDelegate::getHeroHead,     &ImageDelegate::getHeroLeftBoot,
        &ImageDelegate::getHeroLeftGlove,  &ImageDelegate::getHeroLeftLeg,  &ImageDelegate::getHeroRightBoot,
        &ImageDelegate::getHeroRightGlove, &ImageDelegate::getHeroRightLeg, &ImageDelegate::getHeroRocket,
        &ImageDelegate::getHeroWeapon,
    };
    char name[NAME_BUFFER_SIZE] = {};
    const int index = static_cast<int>(symbol);
    // A symbol outside the table skips the call and yields the empty name.
    if (index >= 0 && index < static_cast<int>(std::size(getters))) (this->*getters[index])(name);
    return name;
}

engine::Sprite* ImageDelegate::createSymbol(FlashSymbol symbol) {
    // The temporary string lives until the full expression ends, so its pointer stays valid
    // throughout the call.
    return createSymbol(pictureOf(symbol).c_str());
}

engine::Sprite* ImageDelegate::createSymbol(const char* name) {
    engine::Sprite* sprite;
    if (m_prefix) {
        char fullName[NAME_BUFFER_SIZE] = {};
        std::snprintf(fullName, sizeof fullName, "%s%s", m_prefix->c_str(), name ? name : "");
        // The factors 0.5 centre the picture in the declared size, where the plain branch uses 0.
        // With a declared width of 124 and a picture 100 wide, the x offset grows by (124 - 100) *
        // 0.5 = 12.
        sprite = createSprite(fullName, 0.5f, 0.5f);
    } else {
        sprite = createSprite(name);
    }
    if (m_action) m_action->spriteCreate(sprite);
    return sprite;
}

engine::Sprite* ImageDelegate::createSprite(const char* name) { return createSprite(name, 0.f, 0.f); }

engine::Sprite* ImageDelegate::createSprite(const char* name, float a, float b) {
    const ImageInfo& info = m_imageInfo;
    engine::SpriteFrame* frame = FrameUtils::createFrame(name, info.getWidth(), info.getHeight(), a, b,
                                                         info.getOffsetX(), info.getOffsetY());
    engine::Sprite* sprite = frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
    // The declared size is set with or without a frame, because registration anchors are computed
    // from the content size.
    if (sprite) sprite->setContentSize({info.getWidth(), info.getHeight()});
    return sprite;
}

engine::Sprite* ImageDelegate::createSprite(const char* format, int n) {
    return createSprite(format, n, 0.f, 0.f);
}

// The format must take exactly one int: "part%d" with 3 gives "part3". Longer results are cut to
// 99 characters.
engine::Sprite* ImageDelegate::createSprite(const char* format, int n, float a, float b) {
    char name[NAME_BUFFER_SIZE] = {};
    // The format comes from the game's own code, never from outside input.
    std::snprintf(name, sizeof name, format ? format : "", n);
    return createSprite(name, a, b);
}

// Uses the name held in the image info and bypasses both the prefix and the bound clip.
engine::SpriteFrame* ImageDelegate::createFrame() {
    const ImageInfo& info = m_imageInfo;
    return FrameUtils::createFrame(info.getImageName().c_str(), info.getWidth(), info.getHeight(), 0.f, 0.f,
                                   info.getOffsetX(), info.getOffsetY());
}

engine::SpriteFrame* ImageDelegate::createSimpleFrame() {
    const ImageInfo& info = m_imageInfo;
    // Leaves out the alignment factors, so the image info's offsets have no effect here.
    return FrameUtils::createFrame(info.getImageName().c_str(), info.getWidth(), info.getHeight());
}
