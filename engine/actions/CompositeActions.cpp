/*
 * Combines actions into larger ones that drive their parts by hand, calling startWithTarget,
 * update or step, and stop on them directly. The timed ones turn their own progress into a time or
 * a round count and derive each part's progress from it. A part may run a callback that stops the
 * whole composite, so m_target is tested again after a part has run. Parts are retained for the
 * life of the composite, and copies get their own copies of them.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

namespace engine {

namespace {

// Drops nulls and takes one reference to each part, which releaseParts gives back in the
// destructor. An action listed twice is retained twice.
std::vector<FiniteTimeAction*> retainedParts(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        parts.push_back(action);
    }
    return parts;
}

void releaseParts(std::vector<FiniteTimeAction*>& parts) {
    for (FiniteTimeAction* part : parts) part->release();
    parts.clear();
}

std::vector<FiniteTimeAction*> copiedParts(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* part : parts) copies.push_back(static_cast<FiniteTimeAction*>(part->copy()));
    return copies;
}

// Empty when some part cannot be reversed.
std::vector<FiniteTimeAction*> reversedParts(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* part : parts) {
        auto* back = dynamic_cast<FiniteTimeAction*>(part->reverse());
        // Returning an empty list makes its size differ from the original's, which is how the
        // callers notice the failure.
        if (!back) return {};
        reversed.push_back(back);
    }
    return reversed;
}

// Works on the caller's raw list, which may still hold nulls; they count as zero length.
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.f;
    for (FiniteTimeAction* action : actions) total += action ? action->getDuration() : 0.f;
    return total;
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (FiniteTimeAction* action : actions)
        longest = std::max(longest, action ? action->getDuration() : 0.f);
    return longest;
}

}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(totalDuration(actions)), m_actions(retainedParts(actions)) {}

Sequence::~Sequence() { releaseParts(m_actions); }

NodeAction* Sequence::copy() const { return create(copiedParts(m_actions)); }

NodeAction* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> parts = reversedParts(m_actions);
    // Comparing sizes instead of testing for empty lets a Sequence without parts still be
    // reversed.
    if (parts.size() != m_actions.size()) return nullptr;
    // A then B becomes reversed B then reversed A.
    std::reverse(parts.begin(), parts.end());
    return create(parts);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
    m_currentStart = 0.f;
}

void Sequence::stop() {
    // Only the current part can be running: earlier ones were stopped as they ended and later ones
    // have not started.
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// Finishes every part whose end has been passed, then updates the one in progress. With parts of 1
// and 3 seconds, progress 0.5 is time 2: the first part gets 1 and stops, the second starts and
// gets (2 - 1) / 3.
void Sequence::update(float progress) {
    float time = progress * getDuration();
    while (m_target && m_current < m_actions.size()) {
        FiniteTimeAction* part = m_actions[m_current];
        if (!m_currentStarted) {
            part->startWithTarget(m_target);
            m_currentStarted = true;
        }
        float partDuration = part->getDuration();
        float end = m_currentStart + partDuration;
        // At progress 1 all parts are finished, even if rounding leaves time just short of the
        // end. A part of zero length fails the time test once its start is reached, so it is never
        // a divisor.
        if (progress < 1.f && time < end) {
            part->update((time - m_currentStart) / partDuration);
            return;
        }
        part->update(1.f);
        // A part's callback may have stopped this sequence.
        if (!m_target) return;
        part->stop();
        m_currentStarted = false;
        m_currentStart = end;
        ++m_current;
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(actions));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)), m_actions(retainedParts(actions)) {}

Spawn::~Spawn() { releaseParts(m_actions); }

NodeAction* Spawn::copy() const { return create(copiedParts(m_actions)); }

NodeAction* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> parts = reversedParts(m_actions);
    if (parts.size() != m_actions.size()) return nullptr;
    return create(parts);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* part : m_actions) part->startWithTarget(target);
}

void Spawn::stop() {
    // m_finished is empty until the first start, so a stop before that touches no part.
    for (std::size_t i = 0; i < m_actions.size() && i < m_finished.size(); ++i) {
        if (!m_finished[i]) m_actions[i]->stop();
    }
    // Marking all parts finished keeps a second stop from reaching them again.
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

// Each part runs on its own clock. With parts of 1 and 4 seconds, progress 0.5 is time 2: the
// first part gets 1 and stops, the second gets 0.5.
void Spawn::update(float progress) {
    float time = progress * getDuration();
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* part = m_actions[i];
        float partDuration = part->getDuration();
        // A part of zero length ends on its first update, which also avoids dividing by its
        // duration.
        bool ends = progress >= 1.f || time >= partDuration;
        part->update(ends ? 1.f : time / partDuration);
        // If the part's update stopped this Spawn, stop has already dealt with the part.
        if (ends && m_target) {
            m_finished[i] = true;
            part->stop();
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return action ? autoreleased(new Repeat(action, times)) : nullptr;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), m_inner(action), m_times(times) {
    m_inner->retain();
}

Repeat::~Repeat() { m_inner->release(); }

NodeAction* Repeat::copy() const { return create(static_cast<FiniteTimeAction*>(m_inner->copy()), m_times); }

NodeAction* Repeat::reverse() const {
    auto* back = dynamic_cast<FiniteTimeAction*>(m_inner->reverse());
    return back ? create(back, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    // With zero times the inner action is never started, and stop and update then leave it alone
    // too.
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_completed < m_times) m_inner->stop();
    ActionInterval::stop();
}

// Progress is scaled to rounds. With 3 times, progress 0.5 gives 1.5: round one is completed, the
// inner action restarts and gets 0.5.
void Repeat::update(float progress) {
    // The exact count at the end makes sure the last round completes.
    float rounds = progress >= 1.f ? static_cast<float>(m_times) : progress * static_cast<float>(m_times);
    while (m_target && m_completed < m_times && rounds >= static_cast<float>(m_completed + 1)) {
        m_inner->update(1.f);
        if (!m_target) return;
        m_inner->stop();
        ++m_completed;
        if (m_completed < m_times) m_inner->startWithTarget(m_target);
    }
    if (m_target && m_completed < m_times) m_inner->update(rounds - static_cast<float>(m_completed));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

// Has no duration of its own, being a plain NodeAction, so it is driven through step instead of
// update.
RepeatForever::RepeatForever(ActionInterval* action) : m_inner(action) { m_inner->retain(); }

RepeatForever::~RepeatForever() { m_inner->release(); }

NodeAction* RepeatForever::copy() const { return create(static_cast<ActionInterval*>(m_inner->copy())); }

NodeAction* RepeatForever::reverse() const {
    auto* back = dynamic_cast<ActionInterval*>(m_inner->reverse());
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    NodeAction::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    NodeAction::stop();
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    m_inner->step(dt);
    // Loops because one long frame can cover several short rounds.
    while (m_target && m_inner->isDone()) {
        // Read before the restart. An elapsed time of 1.25 with a duration of 1 leaves 0.25 for
        // the next round.
        float overshoot = std::max(m_inner->getElapsed() - m_inner->getDuration(), 0.f);
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A round of no length would spin forever; it runs once per frame instead.
        if (m_inner->getDuration() <= 0.f) return;
        m_inner->step(overshoot);
    }
}

}  // namespace engine
