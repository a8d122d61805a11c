#pragma once

#include "data/LaunchLevel.h"
#include "engine/base/Retained.h"
#include "world/BasicItem.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// The launch gauge: an arrow runs up and down its box until the launch tap stops it; the height
// picks the launch level, and the top level is a perfect launch.
class SlotMachine : public BasicItem {
  public:
    static constexpr float SLOT_X = 260.f;
    static constexpr float SLOT_Y = 320.f;
    static constexpr float MIN_HEIGHT = 15.f;
    static constexpr float MAX_HEIGHT = 285.f;
    static constexpr float ACCELERATION = 0.15f;
    static constexpr float HEIGHT_LEVEL_ONE = 120.f;
    static constexpr float HEIGHT_LEVEL_TWO = 187.f;
    static constexpr float HEIGHT_LEVEL_THREE = 228.f;
    static constexpr float HEIGHT_LEVEL_FOUR = 257.f;
    static constexpr float HEIGHT_LEVEL_FIVE = 279.f;
    static constexpr int LEVEL_COUNT = 6;

    static SlotMachine* create();
    bool init() override;

    void update(float dt) override;
    void displayResult();
    // Reads the arrow, starts the run data afresh and sets the launch speed.
    LaunchLevel checkResult();
    static LaunchLevel levelAt(float height);

    engine::Sprite* getArrow() const { return m_arrow; }
    engine::Sprite* getLevelPicture() const { return m_levelPicture; }
    engine::SpriteFrame* getLevelFrame(LaunchLevel level) const { return m_levelFrames[level]; }
    float getArrowSpeed() const { return m_speed; }

  protected:
    ~SlotMachine() override;

  private:
    enum Direction { RISING = 0, FALLING = 1 };

    SlotMachine() = default;

    engine::Sprite* m_arrow = nullptr;
    engine::Sprite* m_levelPicture = nullptr;
    engine::Retained<engine::SpriteFrame> m_levelFrames[LEVEL_COUNT];
    float m_speed = 0.f;
    int m_direction = RISING;
};
