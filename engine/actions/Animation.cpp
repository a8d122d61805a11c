/*
 * Builds an Animation whose frames are retained one by one and released in its destructor.
 */
#include "engine/actions/Animation.h"

namespace engine {

Animation* Animation::create(const std::vector<Ref*>& frames, float delayPerFrame) {
    auto* animation = new Animation(delayPerFrame);
    for (Ref* frame : frames) animation->addFrame(frame);
    animation->autorelease();
    return animation;
}

Animation::~Animation() {
    for (Ref* frame : m_frames) frame->release();
}

void Animation::addFrame(Ref* frame) {
    // Null frames are dropped, so the other methods need no null checks.
    if (!frame) return;
    frame->retain();
    m_frames.push_back(frame);
}

}  // namespace engine
