#pragma once

#include "engine/base/Retained.h"

namespace engine {
class SpriteFrame;
}

// One frame of an EnhanciveFrameAnima: shown for its own duration at its own scale and position.
struct EnhanciveFrame {
    EnhanciveFrame(engine::SpriteFrame* frame, float duration, float scaleX, float scaleY, float x, float y)
        : frame(engine::Retained<engine::SpriteFrame>::retain(frame)),
          duration(duration),
          scaleX(scaleX),
          scaleY(scaleY),
          x(x),
          y(y) {}

    engine::Retained<engine::SpriteFrame> frame;
    float duration;
    float scaleX;
    float scaleY;
    float x;
    float y;
};
