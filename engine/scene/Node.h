#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"

namespace engine {

class ActionManager;
class NodeAction;
class Renderer;

// A scene-graph node: placement, children and colour. A node retains its children and releases
// them when they are removed or when it dies.
class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // Placement in the parent's space.
    const Vec2& getPosition() const { return m_position; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }

    // Normalised: (0, 0) is the bottom-left corner of the content, (1, 1) the top-right.
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    // When ignored, the position places the node's origin and the anchor is only the pivot of
    // rotation and scale.
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void ignoreAnchorPointForPosition(bool ignore);

    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size);

    // getScale() is the x scale; callers that scale unevenly read the axes.
    float getScale() const { return m_scaleX; }
    virtual void setScale(float scale);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);

    // Degrees, clockwise on screen.
    float getRotation() const { return m_rotation; }
    virtual void setRotation(float degrees);

    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible);

    int getZOrder() const { return m_zOrder; }
    // Moves the node behind every sibling already at that z-order.
    void setZOrder(int zOrder);
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Tree. Children are kept in drawing order: by z-order, then by order of addition.
    Node* getParent() const { return m_parent; }
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : INVALID_TAG); }
    void addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0); }
    Node* getChildByTag(int tag) const;
    void reorderChild(Node* child, int zOrder);
    // Cleanup stops the removed node's actions and scheduled callbacks, and those of its subtree.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void cleanup();

    // Scene lifecycle; overrides call the base first on enter and last on exit.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }

    // Transforms and space conversion. World space is the space of the root node's parent.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle as it lies in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // Sorts nothing at draw time: children are already in drawing order. Skips invisible nodes.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Colour and opacity. The displayed values multiply in the parent's displayed values when the
    // parent cascades them.
    const Color3B& getColor() const { return m_realColor; }
    virtual void setColor(const Color3B& color);
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    std::uint8_t getOpacity() const { return m_realOpacity; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled);

    // Frame animations hand their frames here; nodes that show frames (sprites) override it.
    virtual void setDisplayFrameFromAnimation(Ref* frame);

    // Actions. They are paused while the node is not in a running scene.
    NodeAction* runAction(NodeAction* action);
    void stopAllActions();
    void stopAction(NodeAction* action);
    void stopActionByTag(int tag);
    NodeAction* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Scheduling, paused likewise while the node is not running.
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector, float interval = 0.f,
                  unsigned int repeat = Scheduler::REPEAT_FOREVER, float delay = 0.f);
    template <typename T>
    void schedule(void (T::*selector)(float), float interval = 0.f,
                  unsigned int repeat = Scheduler::REPEAT_FOREVER, float delay = 0.f) {
        schedule(static_cast<SEL_SCHEDULE>(selector), interval, repeat, delay);
    }
    template <typename T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        schedule(static_cast<SEL_SCHEDULE>(selector), 0.f, 0, delay);
    }
    void unschedule(SEL_SCHEDULE selector);
    template <typename T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(static_cast<SEL_SCHEDULE>(selector));
    }
    template <typename T>
    bool isScheduled(void (T::*selector)(float)) const {
        return m_scheduler->isScheduled(static_cast<SEL_SCHEDULE>(selector), this);
    }
    // Removes the per-frame update too.
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // The director's by default; tests may give a node its own.
    Scheduler* getScheduler() const { return m_scheduler; }
    void setScheduler(Scheduler* scheduler);
    ActionManager* getActionManager() const { return m_actionManager; }
    void setActionManager(ActionManager* actionManager);

  protected:
    Node();
    ~Node() override;

    // Called whenever the displayed colour or opacity may have changed, so drawables can refresh.
    virtual void onDisplayedColorChanged() {}
    virtual void onDisplayedOpacityChanged() {}

  private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    template <typename Visitor>
    void forEachChildSafely(Visitor visitor);
    void refreshDisplayedColor();
    void refreshDisplayedOpacity();

    Vec2 m_position;
    Vec2 m_anchorPoint;
    bool m_ignoreAnchorPointForPosition = false;
    Size m_contentSize;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    bool m_visible = true;
    int m_zOrder = 0;
    int m_tag = INVALID_TAG;
    bool m_running = false;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;

    Color3B m_realColor = colors::WHITE;
    Color3B m_displayedColor = colors::WHITE;
    std::uint8_t m_realOpacity = 255;
    std::uint8_t m_displayedOpacity = 255;
    bool m_cascadeColor = false;
    bool m_cascadeOpacity = false;

    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
};

}  // namespace engine
