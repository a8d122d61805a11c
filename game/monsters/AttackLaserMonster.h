/*
 * Drives the laser as a single action: it grows, holds for a time set by the level, then calls
 * endAttackLaser(), which ends the attack. updateShotFlight() starts that action once per attack,
 * and checkHeroCollision() reads from the timer how high the laser has grown so far.
 */
#pragma once

#include "monsters/AttackMonster.h"

namespace engine {
class ProgressTimer;
}

// Enters from beyond a screen edge and raises a vertical laser above its head, standing still
// sideways while it fires.
class AttackLaserMonster : public AttackMonster {
  public:
    // Seconds the laser holds at full height once grown; a low-level attack thus lasts 0.25 + 0.3
    // = 0.55 s from the moment the laser rises.
    static constexpr float ATTACK_LASER_TIME_LOW = 0.3f;
    static constexpr float ATTACK_LASER_TIME_MEDIUM = 0.5f;
    static constexpr float ATTACK_LASER_TIME_HIGH = 0.8f;
    static constexpr float ATTACK_LASER_GROW_TIME = 0.25f;
    static constexpr float ATTACK_LASER_MONSTER_BORN_X = 100.f;
    static const float BLOOD[3];
    static const float ADD_SPEED[3];

    static AttackLaserMonster* create(MonsterLevel level);

    // A touch does not cut the laser short: the attack ends in endAttackLaser(), or when the
    // monster dies before its laser has risen.
    void stopAttack() override {}
    int getAttackType() const override { return ATTACK_TYPE_LASER; }
    // 0 for no touch; 1 when the laser stands right of the box centre, 2 otherwise.
    int checkHeroCollision(float x, float y, float width, float height) override;

    engine::ProgressTimer* getLaser() const { return m_laser; }

  protected:
    AttackLaserMonster() = default;
    ~AttackLaserMonster() override;

    void initResourceWithLowLevel() override { initAttackImages("two", MONSTER_LEVEL_LOW); }
    void initResourceWithMediumLevel() override { initAttackImages("two", MONSTER_LEVEL_MEDIUM); }
    void initResourceWithHighLevel() override { initAttackImages("two", MONSTER_LEVEL_HIGH); }
    void initSpeed() override;
    void initPosition() override;
    void setBloodValue() override { finishBloodValue(BLOOD[m_level]); }
    void setAddSpeedValue() override { finishAddSpeedValue(ADD_SPEED[m_level]); }

    void initAttackEffectResource() override;
    void setAttackEffectScaleRatio() override;
    void addAttackEffect() override;
    void initAttackEffect() override;
    void initAttackEffectPosition() override;
    void updateShotFlight(float dt) override;
    void attackRandomly() override;
    void playAttackSound() override;
    void attackActionNine() override;
    bool isMovingSideways() const override { return !m_attacking; }

  private:
    void endAttackLaser();

    engine::Retained<engine::ProgressTimer> m_laser;
    // Held by the monster because the same action is run again for each attack.
    engine::Retained<engine::NodeAction> m_laserAction;
};
