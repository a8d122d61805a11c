#pragma once

#include <vector>

#include "engine/base/Retained.h"
#include "world/BasicItem.h"

class Fish;
class SeaWaterBubble;

namespace engine {
class Sprite;
}

// The sea that rises from below while the run is slower than its level demands, and ends the run
// when it closes over the hero or fills the screen.
class SeaWater : public BasicItem {
  public:
    static constexpr float SEAWATER_MOVE_SPEED_X = 5.f;
    static constexpr float SEAWATER_MOVE_SPEED_SLOW_Y = 0.1f;
    static constexpr float SEAWATER_MOVE_SPEED_Y = 0.5f;
    static constexpr float SEAWATER_SPEED_SLOW_Y_GRAVITY = 0.005f;
    static constexpr float SEAWATER_SPEED_Y_GRAVITY = 0.05f;
    static constexpr float SEAWATER_SPEED_Y_FINAL = 5.f;
    static constexpr float SEAWATER_BORDER_DISTANCE = 150.f;
    static constexpr float SEAWATER_SAFE_DISTANCE = 50.f;
    static constexpr int MAX_BUBBLE_COUNT = 50;
    static constexpr int FISH_COUNT = 6;
    static constexpr float FISH_BORDER_DISTANCE = 200.f;
    // The water y the sea starts from, below the screen.
    static constexpr float START_Y = -406.f;

    static SeaWater* create();
    bool init() override;

    void update(float dt) override;
    void updatePause(float dt);

    // The crest line.
    float getWaterHeight() const;
    float getCurrentBottomY() const;
    float getCurrentTopY() const;
    // The y of both water bodies.
    void setWaterHeight(float y);
    void setFalldown() { m_isFallingDown = true; }
    bool isFallingDown() const { return m_isFallingDown; }
    float getWaterSpeed() const { return m_speed; }
    float getWaterY() const;

    const std::vector<engine::Retained<SeaWaterBubble>>& getBubbles() const { return m_bubbles; }
    Fish* getFish(int index) const { return m_fish[index]; }

  protected:
    ~SeaWater() override;

  private:
    SeaWater() = default;

    void initWater();
    void initFish();
    void updateX(float dt);
    void updateY(float dt);
    // The new water y; false when the sea has filled the screen and the run ends.
    bool moveY(float dt, float& y);
    void closeIn(float dt, float& y);
    void updateBubbles(float dt);
    void updateFish(float dt);

    std::vector<engine::Retained<engine::Sprite>> m_water;
    std::vector<engine::Retained<SeaWaterBubble>> m_bubbles;
    Fish* m_fish[FISH_COUNT] = {};
    float m_speed = SEAWATER_MOVE_SPEED_SLOW_Y;
    bool m_isFallingDown = false;
};
