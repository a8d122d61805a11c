/*
 * Moves a tilt at a fixed rate toward the pressed side; both sides together cancel to level.
 */
#include "engine/platform/TiltRamp.h"

#include <algorithm>

namespace engine {

void TiltRamp::press(Side side) { (side == Side::LEFT ? m_left : m_right) = true; }

void TiltRamp::release(Side side) { (side == Side::LEFT ? m_left : m_right) = false; }

float TiltRamp::advance(float seconds) {
    const float target = (m_right ? 1.f : 0.f) - (m_left ? 1.f : 0.f);
    const float step = std::max(seconds, 0.f) / RAMP_SECONDS;
    // The min and max stop at the target: 0.07 s is a step of 0.2, so 0.9 becomes 1.
    m_tilt = m_tilt < target ? std::min(m_tilt + step, target) : std::max(m_tilt - step, target);
    return m_tilt;
}

}  // namespace engine
