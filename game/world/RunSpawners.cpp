/*
 * Holds the two registered spawners as plain pointers it neither owns nor deletes, so a spawner
 * must be unregistered before it dies.
 */
#include "world/RunSpawners.h"

namespace RunSpawners {
namespace {

MonsterSpawner* g_monsterSpawner = nullptr;
PropSpawner* g_propSpawner = nullptr;

}  // namespace

void setMonsterSpawner(MonsterSpawner* spawner) { g_monsterSpawner = spawner; }

void setPropSpawner(PropSpawner* spawner) { g_propSpawner = spawner; }

MonsterSpawner* getMonsterSpawner() { return g_monsterSpawner; }

PropSpawner* getPropSpawner() { return g_propSpawner; }

}  // namespace RunSpawners
