#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// An ordered list of frames shown one after another, each for the same delay. The frames are opaque
// to the engine's core: the node that shows them knows what they are.
class Animation : public Ref {
  public:
    static Animation* create(const std::vector<Ref*>& frames = {}, float delayPerFrame = 0.f);
    ~Animation() override;

    void addFrame(Ref* frame);
    const std::vector<Ref*>& getFrames() const { return m_frames; }
    float getDelayPerFrame() const { return m_delayPerFrame; }
    void setDelayPerFrame(float delay) { m_delayPerFrame = delay; }
    float getDuration() const { return m_delayPerFrame * static_cast<float>(m_frames.size()); }

  private:
    explicit Animation(float delayPerFrame) : m_delayPerFrame(delayPerFrame) {}

    std::vector<Ref*> m_frames;
    float m_delayPerFrame;
};

}  // namespace engine
