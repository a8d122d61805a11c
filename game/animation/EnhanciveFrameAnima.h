#pragma once

#include <memory>
#include <vector>

#include "animation/EnhanciveFrame.h"
#include "animation/FrameAnima.h"

// Frames of individual lengths, each with its own scale and position. The target hangs from its
// top-left corner so that the positions place that corner.
class EnhanciveFrameAnima : public FrameAnima {
  public:
    EnhanciveFrameAnima(engine::Sprite* target, float duration);

    void addFrame(engine::SpriteFrame* frame, float duration, float scaleX, float scaleY, float x, float y);
    void updateToTime(float time) override;

  private:
    const EnhanciveFrame* entryAt(float time) const;

    std::vector<std::unique_ptr<EnhanciveFrame>> m_entries;
};
