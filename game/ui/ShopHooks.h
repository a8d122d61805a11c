#pragma once

// What the upgrade shop asks of the equipment screen that created it; the screen implements it.
class ShopHooks {
  public:
    // An upgrade was bought: the screen shows the new equipment and coins.
    virtual void refreshDisplay() = 0;

  protected:
    ~ShopHooks() = default;
};
