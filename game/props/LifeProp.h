#pragma once

#include "props/BasicProp.h"

// One, two or three lives by its level, within the hero's maximum.
class LifeProp : public BasicProp {
  public:
    static LifeProp* create(PropLevel level);

    int getPropType() const override { return PROP_TYPE_LIFE; }
    void eatProp() override;
    int getLifeCount() const;

  protected:
    void initResource() override;
    void initPosition() override;

  private:
    LifeProp() = default;
};
