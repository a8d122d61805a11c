#pragma once

class SeaWater;

// What the hero and its collision tests ask of the run layer that initialised it for a run.
class HeroOwner {
  public:
    virtual SeaWater* getSeaWater() const = 0;
    virtual void showBlood() = 0;
    virtual void shakeBackground(float seconds) = 0;
    virtual bool isDuringTutorialTwo() const = 0;
    virtual void finishTutorialTwo() = 0;
    virtual void showSaveMe() = 0;

  protected:
    ~HeroOwner() = default;
};
