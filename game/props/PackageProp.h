#pragma once

#include "props/BasicProp.h"

// A bottle holding a second bottle, with no reward; nothing in the game hands one out.
class PackageProp : public BasicProp {
  public:
    static PackageProp* create(PropLevel level);

    int getPropType() const override { return PROP_TYPE_PACKAGE; }
    void eatProp() override {}

  protected:
    void initResource() override;
    void initPosition() override;

  private:
    PackageProp() = default;
};
