/*
 * Creates sprites drawn with an effect program and switches that program later. The
 * initWithTexture override takes only a texture and a rectangle, so the effect reaches it through
 * the static shaderType, which create sets before it initialises the sprite. All effect sprites
 * share that one value, and it holds whatever create or changeShader named last.
 */
#include "effects/ShaderEffectSprite.h"

#include "effects/ShaderManager.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

std::string ShaderEffectSprite::shaderType;

namespace {

// A frame loaded from a sheet, or else a frame of the whole image file of that name.
engine::SpriteFrame* frameNamed(const char* name) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        return frame;
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(name);
    if (!texture) return nullptr;
    return engine::SpriteFrame::create(texture, engine::Rect(engine::Vec2(), texture->getContentSize()));
}

}  // namespace

ShaderEffectSprite* ShaderEffectSprite::create(const std::string& type) {
    shaderType = type;
    return engine::autoreleasedIfInitialised(new ShaderEffectSprite(),
                                             [](ShaderEffectSprite* sprite) { return sprite->init(); });
}

ShaderEffectSprite* ShaderEffectSprite::create(const char* frameName, const std::string& type) {
    shaderType = type;
    return engine::autoreleasedIfInitialised(
        new ShaderEffectSprite(), [frameName](ShaderEffectSprite* sprite) {
            // A null name fails here, before frameNamed looks anything up.
            return frameName && sprite->initWithSpriteFrame(frameNamed(frameName));
        });
}

bool ShaderEffectSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    if (!engine::Sprite::initWithTexture(texture, rect)) return false;
    // Applied after the base initialisation, so nothing set up there can replace the effect.
    setShader(shaderType);
    return true;
}

void ShaderEffectSprite::changeShader(const std::string& type) {
    shaderType = type;
    setShader(type);
}

void ShaderEffectSprite::setShader(const std::string& type) {
    // An identifier without an entry yields null, which is passed on as it is. Unlike
    // changeShader, this leaves shaderType alone.
    setShaderProgram(ShaderManager::getInstance()->getShaderProgram(type));
}
