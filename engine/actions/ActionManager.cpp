/*
 * Keeps one heap-allocated element per target, holding a retained target, its retained actions and
 * a pause flag. Stopping an action only empties its slot; purge later closes the gaps and drops
 * elements with no actions left. While m_updating is set the purge is put off, so the indices and
 * element pointers used by a running loop stay valid. Outside such a loop, each removal purges at
 * once.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/NodeAction.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager* ActionManager::create() { return autoreleased(new ActionManager()); }

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (Element* element : m_elements) {
        if (element->target == target) return element;
    }
    return nullptr;
}

// The paused argument counts only when the target gets its first action; an existing element keeps
// its own flag. Adding an action that is already listed for the target does nothing, not even a
// restart.
void ActionManager::addAction(NodeAction* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        target->retain();
        element = new Element{target, {}, paused};
        m_elements.push_back(element);
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) return;
    action->retain();
    element->actions.push_back(action);
    // Started last, when the action is already listed and retained, so code run by the start can
    // find or remove it.
    action->startWithTarget(target);
}

// Outside an update this may delete element through purge, so callers must not touch it afterwards
// unless they have set m_updating.
void ActionManager::removeSlot(Element& element, std::size_t index) {
    NodeAction* action = element.actions[index];
    if (!action) return;
    // Emptied before stop, so a nested removal from inside stop finds null and does not stop or
    // release the action twice.
    element.actions[index] = nullptr;
    action->stop();
    action->release();
    if (!m_updating) purge();
}

void ActionManager::removeAllActions() {
    // Removing a target's actions can change m_elements, so the targets are gathered first. find
    // only compares these pointers and never follows them.
    std::vector<Node*> targets;
    for (Element* element : m_elements) targets.push_back(element->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    // The old value is restored because the call may come from an action's step; the outer update
    // must then still do the purge itself.
    bool wasUpdating = m_updating;
    m_updating = true;  // defer the purge until every slot is cleared
    for (std::size_t i = 0; i < element->actions.size(); ++i) removeSlot(*element, i);
    m_updating = wasUpdating;
    if (!m_updating) purge();
}

void ActionManager::removeAction(NodeAction* action) {
    if (!action) return;
    for (Element* element : m_elements) {
        auto it = std::find(element->actions.begin(), element->actions.end(), action);
        if (it != element->actions.end()) {
            removeSlot(*element, static_cast<std::size_t>(it - element->actions.begin()));
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeSlot(*element, i);
            return;
        }
    }
}

NodeAction* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (NodeAction* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(),
                      [](const NodeAction* action) { return action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

// Pausing and resuming affect only targets that have an element; for others nothing is remembered.
void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Both counts are taken before stepping, so elements and actions appended by a step wait for
    // the next frame.
    std::size_t elementCount = m_elements.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = m_elements[e];
        // Read once per target: if an action pauses its own target, the target's remaining actions
        // still step in this frame.
        if (element->paused) continue;
        std::size_t actionCount = element->actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            NodeAction* action = element->actions[i];
            if (!action) continue;
            // The step may remove this very action and drop the manager's reference; the extra one
            // keeps it alive for the checks below.
            action->retain();
            action->step(dt);
            // The slot is null if the action was removed during its own step, and it must not be
            // removed again.
            if (element->actions[i] == action && action->isDone()) removeSlot(*element, i);
            action->release();
        }
    }
    m_updating = false;
    purge();
}

void ActionManager::purge() {
    std::vector<Element*> emptied;
    for (Element* element : m_elements) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) emptied.push_back(element);
    }
    if (emptied.empty()) return;
    // Emptied elements leave the list before any release, so a nested purge cannot see and delete
    // them a second time.
    std::erase_if(m_elements, [&](Element* element) {
        return std::find(emptied.begin(), emptied.end(), element) != emptied.end();
    });
    // Releasing a target may destroy it, and its destructor may come back here.
    for (Element* element : emptied) {
        Node* target = element->target;
        delete element;
        target->release();
    }
}

}  // namespace engine
