#pragma once

#include "world/BasicItem.h"

class SeaWater;

// A bubble rising through the sea, growing as it rises; it starts again from the sea's bottom once
// it leaves the water.
class SeaWaterBubble : public BasicItem {
  public:
    static constexpr float BORDER_DISTANCE = 100.f;
    static constexpr float MAX_SPEED_X = 2.f;
    static constexpr float MIN_SPEED_Y = 0.1f;
    static constexpr float MAX_SPEED_Y = 1.5f;
    static constexpr float GRAVITY_SPEED_Y = 0.001f;
    static constexpr float MIN_SCALE_RATIO = 0.25f;
    static constexpr float MAX_SCALE_RATIO = 1.25f;

    // The sea is the bubble's parent-to-be and outlives it.
    static SeaWaterBubble* create(const SeaWater* sea);
    void update(float dt) override;
    void resetPosition();
    float getSpeedX() const { return m_speedX; }
    float getSpeedY() const { return m_speedY; }

  private:
    explicit SeaWaterBubble(const SeaWater* sea) : m_sea(sea) {}
    bool initBubble();

    const SeaWater* m_sea;
    float m_speedX = 0.f;
    float m_speedY = 0.f;
};
