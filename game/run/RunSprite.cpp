/*
 * Builds a sprite from a name and loops named frames on one; a name that cannot be found costs a
 * picture, not the run.
 */
#include "run/RunSprite.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

engine::Sprite* createRunSprite(const char* name) {
    // A cached frame wins over a picture of the same name.
    engine::Sprite* sprite = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name)
                                 ? engine::Sprite::createWithSpriteFrameName(name)
                                 : engine::Sprite::create(name);
    return sprite ? sprite : engine::Sprite::create();
}

void animateForever(engine::Sprite* sprite, const std::vector<const char*>& frames, float delay) {
    engine::Animation* animation = engine::Animation::create({}, delay);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (const char* name : frames) {
        // Unknown names are skipped, so three names with one missing loop over two frames.
        if (engine::Ref* frame = cache.getSpriteFrameByName(name)) animation->addFrame(frame);
    }
    // With no frame found the sprite keeps its present look.
    if (animation->getFrames().empty()) return;
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}
