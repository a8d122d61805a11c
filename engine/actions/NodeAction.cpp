/*
 * Implements the timing shared by timed and instant actions. Starting an action resets its clock
 * or done flag, so it can be run again; each step() then advances that state before calling
 * update().
 */
#include "engine/actions/NodeAction.h"

#include <algorithm>

namespace engine {

namespace {
// Sums of frame times fall a hair short of round durations (15 x 1/60 < 0.25 in float).
constexpr float END_TOLERANCE = 1e-5f;
}  // namespace

ActionInterval::ActionInterval(float duration) : FiniteTimeAction(std::max(duration, 0.f)) {}

bool ActionInterval::initWithDuration(float duration) {
    setDuration(std::max(duration, 0.f));
    return true;
}

bool ActionInterval::isDone() const { return m_elapsed + END_TOLERANCE >= getDuration(); }

void ActionInterval::startWithTarget(Node* target) {
    NodeAction::startWithTarget(target);
    m_elapsed = 0.f;
}

void ActionInterval::step(float dt) {
    // A negative frame time counts as zero, so progress cannot run backwards.
    m_elapsed += std::max(dt, 0.f);
    // Testing isDone() first also keeps a zero duration from being used as a divisor: such an
    // action goes straight to progress 1.
    update(isDone() ? 1.f : m_elapsed / getDuration());
}

void ActionInstant::startWithTarget(Node* target) {
    NodeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1.f);
}

}  // namespace engine
