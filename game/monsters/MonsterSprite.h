#pragma once

#include "effects/ShaderEffectSprite.h"

// The body sprite of a monster: an effect sprite of a named frame, first shown with no effect.
class MonsterSprite : public ShaderEffectSprite {
  public:
    // Never null: a missing picture gives an empty effect sprite, so the run goes on without it.
    static ShaderEffectSprite* create(const char* frameName);
};
