#pragma once

#include <memory>
#include <vector>

#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

class FlashAnima;
class FrameAnima;

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

// A cut-out clip: symbol sprites on one node, moved by transform tracks and switched by frame tracks.
// A clip is made with `new` and never autoreleased: its creator holds the one reference and ends it
// with release() once the clip is out of the scene. Its owner advances it with update(dt); the engine
// never schedules it.
class Action : public engine::Node {
  public:
    Action();

    void addNode(engine::Node* node);
    // Retains the sprite and gives it the next symbol index; does not add it as a child.
    void spriteCreate(engine::Sprite* sprite);
    // The clip owns the track. Its target becomes a child of the clip unless it already has a parent.
    void addAnima(FlashAnima* anima);
    void addFrameAnima(FrameAnima* anima);

    void updateToTime(float time);
    void updateTransformAnimaToTime(float time);
    void updateFrameAnimaToTime(float time);
    // Plays forward once: stops at the duration, sets the finished flag and holds the last pose.
    void update(float dt) override;
    void reset();

    void setDuration(float duration) { m_duration = duration; }
    float getDuration() const { return m_duration; }
    float getUsedTime() const { return m_usedTime; }
    // Stored for the owner; playback does not loop by itself.
    void setRepeat(bool repeat) { m_repeat = repeat; }
    bool isRepeat() const { return m_repeat; }
    bool isFinish() const { return m_finished; }
    const std::vector<engine::Retained<engine::Sprite>>& getSpritesAll() const { return m_sprites; }
    const std::vector<std::unique_ptr<FlashAnima>>& getTransformAnimas() const { return m_transformAnimas; }
    const std::vector<std::unique_ptr<FrameAnima>>& getFrameAnimas() const { return m_frameAnimas; }

    // Rotation, scale, anchor, position and visibility of `from`, given to `to`.
    static void copyStatus(engine::Node* to, engine::Node* from);
    // Takes the pose of a clip of the same builder, symbol by symbol.
    void takeSnap(Action* other);
    // Null when there is no frame track i.
    engine::Animate* createFrameAnima(unsigned int i) const;

    void setColor(const engine::Color3B& color) override;
    // a in [0, 1]; values outside are clamped.
    void setAlpha(float a);

  protected:
    ~Action() override;

  private:
    void adoptTarget(FlashAnima* anima);

    std::vector<engine::Retained<engine::Sprite>> m_sprites;
    std::vector<std::unique_ptr<FlashAnima>> m_transformAnimas;
    std::vector<std::unique_ptr<FrameAnima>> m_frameAnimas;
    float m_duration = 0.f;
    bool m_repeat = true;
    bool m_finished = false;
    float m_usedTime = 0.f;
};
