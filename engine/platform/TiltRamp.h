#pragma once

namespace engine {

// The sideways tilt that held keys ask for, reached smoothly as a hand tilts a phone: a tap of a key
// tilts a little, a key held for RAMP_SECONDS tilts fully, and letting go levels out at the same rate.
class TiltRamp {
  public:
    static constexpr float RAMP_SECONDS = 0.35f;

    enum class Side { LEFT, RIGHT };

    void press(Side side);
    void release(Side side);
    // Moves the tilt toward what the held keys ask for; returns the tilt in [-1, 1].
    float advance(float seconds);
    float getTilt() const { return m_tilt; }
    // True while a key is held or the tilt has not levelled out yet.
    bool isActive() const { return m_left || m_right || m_tilt != 0.f; }

  private:
    bool m_left = false;
    bool m_right = false;
    float m_tilt = 0.f;
};

}  // namespace engine
