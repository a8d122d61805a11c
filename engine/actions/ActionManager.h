#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;
class NodeAction;

// Steps the running actions once per frame, target by target in the order they first got one.
// A target is retained while it has actions. Actions may start and stop actions, or remove nodes,
// from inside their own steps: stopped actions are never stepped again, and actions started during
// a step take their first step in the next frame.
class ActionManager : public Ref {
  public:
    static ActionManager* create();
    ~ActionManager() override;

    void addAction(NodeAction* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(NodeAction* action);
    void removeActionByTag(int tag, Node* target);
    NodeAction* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Element {
        Node* target;
        std::vector<NodeAction*> actions;  // null slots are stopped actions awaiting the purge
        bool paused;
    };

    ActionManager() = default;
    Element* find(const Node* target) const;
    void removeSlot(Element& element, std::size_t index);
    void purge();

    std::vector<Element*> m_elements;
    bool m_updating = false;
};

}  // namespace engine
