#pragma once

#include <optional>
#include <string>

#include "animation/FlashSymbol.h"
#include "animation/ImageInfo.h"

class Action;

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// The symbol factory of the clip builders: picks each part's picture from the saved equipment,
// makes a sprite of the declared size with the picture hanging below its origin, and hands it to
// the bound clip. Owns neither the clip nor the sprites.
class ImageDelegate {
  public:
    static constexpr int NAME_BUFFER_SIZE = 100;

    virtual ~ImageDelegate() = default;

    // The clip that receives the sprites created from now on.
    void bindAction(Action* action) { m_action = action; }
    Action* getBoundAction() const { return m_action; }
    void setPrefix(const char* prefix);
    ImageInfo& getImageInfo() { return m_imageInfo; }

    // The symbol's sprite, registered with the bound clip; not yet a child of anything.
    engine::Sprite* createSymbol(FlashSymbol symbol);
    // The symbol's picture for the saved levels; empty for a level without one.
    std::string pictureOf(FlashSymbol symbol) const;
    engine::Sprite* createSymbol(const char* name);

    // Each writes the picture for the saved level into a buffer of NAME_BUFFER_SIZE bytes, and leaves
    // it unchanged for a level without a picture.
    void getHeroBody(char* buffer) const;
    void getHeroHead(char* buffer) const;
    void getHeroLeftBoot(char* buffer) const;
    void getHeroLeftGlove(char* buffer) const;
    void getHeroLeftLeg(char* buffer) const;
    void getHeroRightBoot(char* buffer) const;
    void getHeroRightGlove(char* buffer) const;
    void getHeroRightLeg(char* buffer) const;
    void getHeroRocket(char* buffer) const;
    void getHeroWeapon(char* buffer) const;

    // A sprite of the image info's size showing the named picture; a picture that cannot be loaded
    // gives an empty sprite of that size, so a clip still builds.
    engine::Sprite* createSprite(const char* name);
    engine::Sprite* createSprite(const char* name, float a, float b);
    engine::Sprite* createSprite(const char* format, int n);
    engine::Sprite* createSprite(const char* format, int n, float a, float b);
    engine::SpriteFrame* createFrame();
    engine::SpriteFrame* createSimpleFrame();

  private:
    Action* m_action = nullptr;
    ImageInfo m_imageInfo;
    std::optional<std::string> m_prefix;
};
