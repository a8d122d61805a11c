#include "run/HeroClips.h"

#include "animation/Action.h"

namespace {

// The length of one sword stroke, five frames at 24 per second.
constexpr float STROKE_DURATION = 0.208333f;

Action* emptyClip(float duration) {
    auto* clip = new Action();
    clip->init();
    clip->setDuration(duration);
    return clip;
}

}  // namespace

// Until the generated hero clips are part of the build, the strokes keep their timing without art.
HeroClips HeroClips::create() {
    return {emptyClip(STROKE_DURATION), emptyClip(STROKE_DURATION), emptyClip(0.f)};
}
