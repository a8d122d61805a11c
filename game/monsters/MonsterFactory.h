#pragma once

#include <vector>

#include "world/RunSpawners.h"

class BasicItem;
class BasicMonster;
class SpawnStage;

// The monster spawner of a run: batches of one to four new monsters whose kinds follow the game
// level, and the list of those on screen that every other part walks.
class MonsterFactory : public MonsterSpawner {
  public:
    static constexpr int MONSTER_POOL_COUNT = 36;
    static constexpr int MIN_MONSTER_INTERVAL = 1000;
    static constexpr int MAX_MONSTER_INTERVAL = 3000;
    static constexpr int MIN_MONSTER_BATCH_COUNT = 1;
    static constexpr int MAX_MONSTER_BATCH_COUNT = 5;
    static constexpr int MAX_MONSTER_SHOWN_COUNT = 10;

    static MonsterFactory* getInstance();
    virtual ~MonsterFactory();

    // A new, empty shown list for the run that begins on the stage; none shows no monster.
    void cacheAllMonsters(SpawnStage* stage);
    // A stage that is going away shows no more monsters.
    void leaveStage(const SpawnStage* stage);
    // In array order; each element is a child of the run layer.
    ShownItems& getShownMonsters() override { return m_shownMonsters; }
    int getNextBatchMonstersInterval() override;
    int getNextBatchMonsterCount();
    void createNextBatchMonsters() override;
    void addMonsterToScreen(BasicMonster* monster);
    // Safe from inside the monster's own step: the monster lives on until the frame ends.
    void removeShownMonster(BasicMonster* monster);
    void releaseAllMonsters();

  private:
    MonsterFactory() = default;

    static BasicMonster* asMonster(BasicItem* item);
    void createLevelMonsters(int level);

    SpawnStage* m_stage = nullptr;
    ShownItems m_shownMonsters;
    int m_nextBatchCount = 0;
};
