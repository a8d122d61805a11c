#pragma once

#include "props/BasicProp.h"

// One crystal for the run; it has no level.
class CrystalProp : public BasicProp {
  public:
    static constexpr float CONTENT_SCALE = 1.5f;

    static CrystalProp* create();

    int getPropType() const override { return PROP_TYPE_CRYSTAL; }
    void eatProp() override;

  protected:
    bool init() override;
    void initResource() override;
    void initPosition() override;

  private:
    CrystalProp() = default;
};
