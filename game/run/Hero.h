#pragma once

#include <utility>

#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"
#include "world/BasicItem.h"

class Action;
class HeroOwner;

namespace engine {
class LabelAtlas;
class NodeAction;
class Sprite;
}  // namespace engine

// The player's character: rides the rocket up, falls, dashes and strikes, bounces back, follows the
// tilt, and rides the rocket again from the bottom border at a cost in speed. It outlives run
// layers: each one initialises it again and releases its clips when it goes.
class Hero : public BasicItem {
  public:
    enum State { LAUNCH = 0, FALL = 1, BACK = 2, DASH = 3, ATTACK = 4, DEATH = 5 };

    static constexpr float HERO_SCALE_RATIO = 1.f;
    static constexpr float BORDER_TOP = 350.f;
    static constexpr float BORDER_BOTTOM = -210.f;
    static constexpr float BORDER_LEFT = -100.f;
    static constexpr float BORDER_RIGHT = 900.f;
    static constexpr float MIN_BACK_DISTANCE = 100.f;
    static constexpr float HURT_BACKGROUND_SHAKE_TIME = 1.f;
    static constexpr float LAUNCH_SPEED = 1.f;
    static constexpr float LAUNCH_BORDER_BOTTOM = 150.f;
    static constexpr float LAUNCH_BORDER_TOP = 250.f;
    static constexpr float LAUNCH_SHAKE_SPEED = 1.2f;
    static constexpr float LAUNCH_SHAKE_DISTANCE = 3.f;
    static constexpr float ROCKET_DROP_GRAVITY = 0.5f;
    static constexpr float ROCKET_DROP_ANGLE_SPEED = 2.f;
    static constexpr float RELAUNCH_SPEED = 10.f;
    static constexpr float AIR_FRICTION_GRAVITY = 0.01f;
    static constexpr float AIR_FRICTION_SPEED_RATIO = 50.f;
    static constexpr float BACK_SPEED_GRAVITY = 0.6f;
    static constexpr float HERO_DIE_GRAVITY = 0.3f;
    static constexpr float HERO_DIE_ANGLE_SPEED = 5.f;
    static constexpr float HERO_BACK_SPEED_MIN = 2.f;
    static constexpr float HERO_TUTORIAL_MOVE_DISTANCE = 200.f;
    // Where a relaunch starts: below the bottom border, out of sight.
    static constexpr float RELAUNCH_START_Y = -630.f;

    static Hero* getInstance();

    // Initialises the hero for a run of that owner, which it reports its hurts and its death to.
    bool init(HeroOwner* owner);
    bool init() override;
    void update(float dt) override;
    void launch();
    // The tap.
    void attack();
    void setMoveSpeed(float tiltX);
    // The leftmost and rightmost x the tilt takes the hero to on the current frame.
    static std::pair<float, float> horizontalLimits();
    engine::Vec2 getCurrentPosition() const;
    int getRemainLifeCount() const { return m_remainLives; }
    void addLife(int lives);
    void hurt();
    bool isDying() const { return m_isDying; }
    void resetHero();
    void reborn();
    void relaunch();
    // Gives back the clips and leaves the run layer; the hero has no owner until the next init.
    void releaseAction();
    HeroOwner* getOwner() const { return m_owner; }
    void forgetOwner(const HeroOwner* owner);

    int getState() const { return m_state; }
    bool isHurting() const { return m_isHurting; }
    bool isLaunching() const { return m_isLaunching; }
    bool isRocketDropping() const { return m_isRocketDropping; }
    float getMoveSpeed() const { return m_moveSpeed; }
    float getDashSpeed() const { return m_dashSpeed; }
    float getBackSpeed() const { return m_backSpeed; }
    float getDeathSpin() const { return m_deathSpin; }
    Action* getCurrentAction() const { return m_currentAction; }
    Action* getAttackOne() const { return m_attackOne; }
    Action* getAttackTwo() const { return m_attackTwo; }
    Action* getLaunchAction() const { return m_launchAction; }
    engine::Sprite* getRocketFire() const { return m_rocketFire; }
    engine::Sprite* getEmptyRocket() const { return m_rocket; }
    engine::Sprite* getSpeedLostMarker() const { return m_speedLostMarker; }
    engine::LabelAtlas* getSpeedLostNumber() const { return m_speedLostNumber; }

  private:
    Hero() = default;
    ~Hero() override;

    void initHero();
    void initRocket();
    void initData();
    void addChildItems();
    void createSpeedLostMarker();
    void releaseClips();

    void setFall();
    void setBack();
    void prepareAttack() { m_state = ATTACK; }
    void setDie();
    void setShowDeath();
    void endHurt() { m_isHurting = false; }
    void switchAction(Action* action);
    void showDecreaseSpeed(int lost, float x);
    engine::Sprite* getRocket();
    void resetRocket(float x);
    void dropRocket(float dt);
    void doLaunch(float dt);
    void updateLaunchShaking(float dt);
    void fall(float dt);
    void back(float dt);
    void dash(float dt);
    void doAttack(float dt);
    void checkRushBottom(bool striking, float dt);
    void move(float dt);
    void showDeath(float dt);
    void reachBottom();
    void placeCurrentAction();
    void stepCurrentAction(float dt);
    void restartOnCurrentAction(engine::NodeAction* action);

    engine::Retained<Action> m_attackOne;
    engine::Retained<Action> m_attackTwo;
    engine::Retained<Action> m_launchAction;
    Action* m_currentAction = nullptr;
    engine::Sprite* m_rocketFire = nullptr;
    engine::Sprite* m_rocket = nullptr;
    int m_state = LAUNCH;
    engine::Vec2 m_position;
    float m_moveSpeed = 0.f;
    float m_dashSpeed = 0.f;
    float m_fallSpeed = 0.f;
    float m_backStartY = 0.f;
    float m_backSpeed = 0.f;
    bool m_isHitRegistered = false;
    int m_remainLives = 0;
    bool m_isLaunching = false;
    bool m_isRocketDropping = false;
    float m_rocketDropSpeed = 0.f;
    float m_rocketSpin = 0.f;
    bool m_isRelaunching = false;
    bool m_isNextAttackTwo = true;
    float m_launchShake = -LAUNCH_SHAKE_DISTANCE;
    float m_deathFallSpeed = 0.f;
    float m_deathSpin = 0.f;
    bool m_isDeathShown = false;
    bool m_isDying = false;
    bool m_isHurting = false;
    float m_tutorialLeft = 0.f;
    float m_tutorialRight = 0.f;
    engine::Retained<engine::NodeAction> m_hurtFlash;
    engine::Retained<engine::NodeAction> m_deathDelay;
    engine::Sprite* m_speedLostMarker = nullptr;
    engine::LabelAtlas* m_speedLostNumber = nullptr;
    HeroOwner* m_owner = nullptr;
};
