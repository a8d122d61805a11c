#pragma once

#include "props/BasicProp.h"

// Twenty coins, whatever its level; the level only decides which coin counter it adds to.
class CoinProp : public BasicProp {
  public:
    static constexpr int COIN_COUNT_LEVEL_ONE = 20;
    static constexpr int COIN_COUNT_LEVEL_TWO = 20;
    static constexpr int COIN_COUNT_LEVEL_THREE = 20;

    static CoinProp* create(PropLevel level);

    int getPropType() const override { return PROP_TYPE_COIN; }
    void eatProp() override;
    int getCoinCount() const { return m_coinCount; }

  protected:
    void initResource() override;
    void initPosition() override;

  private:
    CoinProp() = default;

    int m_coinCount = 0;
};
