#pragma once

namespace engine {
class Node;
}

// The run layer as the run data hands it out: the node the spawners put their monsters and props on,
// and the two ways the world outside the run layer ends or interrupts a run.
class RunStage {
  public:
    virtual engine::Node* getStageNode() = 0;
    // Opens the pause panel, as the back key does.
    virtual void pauseGame() = 0;
    // The run is over unless the player pays for a continue.
    virtual void showSaveMe() = 0;

  protected:
    ~RunStage() = default;
};
