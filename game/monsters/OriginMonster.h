/*
 * Gives the base monster what differs for a plain one: pictures by level, and blood, added speed
 * and scale looked up by kind and level. These go in through overridden set-up hooks, while
 * update() adds the change of body picture at the turn.
 */
#pragma once

#include "monsters/BasicMonster.h"

// A plain monster: thrown up from below, it rises, turns and falls out again; only a target.
class OriginMonster : public BasicMonster {
  public:
    static constexpr int KIND_COUNT = 4;
    // Rows are kinds, columns low, medium and high: kind three at medium reads 8 here, 4 from
    // ADD_SPEED and 0.55 from SCALE.
    static const float BLOOD[KIND_COUNT][3];
    static const float ADD_SPEED[KIND_COUNT][3];
    static const float SCALE[KIND_COUNT][3];

    static OriginMonster* create(OriginType type, MonsterLevel level);
    bool init(OriginType type, MonsterLevel level);

    void update(float dt) override;
    int getMonsterType() const override { return MONSTER_TYPE_ORIGIN; }
    OriginType getOriginType() const { return m_originType; }

  protected:
    OriginMonster() = default;

    void initResourceWithLowLevel() override { initImages(MONSTER_LEVEL_LOW); }
    void initResourceWithMediumLevel() override { initImages(MONSTER_LEVEL_MEDIUM); }
    void initResourceWithHighLevel() override { initImages(MONSTER_LEVEL_HIGH); }
    void addMonster() override;
    void initSpeed() override { initFlightSpeed(); }
    void initPosition() override { initBornPosition(BLOOD_OFFSET_Y); }
    void setScaleRatio() override { m_scaleRatio = SCALE[m_originType][m_level]; }
    void setBloodValue() override { finishBloodValue(BLOOD[m_originType][m_level]); }
    void setAddSpeedValue() override { finishAddSpeedValue(ADD_SPEED[m_originType][m_level]); }

  private:
    static constexpr float BLOOD_OFFSET_Y = 20.f;

    void initImages(MonsterLevel level);

    // Must stay below KIND_COUNT, since the tables are indexed with it unchecked.
    OriginType m_originType = ORIGIN_TYPE_ONE;
};
