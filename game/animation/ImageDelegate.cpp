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

// names[0] is the picture of level 1.
template <std::size_t N>
void copyLevelName(char* buffer, const char* const (&names)[N], int level) {
    if (level < 1 || level > static_cast<int>(N)) return;
    std::snprintf(buffer, ImageDelegate::NAME_BUFFER_SIZE, "%s", names[level - 1]);
}

int armorLevel() { return GameSave::getInstance()->getHeroArmorSpriteLevel(); }
int bootsLevel() { return GameSave::getInstance()->getHeroBootsSpriteLevel(); }

}  // namespace

void ImageDelegate::setPrefix(const char* prefix) {
    if (prefix)
        m_prefix = prefix;
    else
        m_prefix.reset();
}

void ImageDelegate::getHeroBody(char* buffer) const {
    const char* const names[] = {Game::HERO_BODY_1, Game::HERO_BODY_2, Game::HERO_BODY_3, Game::HERO_BODY_4,
                                 Game::HERO_BODY_5};
    copyLevelName(buffer, names, armorLevel());
}

void ImageDelegate::getHeroHead(char* buffer) const {
    const char* const names[] = {Game::HERO_HEAD_1, Game::HERO_HEAD_2, Game::HERO_HEAD_3, Game::HERO_HEAD_4,
                                 Game::HERO_HEAD_5};
    copyLevelName(buffer, names, armorLevel());
}

void ImageDelegate::getHeroLeftGlove(char* buffer) const {
    const char* const names[] = {Game::HERO_LEFT_GLOVE_1, Game::HERO_LEFT_GLOVE_2, Game::HERO_LEFT_GLOVE_3,
                                 Game::HERO_LEFT_GLOVE_4, Game::HERO_LEFT_GLOVE_5};
    copyLevelName(buffer, names, armorLevel());
}

void ImageDelegate::getHeroRightGlove(char* buffer) const {
    const char* const names[] = {Game::HERO_RIGHT_GLOVE_1, Game::HERO_RIGHT_GLOVE_2, Game::HERO_RIGHT_GLOVE_3,
                                 Game::HERO_RIGHT_GLOVE_4, Game::HERO_RIGHT_GLOVE_5};
    copyLevelName(buffer, names, armorLevel());
}

void ImageDelegate::getHeroLeftBoot(char* buffer) const {
    const char* const names[] = {Game::HERO_LEFT_BOOT_1, Game::HERO_LEFT_BOOT_2, Game::HERO_LEFT_BOOT_3,
                                 Game::HERO_LEFT_BOOT_4, Game::HERO_LEFT_BOOT_5, Game::HERO_LEFT_BOOT_6,
                                 Game::HERO_LEFT_BOOT_7, Game::HERO_LEFT_BOOT_8, Game::HERO_LEFT_BOOT_9};
    copyLevelName(buffer, names, bootsLevel());
}

void ImageDelegate::getHeroRightBoot(char* buffer) const {
    const char* const names[] = {Game::HERO_RIGHT_BOOT_1, Game::HERO_RIGHT_BOOT_2, Game::HERO_RIGHT_BOOT_3,
                                 Game::HERO_RIGHT_BOOT_4, Game::HERO_RIGHT_BOOT_5, Game::HERO_RIGHT_BOOT_6,
                                 Game::HERO_RIGHT_BOOT_7, Game::HERO_RIGHT_BOOT_8, Game::HERO_RIGHT_BOOT_9};
    copyLevelName(buffer, names, bootsLevel());
}

void ImageDelegate::getHeroLeftLeg(char* buffer) const {
    const char* const names[] = {Game::HERO_LEFT_LEG_1, Game::HERO_LEFT_LEG_2, Game::HERO_LEFT_LEG_3,
                                 Game::HERO_LEFT_LEG_4, Game::HERO_LEFT_LEG_5, Game::HERO_LEFT_LEG_6,
                                 Game::HERO_LEFT_LEG_7, Game::HERO_LEFT_LEG_8, Game::HERO_LEFT_LEG_9};
    copyLevelName(buffer, names, bootsLevel());
}

void ImageDelegate::getHeroRightLeg(char* buffer) const {
    const char* const names[] = {Game::HERO_RIGHT_LEG_1, Game::HERO_RIGHT_LEG_2, Game::HERO_RIGHT_LEG_3,
                                 Game::HERO_RIGHT_LEG_4, Game::HERO_RIGHT_LEG_5, Game::HERO_RIGHT_LEG_6,
                                 Game::HERO_RIGHT_LEG_7, Game::HERO_RIGHT_LEG_8, Game::HERO_RIGHT_LEG_9};
    copyLevelName(buffer, names, bootsLevel());
}

void ImageDelegate::getHeroRocket(char* buffer) const {
    const char* const names[] = {Game::HERO_ROCKET_1, Game::HERO_ROCKET_2, Game::HERO_ROCKET_3,
                                 Game::HERO_ROCKET_4, Game::HERO_ROCKET_5, Game::HERO_ROCKET_6,
                                 Game::HERO_ROCKET_7, Game::HERO_ROCKET_8, Game::HERO_ROCKET_9};
    copyLevelName(buffer, names, GameSave::getInstance()->getHeroRocketSpriteLevel());
}

void ImageDelegate::getHeroWeapon(char* buffer) const {
    const char* const names[] = {Game::HERO_WEAPON_1, Game::HERO_WEAPON_2, Game::HERO_WEAPON_3,
                                 Game::HERO_WEAPON_4, Game::HERO_WEAPON_5, Game::HERO_WEAPON_6,
                                 Game::HERO_WEAPON_7, Game::HERO_WEAPON_8, Game::HERO_WEAPON_9};
    copyLevelName(buffer, names, GameSave::getInstance()->getHeroSwordSpriteLevel());
}

engine::Sprite* ImageDelegate::createSymbol(FlashSymbol symbol) {
    using Getter = void (ImageDelegate::*)(char*) const;
    static constexpr Getter getters[] = {
        &ImageDelegate::getHeroBody,       &ImageDelegate::getHeroHead,     &ImageDelegate::getHeroLeftBoot,
        &ImageDelegate::getHeroLeftGlove,  &ImageDelegate::getHeroLeftLeg,  &ImageDelegate::getHeroRightBoot,
        &ImageDelegate::getHeroRightGlove, &ImageDelegate::getHeroRightLeg, &ImageDelegate::getHeroRocket,
        &ImageDelegate::getHeroWeapon,
    };
    char name[NAME_BUFFER_SIZE] = {};
    const int index = static_cast<int>(symbol);
    if (index >= 0 && index < static_cast<int>(std::size(getters))) (this->*getters[index])(name);
    return createSymbol(name);
}

engine::Sprite* ImageDelegate::createSymbol(const char* name) {
    engine::Sprite* sprite;
    if (m_prefix) {
        char fullName[NAME_BUFFER_SIZE] = {};
        std::snprintf(fullName, sizeof fullName, "%s%s", m_prefix->c_str(), name ? name : "");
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
    if (sprite) sprite->setContentSize({info.getWidth(), info.getHeight()});
    return sprite;
}

engine::Sprite* ImageDelegate::createSprite(const char* format, int n) {
    return createSprite(format, n, 0.f, 0.f);
}

engine::Sprite* ImageDelegate::createSprite(const char* format, int n, float a, float b) {
    char name[NAME_BUFFER_SIZE] = {};
    // The format comes from the game's own code, never from outside input.
    std::snprintf(name, sizeof name, format ? format : "", n);
    return createSprite(name, a, b);
}

engine::SpriteFrame* ImageDelegate::createFrame() {
    const ImageInfo& info = m_imageInfo;
    return FrameUtils::createFrame(info.getImageName().c_str(), info.getWidth(), info.getHeight(), 0.f, 0.f,
                                   info.getOffsetX(), info.getOffsetY());
}

engine::SpriteFrame* ImageDelegate::createSimpleFrame() {
    const ImageInfo& info = m_imageInfo;
    return FrameUtils::createFrame(info.getImageName().c_str(), info.getWidth(), info.getHeight());
}
