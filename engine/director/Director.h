#pragma once

#include "engine/base/Scheduler.h"

namespace engine {

class ActionManager;

// The one frame loop of the process.
class Director {
  public:
    static Director& getInstance();

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }

  private:
    Director();

    Scheduler m_scheduler;
    ActionManager* m_actionManager;
};

}  // namespace engine
