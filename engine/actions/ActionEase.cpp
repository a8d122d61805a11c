/*
 * Replaces the linear progress of a wrapped interval action with a curved one. The wrapper has the
 * same duration as the inner action, and update passes each progress value through ease before
 * handing it on. Start and stop are forwarded to the inner action, which does the real work on the
 * target.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float HALF_PI = std::numbers::pi_v<float> / 2.f;

// Picks the curve for a reversed action. The sine and exponential pairs are exact mirrors: 1 -
// SineIn(1 - t) equals SineOut(t). The InOut curves are symmetric about the middle, so they map to
// themselves.
EaseCurve mirrored(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::In:
            return EaseCurve::Out;
        case EaseCurve::Out:
            return EaseCurve::In;
        case EaseCurve::SineIn:
            return EaseCurve::SineOut;
        case EaseCurve::SineOut:
            return EaseCurve::SineIn;
        case EaseCurve::ExponentialIn:
            return EaseCurve::ExponentialOut;
        case EaseCurve::ExponentialOut:
            return EaseCurve::ExponentialIn;
        default:
            return curve;
    }
}

float exponentialIn(float t) { return std::pow(2.f, 10.f * (t - 1.f)); }

}  // namespace

float ActionEase::ease(EaseCurve curve, float rate, float t) {
    // The ends are pinned because not every formula hits them: exponentialIn(0) is 2^-10, about
    // 0.001, not 0.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (curve) {
        case EaseCurve::In:
            return std::pow(t, rate);
        case EaseCurve::Out:
            return std::pow(t, 1.f / rate);
        case EaseCurve::InOut:
            // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
            return t < 0.5f ? 0.5f * std::pow(2.f * t, rate) : 1.f - 0.5f * std::pow(2.f - 2.f * t, rate);
        case EaseCurve::SineIn:
            return 1.f - std::cos(t * HALF_PI);
        case EaseCurve::SineOut:
            return std::sin(t * HALF_PI);
        case EaseCurve::SineInOut:
            return 0.5f * (1.f - std::cos(t * 2.f * HALF_PI));
        case EaseCurve::ExponentialIn:
            return exponentialIn(t);
        case EaseCurve::ExponentialOut:
            return 1.f - exponentialIn(1.f - t);
        case EaseCurve::ExponentialInOut:
            return t < 0.5f ? 0.5f * exponentialIn(2.f * t) : 1.f - 0.5f * exponentialIn(2.f - 2.f * t);
    }
    return t;
}

ActionEase* ActionEase::create(ActionInterval* action, EaseCurve curve, float rate) {
    return action ? autoreleased(new ActionEase(action, curve, rate)) : nullptr;
}

// Reads the duration from action before retaining it, so action must not be null; create checks
// that.
ActionEase::ActionEase(ActionInterval* action, EaseCurve curve, float rate)
    : ActionInterval(action->getDuration()), m_inner(action), m_curve(curve), m_rate(rate) {
    m_inner->retain();
}

ActionEase::~ActionEase() { m_inner->release(); }

NodeAction* ActionEase::copy() const {
    // The inner action is copied too, so the two eases do not share one running action.
    return create(static_cast<ActionInterval*>(m_inner->copy()), m_curve, m_rate);
}

NodeAction* ActionEase::reverse() const {
    // The cast gives null both for an inner action without a reverse and for a reverse that is no
    // interval action.
    auto* back = dynamic_cast<ActionInterval*>(m_inner->reverse());
    return back ? create(back, mirrored(m_curve), m_rate) : nullptr;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    if (m_target) m_inner->update(ease(m_curve, m_rate, progress));
}

}  // namespace engine
