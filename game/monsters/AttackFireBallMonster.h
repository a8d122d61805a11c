#pragma once

#include "monsters/AttackMonster.h"

// Sits beside the central band, at the left or the right, and throws one to three fireballs across
// the screen. Its nine fireballs form three groups of three; only the first group is ever thrown.
class AttackFireBallMonster : public AttackMonster {
  public:
    static constexpr float ATTACK_FIREBALL_SPEED_LOW = 5.f;
    static constexpr float ATTACK_FIREBALL_SPEED_MEDIUM = 6.f;
    static constexpr float ATTACK_FIREBALL_SPEED_HIGH = 7.f;
    static constexpr float ATTACK_FIREBALL_INTERVAL = 120.f;
    static constexpr float ATTACK_FIREBALL_X_OFFSET = 100.f;
    static constexpr float ATTACK_FIREBALL_Y_OFFSET = 3.f;
    static constexpr int GROUP_COUNT = 3;
    static constexpr int GROUP_SIZE = 3;
    static const float BLOOD[3];
    static const float ADD_SPEED[3];

    static AttackFireBallMonster* create(MonsterLevel level);

    int getAttackType() const override { return ATTACK_TYPE_FIREBALL; }

    bool isBornLeft() const { return m_bornLeft; }
    float getFireBallSpeed() const { return m_fireBallSpeed; }
    int getFiredGroupNumber() const { return m_firedGroupNumber; }
    int getVolleySize() const { return m_level + 1; }
    // Fireball k (0 to 2) of group n (1 to 3).
    engine::Sprite* getFireBall(int group, int k) const {
        return m_attackEffects[GROUP_SIZE * (group - 1) + k];
    }
    // The first fireball of every group, then the second ones, then the third, as the level uses.
    int getVolleyShotCount() const override { return GROUP_COUNT * getVolleySize(); }
    engine::Sprite* getVolleyShot(int order) const override {
        return getFireBall(order % GROUP_COUNT + 1, order / GROUP_COUNT);
    }

  protected:
    AttackFireBallMonster() = default;

    void initResourceWithLowLevel() override { initAttackImages("three", MONSTER_LEVEL_LOW); }
    void initResourceWithMediumLevel() override { initAttackImages("three", MONSTER_LEVEL_MEDIUM); }
    void initResourceWithHighLevel() override;
    void addMonster() override;
    void initMonster() override;
    void initSpeed() override;
    void initPosition() override;
    void setSpriteScaleRatio() override;
    void setBloodValue() override { finishBloodValue(BLOOD[m_level]); }
    void setAddSpeedValue() override { finishAddSpeedValue(ADD_SPEED[m_level]); }

    void initAttackEffectResource() override;
    void setAttackEffectScaleRatio() override;
    void addAttackEffect() override;
    void initAttackEffect() override;
    void initAttackEffectPosition() override;
    void updateShotLaunch(float dt) override { updateShootFireBall(dt); }
    void updateShotFlight(float dt) override { updateFireBalls(dt); }
    // A fireball touches with its centre inside the hero's box.
    bool isShotTouching(const engine::Sprite* fireBall, float x, float y, float width,
                        float height) const override;
    void attackRandomly() override;
    void playAttackSound() override;
    void attackActionNine() override;
    bool isMovingSideways() const override { return false; }

  private:
    void resetFireBallPositionWithID(int group);
    void updateShootFireBall(float dt);
    void checkFireBallLaunch(engine::Sprite* fireBall, bool last, float dt);
    void updateFireBalls(float dt);
    // False when the group's volley is over: its last fireball is hidden or could not move on.
    bool flyGroup(int group, float dt);
    float launchDistance() const;

    engine::Sprite* m_middle = nullptr;
    float m_fireBallSpeed = ATTACK_FIREBALL_SPEED_LOW;
    bool m_bornLeft = false;
    int m_firedGroupNumber = 0;
};
