/*
 * Keeps a tree of retained children sorted by z-order and derives each node's transform, displayed
 * colour and running state from its place in that tree. Adding or removing a child under a running
 * parent also drives its enter and exit callbacks, which resume or pause the node's schedules and
 * actions. Displayed colour and opacity are pushed down when they change, while transforms are
 * rebuilt on demand by walking up the parents or handed down by visit().
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"

namespace engine {

namespace {

// Treats 255 as one and rounds down: 200 by 128 gives 25600 / 255 = 100, while 255 leaves the
// other value unchanged.
std::uint8_t multiplyChannel(std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>(value * by / 255);
}

Color3B multiplyColor(const Color3B& color, const Color3B& by) {
    return {multiplyChannel(color.r, by.r), multiplyChannel(color.g, by.g), multiplyChannel(color.b, by.b)};
}

}  // namespace

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node()
    : m_scheduler(&Director::getInstance().getScheduler()),
      m_actionManager(&Director::getInstance().getActionManager()) {
    // Balanced by the release in the destructor. The scheduler is held without a reference, so it
    // must outlive the node.
    m_actionManager->retain();
}

Node::~Node() {
    // Actions hold their target, so none can be left; schedules do not.
    m_scheduler->unscheduleAllForTarget(this);
    m_actionManager->release();
    for (Node* child : m_children) {
        // A child that others still retain outlives this node, so its parent pointer must not be
        // left dangling.
        child->m_parent = nullptr;
        child->release();
    }
}

bool Node::init() { return true; }

template <typename Visitor>
void Node::forEachChildSafely(Visitor visitor) {
    // Callbacks may reshape the tree; work on a retained snapshot.
    std::vector<Node*> children = m_children;
    // The extra reference keeps a child alive even if an earlier visitor call removed it. Such a
    // child is still visited, and children added meanwhile are not.
    for (Node* child : children) child->retain();
    for (Node* child : children) visitor(child);
    for (Node* child : children) child->release();
}

void Node::setPosition(const Vec2& position) { m_position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }

void Node::setContentSize(const Size& size) { m_contentSize = size; }

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScaleX(float scaleX) { m_scaleX = scaleX; }

void Node::setScaleY(float scaleY) { m_scaleY = scaleY; }

void Node::setRotation(float degrees) { m_rotation = degrees; }

void Node::setVisible(bool visible) { m_visible = visible; }

void Node::setZOrder(int zOrder) {
    if (m_parent) {
        // The parent has to move the node within its list; writing m_zOrder alone would break the
        // sorting that insertChild() searches by.
        m_parent->reorderChild(this, zOrder);
    } else {
        m_zOrder = zOrder;
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    // Finds the first sibling with a greater z-order, so equal ones keep their order of arrival:
    // inserting 0 into -1, 0, 0, 2 lands just before the 2.
    auto after = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                                  [](int z, const Node* sibling) { return z < sibling->m_zOrder; });
    m_children.insert(after, child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // An already attached child is ignored, not moved; it has to be removed from its old parent
    // first.
    if (!child || child->m_parent || child == this) return;
    child->retain();
    child->m_tag = tag;
    insertChild(child, zOrder);
    // Must be set before the refreshes, which read the parent's cascade flags and displayed
    // values.
    child->m_parent = this;
    child->refreshDisplayedColor();
    child->refreshDisplayedOpacity();
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // The parent's reference carries over from the erase to the insert, so the count stays as it
    // is.
    m_children.erase(it);
    insertChild(child, zOrder);
}

void Node::detachChild(Node* child, bool cleanup) {
    if (m_running) {
        // The exit callbacks and cleanup run while the child is still attached, so overrides can
        // reach their parent.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit callbacks may already have taken the child away.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    // With no parent, the refreshes fall back to the child's own colour and opacity. The release
    // comes last because it may destroy the child.
    child->m_parent = nullptr;
    child->refreshDisplayedColor();
    child->refreshDisplayedOpacity();
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup) {
    forEachChildSafely([this, cleanup](Node* child) {
        // An earlier child's exit callback may already have removed this one or given it another
        // parent.
        if (child->m_parent == this) detachChild(child, cleanup);
    });
}

void Node::removeFromParent(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

void Node::onEnter() {
    // While the children enter, m_running is still false, so work scheduled on this node meanwhile
    // is registered as paused until the resume below.
    forEachChildSafely([](Node* child) { child->onEnter(); });
    resumeSchedulerAndActions();
    m_running = true;
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    m_running = false;
    forEachChildSafely([](Node* child) { child->onExit(); });
}

AffineTransform Node::nodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = m_ignoreAnchorPointForPosition ? m_position + anchor : m_position;
    // The rightmost step applies to a point first: shift the anchor to zero, scale, rotate, then
    // move to the origin. With content 100 x 50, anchor (0.5, 0.5), position (200, 100), scale 2
    // and no rotation, the corner (0, 0) becomes (-50, -25), then (-100, -50), then (100, 50).
    return AffineTransform::translation(origin.x, origin.y)
        .concat(AffineTransform::rotationClockwise(m_rotation))
        .concat(AffineTransform::scaling(m_scaleX, m_scaleY))
        .concat(AffineTransform::translation(-anchor.x, -anchor.y));
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through the nearest parent first and the
    // root last.
    for (const Node* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        transform = ancestor->nodeToParentTransform().concat(transform);
    }
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const { return nodeToParentTransform().apply(Rect(Vec2(), m_contentSize)); }

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    AffineTransform nodeToWorld = parentToWorld.concat(nodeToParentTransform());
    // The sorted list splits at one point: with z-orders -1, 0, 3 the first child is drawn behind
    // this node and the others in front. The iterators stay valid only if drawing does not add,
    // remove or reorder children here.
    auto firstInFront = std::find_if(m_children.begin(), m_children.end(),
                                     [](const Node* child) { return child->m_zOrder >= 0; });
    for (auto it = m_children.begin(); it != firstInFront; ++it) (*it)->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (auto it = firstInFront; it != m_children.end(); ++it) (*it)->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    refreshDisplayedColor();
}

void Node::setOpacity(std::uint8_t opacity) {
    m_realOpacity = opacity;
    refreshDisplayedOpacity();
}

void Node::setCascadeColorEnabled(bool enabled) {
    m_cascadeColor = enabled;
    // Children are refreshed whichever way the flag went, since switching it off must return them
    // to their own colour.
    for (Node* child : m_children) child->refreshDisplayedColor();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    m_cascadeOpacity = enabled;
    for (Node* child : m_children) child->refreshDisplayedOpacity();
}

void Node::refreshDisplayedColor() {
    bool inherits = m_parent && m_parent->m_cascadeColor;
    // Multiplies by the parent's displayed colour, not its real one, so factors from higher up
    // accumulate. The parent must therefore be up to date before its children are refreshed.
    m_displayedColor = inherits ? multiplyColor(m_realColor, m_parent->m_displayedColor) : m_realColor;
    onDisplayedColorChanged();
    if (m_cascadeColor) {
        for (Node* child : m_children) child->refreshDisplayedColor();
    }
}

void Node::refreshDisplayedOpacity() {
    bool inherits = m_parent && m_parent->m_cascadeOpacity;
    m_displayedOpacity =
        inherits ? multiplyChannel(m_realOpacity, m_parent->m_displayedOpacity) : m_realOpacity;
    onDisplayedOpacityChanged();
    if (m_cascadeOpacity) {
        for (Node* child : m_children) child->refreshDisplayedOpacity();
    }
}

void Node::setDisplayFrameFromAnimation(Ref*) {}

NodeAction* Node::runAction(NodeAction* action) {
    // The last argument adds the action paused when the node is not running; onEnter() resumes it.
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(NodeAction* action) { m_actionManager->removeAction(action); }

void Node::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }

NodeAction* Node::getActionByTag(int tag) const { return m_actionManager->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return m_actionManager->getNumberOfRunningActionsInTarget(this);
}

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback captures this, so it must be gone before the node is; the destructor
    // unschedules it.
    m_scheduler->scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority, !m_running);
}

void Node::unscheduleUpdate() { m_scheduler->unscheduleUpdate(this); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    m_scheduler->schedule(selector, this, interval, repeat, delay, !m_running);
}

void Node::unschedule(SEL_SCHEDULE selector) { m_scheduler->unschedule(selector, this); }

void Node::unscheduleAllSelectors() { m_scheduler->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == m_scheduler) return;
    // Existing schedules are dropped, not moved, and this must happen while m_scheduler still
    // names the old scheduler.
    m_scheduler->unscheduleAllForTarget(this);
    m_scheduler = scheduler;
}

void Node::setActionManager(ActionManager* actionManager) {
    if (!actionManager || actionManager == m_actionManager) return;
    // Likewise, actions in the old manager are stopped and do not carry over.
    stopAllActions();
    assignRetained(m_actionManager, actionManager);
}

}  // namespace engine
