/*
 * Declares the easing wrapper, its curves and a set of small structs that act as named shortcuts.
 * Each struct only holds a static create that fixes the curve and returns a plain ActionEase, so
 * no object of the struct itself is needed.
 */
#pragma once

#include "engine/actions/NodeAction.h"

namespace engine {

enum class EaseCurve {
    In,  // progress^rate
    // progress^(1/rate), so with rate 2 a progress of 0.25 already gives 0.5.
    Out,
    // The In curve squeezed into the first half, then the same shape turned round for the second.
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
};

// Runs an interval action along a curve of its progress; it starts and ends where the inner one does.
class ActionEase : public ActionInterval {
  public:
    // Returns null when action is null.
    static ActionEase* create(ActionInterval* action, EaseCurve curve, float rate = 2.f);
    ~ActionEase() override;
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    // Needs no instance; progress outside 0 to 1 is pinned to the nearer end.
    static float ease(EaseCurve curve, float rate, float progress);

  private:
    ActionEase(ActionInterval* action, EaseCurve curve, float rate);

    // Retained from construction to destruction.
    ActionInterval* m_inner;
    EaseCurve m_curve;
    // Read by In, Out and InOut only; the other curves ignore it.
    float m_rate;
};

struct EaseIn {
    static ActionEase* create(ActionInterval* a, float rate) {
        return ActionEase::create(a, EaseCurve::In, rate);
    }
};
struct EaseOut {
    static ActionEase* create(ActionInterval* a, float rate) {
        return ActionEase::create(a, EaseCurve::Out, rate);
    }
};
struct EaseInOut {
    static ActionEase* create(ActionInterval* a, float rate) {
        return ActionEase::create(a, EaseCurve::InOut, rate);
    }
};
// The sine and exponential shortcuts take no rate, as their curves have none to set.
struct EaseSineIn {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::SineIn); }
};
struct EaseSineOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::SineOut); }
};
struct EaseSineInOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::SineInOut); }
};
struct EaseExponentialIn {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::ExponentialIn); }
};
struct EaseExponentialOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::ExponentialOut); }
};
struct EaseExponentialInOut {
    static ActionEase* create(ActionInterval* a) {
        return ActionEase::create(a, EaseCurve::ExponentialInOut);
    }
};

}  // namespace engine
