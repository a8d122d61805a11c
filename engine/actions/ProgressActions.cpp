/*
 * Animates a fill level through the PercentageTarget interface. Starting looks up that interface
 * on the node, and update() writes the interpolated level to it.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/actions/PercentageTarget.h"
#include "engine/scene/Node.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return autoreleased(new ProgressFromTo(duration, fromPercentage, toPercentage));
}

NodeAction* ProgressFromTo::copy() const { return create(getDuration(), m_from, m_to); }
NodeAction* ProgressFromTo::reverse() const { return create(getDuration(), m_to, m_from); }

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Gives null for a node without the interface, which turns update() into a no-op.
    m_bar = dynamic_cast<PercentageTarget*>(target);
}

void ProgressFromTo::update(float progress) {
    // Both are checked because stop() clears m_target but leaves m_bar set.
    if (!m_target || !m_bar) return;
    // At the end m_to is written as it is, so rounding in the interpolation cannot leave the bar
    // slightly off.
    m_bar->setPercentage(progress >= 1.f ? m_to : m_from + (m_to - m_from) * progress);
}

ProgressTo* ProgressTo::create(float duration, float toPercentage) {
    return autoreleased(new ProgressTo(duration, toPercentage));
}

NodeAction* ProgressTo::copy() const { return create(getDuration(), m_to); }

void ProgressTo::startWithTarget(Node* target) {
    // Has to come first, as it sets the m_bar that is read below.
    ProgressFromTo::startWithTarget(target);
    if (!m_bar) return;
    m_from = m_bar->getPercentage();
    // With the bar at 100 and a destination of 100, this run goes from 0 to 100.
    if (m_from == m_to) m_from = 0.f;
}

}  // namespace engine
