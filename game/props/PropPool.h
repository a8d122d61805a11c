#pragma once

// Room per kind in the initial capacity of the shown list; props are never pooled.
class PropPool {
  public:
    static constexpr int PROP_POOL_SIZE = 5;

    static int getPoolSize() { return PROP_POOL_SIZE; }
};
