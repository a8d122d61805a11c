/*
 * Builds an endless animation from picture names and runs it on the sprite.
 */
#include "world/RunSprite.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceManager.h"

void animateForever(engine::Node* owner, engine::Sprite* sprite, const std::vector<const char*>& frames,
                    float delay) {
    engine::Animation* animation = engine::Animation::create({}, delay);
    for (const char* name : frames) {
        // A name that gives no frame is skipped, so the loop gets shorter by one delay instead of
        // failing.
        if (engine::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(owner, name)) {
            animation->addFrame(frame);
        }
    }
    // Without a single frame no action is started and the sprite stays as it is.
    if (animation->getFrames().empty()) return;
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}
