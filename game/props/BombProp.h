#pragma once

#include "engine/base/Retained.h"
#include "props/BasicProp.h"

namespace engine {
class NodeAction;
}

// Damages every live monster on screen by the sword's damage times 1, 2 or 4 by its level, and shows
// how many it killed. It stays in the shown list until its explosion has played.
class BombProp : public BasicProp {
  public:
    static constexpr int EXPLODE_FRAME_COUNT = 6;

    static BombProp* create(PropLevel level);

    int getPropType() const override { return PROP_TYPE_BOMB; }
    void eatProp() override;
    int getDamageMultiplier() const;
    bool isExploding() const { return m_exploded; }
    bool canBeEaten() const override { return !m_exploded; }

  protected:
    ~BombProp() override;
    void initResource() override;
    void initPosition() override;

  private:
    BombProp() = default;
    int explodeShownMonsters() const;
    void endExplode();

    engine::Retained<engine::NodeAction> m_explodeSequence;
    bool m_exploded = false;
};
