#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"

namespace engine {

Director& Director::getInstance() {
    // Never destroyed, so nodes that outlive static destruction can still reach it.
    static Director* instance = new Director();
    return *instance;
}

Director::Director() : m_actionManager(ActionManager::create()) {
    m_actionManager->retain();
    m_scheduler.scheduleUpdate(
        m_actionManager, [manager = m_actionManager](float dt) { manager->update(dt); },
        Scheduler::PRIORITY_SYSTEM, false);
}

}  // namespace engine
