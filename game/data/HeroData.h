/*
 * Keeps the computed statistics as a snapshot shared through one instance. The getters only return
 * stored fields, which are zero until readHeroData has run, so that call has to come before the
 * first read and again whenever the saved levels change.
 */
#pragma once

// The hero's statistics for a run, derived from the saved equipment levels.
class HeroData {
  public:
    static HeroData* getInstance();

    void readHeroData();

    int getLifeCount() const { return m_lifeCount; }
    float getAttackDamage() const { return m_attackDamage; }
    float getMoveSpeed() const { return m_moveSpeed; }
    float getAttackSpeed() const { return m_attackSpeed; }
    float getRocketSpeed() const { return m_rocketSpeed; }
    float getDecreaseSpeedRatio() const { return m_decreaseSpeedRatio; }

  private:
    void setLifeCount();
    void setAttackDamage();
    void setMoveSpeed();
    void setAttackSpeed();
    void setRocketSpeed();
    void setDecreaseSpeedRatio();

    int m_lifeCount = 0;
    float m_attackDamage = 0.f;
    float m_moveSpeed = 0.f;
    float m_attackSpeed = 0.f;
    float m_rocketSpeed = 0.f;
    float m_decreaseSpeedRatio = 0.f;
};
