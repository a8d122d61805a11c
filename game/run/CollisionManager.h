#pragma once

// The tests between the hero and the rest of the run: the sword against monsters and props, the
// shots against the hero, the sea against the hero. Each test brings about its own consequences.
class CollisionManager {
  public:
    static constexpr float HERO_OFFSET_X = 60.f;
    static constexpr float HERO_OFFSET_Y = 80.f;
    static constexpr float HERO_SIZE_X = 100.f;
    static constexpr float HERO_SIZE_Y = 120.f;
    static constexpr float PRE_DISTANCE = 200.f;

    CollisionManager() = default;
    virtual ~CollisionManager() = default;

    static bool checkCollision();
    static bool checkPreCollision();
    static bool checkCollisionDistance(float distance);
    static bool checkMonsterCollision(float distance);
    static bool checkPropCollision(float distance);
    static void checkAttackCollision();
    static void checkWaterCollision();

    // The sword test of the hero at (heroX, heroY) against a target box centred on (x, y).
    static bool isSwordHit(float heroX, float heroY, float x, float y, float width, float height,
                           float distance);
};
