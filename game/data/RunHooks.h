#pragma once

// What the run data asks of the run layer it belongs to; the run layer implements it.
class RunHooks {
  public:
    // The speed display counts to the new speed.
    virtual void updateSpeedValue() = 0;
    virtual bool isDuringTutorialThree() const = 0;
    virtual void finishTutorialThree() = 0;
    // The sea opens again after a successful extreme escape.
    virtual void setSeaWaterFalldown() = 0;

  protected:
    ~RunHooks() = default;
};
