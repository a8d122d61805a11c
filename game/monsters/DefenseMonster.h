#pragma once

#include "monsters/BasicMonster.h"

// A shielded monster: the plain arc, with a shield raised for the slow top of it. While the shield is
// up a hero who strikes it is hurt as well, though the strike still takes its blood.
class DefenseMonster : public BasicMonster {
  public:
    static constexpr int KIND_COUNT = 3;
    static const float BLOOD[KIND_COUNT][3];
    static const float ADD_SPEED[KIND_COUNT][3];
    static const float SCALE[KIND_COUNT][3];

    static DefenseMonster* create(DefenseType type, MonsterLevel level);
    bool init(DefenseType type, MonsterLevel level);

    void update(float dt) override;
    int getMonsterType() const override { return MONSTER_TYPE_DEFENSE; }
    DefenseType getDefenseType() const { return m_defenseType; }

  protected:
    DefenseMonster() = default;

    void initResourceWithLowLevel() override { initImages(MONSTER_LEVEL_LOW); }
    void initResourceWithMediumLevel() override { initImages(MONSTER_LEVEL_MEDIUM); }
    void initResourceWithHighLevel() override { initImages(MONSTER_LEVEL_HIGH); }
    void addMonster() override;
    void initSpeed() override { initFlightSpeed(); }
    void initPosition() override { initBornPosition(BLOOD_OFFSET_Y); }
    void setScaleRatio() override { m_scaleRatio = SCALE[m_defenseType][m_level]; }
    void setBloodValue() override { finishBloodValue(BLOOD[m_defenseType][m_level]); }
    void setAddSpeedValue() override { finishAddSpeedValue(ADD_SPEED[m_defenseType][m_level]); }

  private:
    static constexpr float BLOOD_OFFSET_Y = 20.f;

    void initImages(MonsterLevel level);
    // Kind three has one body picture instead of a rising and a falling one.
    bool hasSingleBody() const { return m_defenseType == DEFENSE_TYPE_THREE; }

    DefenseType m_defenseType = DEFENSE_TYPE_ONE;
};
