/*
 * Tries the named frame first and falls back to an effect sprite without a picture.
 */
#include "monsters/MonsterSprite.h"

#include "effects/ShaderManager.h"

ShaderEffectSprite* MonsterSprite::create(const char* frameName) {
    if (ShaderEffectSprite* sprite = ShaderEffectSprite::create(frameName, ShaderManager::EFFECT_NULL))
        return sprite;
    return ShaderEffectSprite::create(ShaderManager::EFFECT_NULL);
}
