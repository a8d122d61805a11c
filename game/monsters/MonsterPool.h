#pragma once

// Room per kind and level in the initial capacity of the shown list; monsters are never pooled.
class MonsterPool {
  public:
    static constexpr int MONSTER_POOL_SIZE = 8;

    static int getPoolSize() { return MONSTER_POOL_SIZE; }
};
