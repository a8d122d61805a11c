#pragma once

namespace engine {
class Node;
}

// What the spawners ask of the run they show their monsters and props in; the run layer hands itself
// to them when it prepares them for a run.
class SpawnStage {
  public:
    // The node monsters and props are shown on.
    virtual engine::Node* getStageNode() = 0;
    // A life bottle the hero picked up.
    virtual void addHeroLives(int lives) = 0;

  protected:
    ~SpawnStage() = default;
};
