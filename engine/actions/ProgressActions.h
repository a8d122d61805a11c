#pragma once

#include "engine/actions/NodeAction.h"

namespace engine {

class PercentageTarget;

// Moves a fill level between two percentages; targets that are no PercentageTarget are left alone.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), m_from(from), m_to(to) {}

    PercentageTarget* m_bar = nullptr;
    float m_from;
    float m_to;
};

// Moves the fill level from where it stands to the given percentage. A bar that already stands at
// the destination plays the fill again from empty, so a replayed effect is seen.
class ProgressTo : public ProgressFromTo {
  public:
    static ProgressTo* create(float duration, float toPercentage);
    NodeAction* copy() const override;
    NodeAction* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  private:
    ProgressTo(float duration, float to) : ProgressFromTo(duration, 0.f, to) {}
};

}  // namespace engine
