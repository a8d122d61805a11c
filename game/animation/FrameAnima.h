#pragma once

#include <vector>

#include "animation/FlashAnima.h"
#include "engine/base/Retained.h"

namespace engine {
class Animate;
class Sprite;
class SpriteFrame;
}  // namespace engine

// Switches the frame a sprite displays: n frames share the track's duration equally.
class FrameAnima : public FlashAnima {
  public:
    FrameAnima(engine::Sprite* target, float duration);
    ~FrameAnima() override;

    void addFrame(engine::SpriteFrame* frame);
    void updateToTime(float time) override;
    engine::Node* getTarget() const override;

    // An engine frame animation of the frames over the track's duration, autoreleased, for running
    // on any sprite.
    engine::Animate* createFrameAnima() const;

  protected:
    engine::Retained<engine::Sprite> m_sprite;

  private:
    int frameIndexAt(float time) const;

    std::vector<engine::Retained<engine::SpriteFrame>> m_frames;
    int m_lastFrameIndex = -1;
};
