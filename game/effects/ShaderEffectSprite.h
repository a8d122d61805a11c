#pragma once

#include <string>

#include "engine/scene/Sprite.h"

// A sprite drawn with one of the shader manager's effect programs, switched at any time by
// identifier (the monsters flash white this way).
class ShaderEffectSprite : public engine::Sprite {
  public:
    // The effect the next initialisation of any effect sprite applies.
    static std::string shaderType;

    // An empty sprite with the effect; autoreleased.
    static ShaderEffectSprite* create(const std::string& type);
    // The sprite frame of that name, or else the whole image file of that name; autoreleased, or null
    // when there is neither.
    static ShaderEffectSprite* create(const char* frameName, const std::string& type);

    using engine::Sprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;

    // Also becomes the effect of the next initialisation.
    void changeShader(const std::string& type);
    // An identifier without a program draws the sprite with the standard program.
    void setShader(const std::string& type);

  protected:
    ShaderEffectSprite() = default;
};
