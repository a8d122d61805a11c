#pragma once

#include "monsters/AttackMonster.h"

// The strongest monster: it raises a shield at random for a second and fires volleys of up to six
// bullets, straight up (boss one) or in pairs up to the left and the right (boss two).
class BossMonster : public AttackMonster {
  public:
    static constexpr int BOSS_ATTACK_EFFECT_COUNT = 6;
    static constexpr float BOSS_ONE_BULLET_INTERVAL = 120.f;
    static constexpr float BOSS_ONE_BULLET_OFFSET_Y = 50.f;
    static constexpr float BOSS_TWO_BULLET_INTERVAL = 100.f;
    static constexpr float BOSS_TWO_BULLET_OFFSET_X = 15.f;
    static constexpr float BOSS_TWO_BULLET_OFFSET_Y = 30.f;
    static constexpr float BOSS_ONE_LOW_BULLET_SPEED = 5.f;
    static constexpr float BOSS_ONE_MEDIUM_BULLET_SPEED = 6.f;
    static constexpr float BOSS_ONE_HIGH_BULLET_SPEED = 7.f;
    static constexpr float BOSS_TWO_LOW_BULLET_SPEED = 4.f;
    static constexpr float BOSS_TWO_MEDIUM_BULLET_SPEED = 5.f;
    static constexpr float BOSS_TWO_HIGH_BULLET_SPEED = 6.f;
    static constexpr float BOSS_DEFEND_SHOW_TIME = 1.f;
    static constexpr float BOSS_SCALE_RATIO = 0.75f;
    static constexpr float BULLET_SCALE_RATIO = 0.5f;
    static const float BLOOD[2][3];
    static const float ADD_SPEED[2][3];

    static BossMonster* create(BossType type, MonsterLevel level);
    bool init(BossType type, MonsterLevel level);

    void stopAttack() override;
    int getAttackType() const override { return ATTACK_TYPE_BOSS; }

    BossType getBossType() const { return m_bossType; }
    float getBulletSpeed() const { return m_bulletSpeed; }
    static float getBulletScaleRatio() { return BULLET_SCALE_RATIO; }
    // The bullets of a volley in the order they are tested: 1, 2, 3 or the pairs 1 and 4, 2 and 5, 3 and 6.
    int getVolleyShotCount() const override { return isBossOne() ? m_level + 1 : 2 * (m_level + 1); }
    engine::Sprite* getVolleyShot(int order) const override { return m_attackEffects[bulletIndex(order)]; }

  protected:
    BossMonster() = default;
    ~BossMonster() override;

    void initDefendAction() override;
    void initResourceWithLowLevel() override { initImages(MONSTER_LEVEL_LOW); }
    void initResourceWithMediumLevel() override { initImages(MONSTER_LEVEL_MEDIUM); }
    void initResourceWithHighLevel() override { initImages(MONSTER_LEVEL_HIGH); }
    void addMonster() override;
    void initSpeed() override;
    void setScaleRatio() override { m_scaleRatio = BOSS_SCALE_RATIO; }
    void setBloodValue() override { finishBloodValue(BLOOD[m_bossType][m_level]); }
    void setAddSpeedValue() override { finishAddSpeedValue(ADD_SPEED[m_bossType][m_level]); }
    void defendActionNine() override;

    void initAttackEffectResource() override;
    void setAttackEffectScaleRatio() override;
    void addAttackEffect() override;
    void initAttackEffect() override;
    void initAttackEffectPosition() override;
    void updateFirstAppearance(float dt) override;
    void updateShotLaunch(float dt) override { updateShootBullet(dt); }
    void updateShotFlight(float dt) override { updateBullets(dt); }
    // Boss one's bullets go straight up; boss two's go up and out to their stream's side.
    engine::Vec2 getVolleyShotStep(int order, float dt) const override;
    void attackRandomly() override;
    void playAttackSound() override;
    void attackActionNine() override;
    void showBobFrame(bool rising) override;

  private:
    void initImages(MonsterLevel level);
    bool isBossOne() const { return m_bossType == BOSS_TYPE_ONE; }
    // Bullets 4 to 6 are the right stream of boss two.
    static bool isRightStream(int bullet) { return bullet >= 3; }
    // The shot slot of the bullet tested at that place of the volley.
    int bulletIndex(int order) const;
    void updateShootBullet(float dt);
    void checkBulletLaunch(int order, float dt);
    bool isVolleyFree() const;

    BossType m_bossType = BOSS_TYPE_ONE;
    float m_bulletSpeed = BOSS_ONE_LOW_BULLET_SPEED;
    engine::Retained<engine::NodeAction> m_defendTimerAction;
};
