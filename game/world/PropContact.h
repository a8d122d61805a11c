#pragma once

// What the hero's collision tests ask of a shown prop. Props are run items (BasicItem, whose sprite
// is the prop's box) that also implement this.
class PropContact {
  public:
    // getPropType() of the bomb, which its own explosion takes off the screen.
    static constexpr int BOMB_TYPE = 2;

    virtual void eatProp() = 0;
    // False while a struck prop still shows (a bomb's explosion): the sword passes through it.
    virtual bool canBeEaten() const { return true; }
    virtual int getPropType() const = 0;

  protected:
    ~PropContact() = default;
};
