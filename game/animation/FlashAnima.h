#pragma once

namespace engine {
class Node;
}

// A track of a clip: puts its target into its state at a time of the clip. Tracks are owned by the
// clip that holds them, not reference counted.
class FlashAnima {
  public:
    explicit FlashAnima(float duration) : m_duration(duration) {}
    virtual ~FlashAnima() = default;
    FlashAnima(const FlashAnima&) = delete;
    FlashAnima& operator=(const FlashAnima&) = delete;

    // Seconds from the start of the clip.
    virtual void updateToTime(float /*time*/) {}
    virtual float getDuration() const { return m_duration; }
    virtual engine::Node* getTarget() const { return nullptr; }

  protected:
    float m_duration;
    // The end time last applied; keeps a track from re-applying its last key on every later pass.
    float m_lastEndTime = -1.f;
};
