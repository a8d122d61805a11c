#pragma once

#include "engine/actions/Animation.h"
#include "engine/actions/NodeAction.h"

namespace engine {

// Hands the target the frames of an animation, frame i during the i-th equal slice of the
// duration. The duration starts as the animation's and may be changed with setDuration.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Animation* getAnimation() const { return m_animation; }

  private:
    explicit Animate(Animation* animation);

    Animation* m_animation;
    long m_shownIndex = -1;
};

}  // namespace engine
