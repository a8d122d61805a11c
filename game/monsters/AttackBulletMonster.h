/*
 * Supplies the bullet variant of AttackMonster through overrides: the base class asks for images,
 * speed, blood and volley details, and this class answers from values picked by m_level. The
 * launch and flight hooks are separate, with updateShotLaunch bringing bullets out and
 * updateShotFlight passing on to updateBullets.
 */
#pragma once

#include "monsters/AttackMonster.h"

// Shoots one to three bullets straight up, one after another from the top of its head.
class AttackBulletMonster : public AttackMonster {
  public:
    static constexpr float ATTACK_BULLET_SPEED_LOW = 5.f;
    static constexpr float ATTACK_BULLET_SPEED_MEDIUM = 6.f;
    static constexpr float ATTACK_BULLET_SPEED_HIGH = 7.f;
    // Vertical gap between stacked bullets; divided by the bullet speed it sets the time between
    // two shots.
    static constexpr float ATTACK_BULLET_INTERVAL = 120.f;
    static constexpr float ATTACK_BULLET_OFFSET_Y = 10.f;
    // Indexed by m_level, like ADD_SPEED, so both need one entry per level.
    static const float BLOOD[3];
    static const float ADD_SPEED[3];

    static AttackBulletMonster* create(MonsterLevel level);

    bool isAttacking() const override;
    int getAttackType() const override { return ATTACK_TYPE_BULLET; }

    // Levels run from 0 to 2, giving one, two or three bullets.
    int getBulletCount() const { return m_level + 1; }
    int getVolleyShotCount() const override { return getBulletCount(); }
    // The order is not checked; it must be below getVolleyShotCount, since higher slots are not
    // filled.
    engine::Sprite* getVolleyShot(int order) const override { return m_attackEffects[order]; }
    float getBulletSpeed() const { return m_bulletSpeed; }

  protected:
    AttackBulletMonster() = default;

    void initResourceWithLowLevel() override { initAttackImages("one", MONSTER_LEVEL_LOW); }
    void initResourceWithMediumLevel() override { initAttackImages("one", MONSTER_LEVEL_MEDIUM); }
    void initResourceWithHighLevel() override { initAttackImages("one", MONSTER_LEVEL_HIGH); }
    void initSpeed() override;
    void setBloodValue() override { finishBloodValue(BLOOD[m_level]); }
    void setAddSpeedValue() override { finishAddSpeedValue(ADD_SPEED[m_level]); }

    void initAttackEffectResource() override;
    void setAttackEffectScaleRatio() override;
    void addAttackEffect() override;
    void initAttackEffect() override;
    void initAttackEffectPosition() override;
    void updateShotLaunch(float dt) override { updateShootBullet(dt); }
    void updateShotFlight(float dt) override { updateBullets(dt); }
    engine::Vec2 getVolleyShotStep(int order, float dt) const override;
    void attackRandomly() override;
    void playAttackSound() override;
    void attackActionNine() override;

  private:
    void updateShootBullet(float dt);
    void checkBulletLaunch(int index, float dt);

    // Holds the low speed until initSpeed sets the one for the level.
    float m_bulletSpeed = ATTACK_BULLET_SPEED_LOW;
};
