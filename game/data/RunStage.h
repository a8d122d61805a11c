#pragma once

// The run layer as the run data hands it out: the two ways the world outside the run layer ends or
// interrupts a run.
class RunStage {
  public:
    // Opens the pause panel, as the back key does.
    virtual void pauseGame() = 0;
    // The run is over unless the player pays for a continue.
    virtual void showSaveMe() = 0;

  protected:
    ~RunStage() = default;
};
