#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that stands between the running scene and the next one while it animates the change, then
// hands over to the next one. It takes over their lifecycle calls: the leaving scene hears
// onExitTransitionDidStart when the transition starts and onExit when it ends; the coming one hears
// onEnter when it starts and onEnterTransitionDidFinish when it ends.
class TransitionScene : public Scene {
  public:
    ~TransitionScene() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    float getDuration() const { return m_duration; }
    float getProgress() const;

  protected:
    TransitionScene(float duration, Scene* inScene);
    // Shows the change at `progress`, from 0 when the transition starts to 1 when it ends.
    virtual void applyProgress(float progress) = 0;

  private:
    void finish();

    Scene* m_inScene;
    Scene* m_outScene;
    float m_duration;
    float m_elapsed = 0.f;
    bool m_cleanupOutScene = false;
};

enum class MoveInFrom { LEFT, RIGHT, TOP, BOTTOM };

// The coming scene slides in over the leaving one from one edge of the design area.
class TransitionMoveIn : public TransitionScene {
  public:
    static TransitionMoveIn* create(float duration, Scene* scene, MoveInFrom edge);

  protected:
    void applyProgress(float progress) override;

  private:
    TransitionMoveIn(float duration, Scene* scene, MoveInFrom edge)
        : TransitionScene(duration, scene), m_edge(edge) {}

    MoveInFrom m_edge;
};

struct TransitionMoveInL {
    static TransitionMoveIn* create(float t, Scene* s) {
        return TransitionMoveIn::create(t, s, MoveInFrom::LEFT);
    }
};
struct TransitionMoveInR {
    static TransitionMoveIn* create(float t, Scene* s) {
        return TransitionMoveIn::create(t, s, MoveInFrom::RIGHT);
    }
};
struct TransitionMoveInT {
    static TransitionMoveIn* create(float t, Scene* s) {
        return TransitionMoveIn::create(t, s, MoveInFrom::TOP);
    }
};
struct TransitionMoveInB {
    static TransitionMoveIn* create(float t, Scene* s) {
        return TransitionMoveIn::create(t, s, MoveInFrom::BOTTOM);
    }
};

// The leaving scene fades into a colour during the first half, the coming one out of it in the second.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = colors::BLACK);
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    // 0 to 255 and back over the duration.
    std::uint8_t getCoverOpacity() const;

  protected:
    void applyProgress(float progress) override;

  private:
    TransitionFade(float duration, Scene* scene, const Color3B& color)
        : TransitionScene(duration, scene), m_color(color) {}

    Color3B m_color;
};

}  // namespace engine
