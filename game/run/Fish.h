#pragma once

#include "world/BasicItem.h"

// A fish of the start scene or of the sea's crest: swims sideways and, in the start scene, jumps out
// of the water and splashes back in.
class Fish : public BasicItem {
  public:
    static constexpr int FISH_SPLASH_COUNT = 4;
    static constexpr float FISH_MOVE_SPEED_X = 2.5f;
    static constexpr float FISH_MOVE_SPEED_Y = 7.f;
    static constexpr float FISH_SPEED_GRAVITY = 0.15f;
    static constexpr float FISH_ANGLE_SPEED = 0.8f;
    static constexpr float FISH_BORDER_DISTANCE = -100.f;
    static constexpr float SPLASH_MOVE_SPEED_X = 2.f;
    static constexpr float SPLASH_MOVE_SPEED_Y = 1.f;

    static Fish* create();
    bool init() override;

    // The jump; the owner moves the fish sideways.
    void update(float dt) override;
    float getSpeedX() const { return m_speedX; }
    float getSpeedY() const { return m_speedY; }
    void reverseSpeedX() { m_speedX = -m_speedX; }
    void reverseSpeedX(bool right) { m_speedX = right ? FISH_MOVE_SPEED_X : -FISH_MOVE_SPEED_X; }
    bool isJumping() const { return m_isJumping; }
    void resetSplash();
    engine::Sprite* getDrop(int index) const { return m_drops[index]; }

  private:
    Fish() = default;

    void startJump();
    void jump(float dt);
    void moveDrops(float dt);

    engine::Sprite* m_drops[FISH_SPLASH_COUNT] = {};
    float m_speedX = -FISH_MOVE_SPEED_X;
    float m_speedY = 0.f;
    float m_angleSpeed = 0.f;
    bool m_isJumping = false;
    bool m_isSplashPending = true;
};
