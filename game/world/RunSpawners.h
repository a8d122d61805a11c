#pragma once

#include "world/ShownList.h"

// The monster spawner as the run layer drives it: batches on a timer and the monsters on screen.
class MonsterSpawner {
  public:
    virtual void createNextBatchMonsters() = 0;
    // Milliseconds until the batch after the one just created.
    virtual int getNextBatchMonstersInterval() = 0;
    // Monsters take themselves off this list from inside their own step.
    virtual ShownItems& getShownMonsters() = 0;

  protected:
    ~MonsterSpawner() = default;
};

// The prop spawner as the run layer drives it: the props on screen.
class PropSpawner {
  public:
    // Props take themselves off this list from inside their own step.
    virtual ShownItems& getShownProps() = 0;
    // Takes a prop the hero picked up off the screen.
    virtual void removeShownProp(BasicItem* prop) = 0;

  protected:
    ~PropSpawner() = default;
};

// The spawners the run layer and the collision tests drive; null while a run has none. The spawners
// register themselves when they cache their objects; tests put their own in.
namespace RunSpawners {
void setMonsterSpawner(MonsterSpawner* spawner);
void setPropSpawner(PropSpawner* spawner);
MonsterSpawner* getMonsterSpawner();
PropSpawner* getPropSpawner();
}  // namespace RunSpawners
