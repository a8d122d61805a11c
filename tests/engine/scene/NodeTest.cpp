/*
 * Checks the scene tree without a GL context: ownership, drawing order, transforms, cascading
 * colour and opacity, and enter and exit events. Nodes come from create() with a reference held by
 * the autorelease pool, and a parent adds its own, so tests drain the pool by hand to see who
 * really keeps a node alive. Recording nodes write their names to a shared log when drawn, which
 * turns the path of visit() through the tree into a list that can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/RecordingNode.h"

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using enginetest::CountingRenderer;
using enginetest::RecordingNode;

namespace {

using NodeTest = enginetest::EngineTest;

TEST_F(NodeTest, RemovedNodeDiesAtEndOfFrameUnlessRetained) {
    bool looseDestroyed = false, keptDestroyed = false;
    Node* parent = Node::create();
    // The drain below would otherwise destroy the parent too, as nothing but the pool holds it.
    parent->retain();
    Node* loose = RecordingNode::create("loose", nullptr, &looseDestroyed);
    Node* kept = RecordingNode::create("kept", nullptr, &keptDestroyed);
    parent->addChild(loose);
    parent->addChild(kept);
    // The extra reference is the one difference between the two nodes: after removal and drain,
    // "loose" has none left and "kept" has this one.
    kept->retain();

    loose->removeFromParent();
    kept->removeFromParent();
    EXPECT_FALSE(looseDestroyed) << "the frame's pool still owns it";
    engine::AutoreleasePool::getInstance().drain();

    EXPECT_TRUE(looseDestroyed);
    EXPECT_FALSE(keptDestroyed);
    EXPECT_EQ(kept->getParent(), nullptr);
    // This gives up the last reference, so the node is destroyed at once and not at the next
    // drain.
    kept->release();
    EXPECT_TRUE(keptDestroyed);
    parent->release();
}

TEST_F(NodeTest, ParentOwnsChildrenUntilItDies) {
    bool childDestroyed = false;
    Node* parent = Node::create();
    parent->addChild(RecordingNode::create("child", nullptr, &childDestroyed));
    // The parent has no reference besides the pool's, while the child has the pool's and the
    // parent's. Draining drops the first of each, and the dying parent then lets go of the child.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(childDestroyed) << "the parent died at the drain and took its child with it";
}

TEST_F(NodeTest, DrawsByZOrderThenOrderOfAddition) {
    std::vector<std::string> log;
    auto* root = RecordingNode::create("root", &log);
    // Children are added out of drawing order on purpose, so the log can be right only if they are
    // sorted by z and equals keep the order in which they were added.
    root->addChild(RecordingNode::create("front-a", &log), 1);
    root->addChild(RecordingNode::create("back-a", &log), -1);
    root->addChild(RecordingNode::create("mid-a", &log), 0);
    root->addChild(RecordingNode::create("back-b", &log), -1);
    root->addChild(RecordingNode::create("mid-b", &log), 0);
    root->addChild(RecordingNode::create("front-b", &log), 1);
    auto* hidden = RecordingNode::create("hidden", &log);
    hidden->addChild(RecordingNode::create("under-hidden", &log));
    // Hiding a node hides its whole subtree, so "under-hidden" must not be drawn although it is
    // itself visible.
    hidden->setVisible(false);
    root->addChild(hidden, 0);

    CountingRenderer renderer;
    root->visit(renderer, AffineTransform::identity());

    // Children with negative z are drawn before their parent, those with z 0 or more after it.
    // Seven of the nine nodes are drawn, one quad each.
    EXPECT_EQ(log,
              (std::vector<std::string>{"back-a", "back-b", "root", "mid-a", "mid-b", "front-a", "front-b"}));
    EXPECT_EQ(renderer.quads, 7u);
}

TEST_F(NodeTest, ReorderedChildGoesBehindItsNewEquals) {
    std::vector<std::string> log;
    auto* root = RecordingNode::create("root", &log);
    auto* a = RecordingNode::create("a", &log);
    root->addChild(a, 0);
    root->addChild(RecordingNode::create("b", &log), 2);
    root->addChild(RecordingNode::create("c", &log), 0);
    // Changing z counts as a new arrival. "a" was added before "b", yet at z 2 it now comes after
    // it; with its old place kept, the log would end in "a", "b".
    a->setZOrder(2);
    EXPECT_EQ(a->getZOrder(), 2);

    CountingRenderer renderer;
    root->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"root", "c", "b", "a"}));
}

TEST_F(NodeTest, GetChildByTagAndRemoveByTag) {
    Node* root = Node::create();
    Node* tagged = Node::create();
    // The arguments after the node are z order and tag. The node with tag 3 must survive the
    // removal by tag 7.
    root->addChild(Node::create(), 0, 3);
    root->addChild(tagged, 0, 7);
    EXPECT_EQ(root->getChildByTag(7), tagged);
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

struct BoundsCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    // When set, the position means the lower left corner of the unscaled content, while scaling
    // and rotation still turn about the anchor.
    bool ignoreAnchor;
    Rect expected;
};

// GoogleTest finds this function through the argument's namespace and prints the case name where
// it would otherwise show raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class NodeBoundsTest : public NodeTest, public ::testing::WithParamInterface<BoundsCase> {};

// A 100x50 node at (200, 100) goes through each case. Scaled by 2 and 0.5 about its centre it
// measures 200x25, so its corner is at (200 - 100, 100 - 12.5) = (100, 87.5). The box is always
// given with positive sizes: with scale x -1 it starts at x 100 and is 100 wide.
TEST_P(NodeBoundsTest, BoundingBoxInParentSpace) {
    const BoundsCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(Size(100.f, 50.f));
    node->setPosition(200.f, 100.f);
    node->setAnchorPoint(c.anchor);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);

    Rect box = node->getBoundingBox();
    // The tolerance allows for rounding in the sine and cosine of the turned cases.
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3f);
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3f);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeBoundsTest,
    ::testing::Values(
        BoundsCase{"origin", {0, 0}, 1, 1, 0, false, {200, 100, 100, 50}},
        BoundsCase{"centred", {0.5f, 0.5f}, 1, 1, 0, false, {150, 75, 100, 50}},
        BoundsCase{"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, false, {100, 87.5f, 200, 25}},
        BoundsCase{"flippedScale", {0, 0}, -1, 1, 0, false, {100, 100, 100, 50}},
        BoundsCase{"quarterTurn", {0.5f, 0.5f}, 1, 1, 90, false, {175, 50, 50, 100}},
        // Clockwise: the content's right edge swings down below the pivot.
        BoundsCase{"quarterTurnAtOrigin", {0, 0}, 1, 1, 90, false, {200, 0, 50, 100}},
        BoundsCase{"ignoredAnchor", {0.5f, 0.5f}, 1, 1, 0, true, {200, 100, 100, 50}},
        BoundsCase{"ignoredAnchorScaledAboutCentre", {0.5f, 0.5f}, 2, 2, 0, true, {150, 75, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, ConvertsBetweenNodeAndWorldSpace) {
    Node* root = Node::create();
    root->setPosition(100.f, 50.f);
    // The root has no content size, so its anchor shifts nothing and a point p in it lands at
    // (100, 50) + 2p.
    root->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize(Size(10.f, 10.f));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(20.f, 0.f);
    child->setRotation(90.f);
    root->addChild(child);

    // The child's centre sits at (20, 0) in the root, which is (140, 50) in the world.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(5.f, 5.f)).fuzzyEquals(Vec2(140.f, 50.f), 1e-4f));
    // Its local +x points down the screen after a clockwise quarter turn, doubled by the root.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(10.f, 5.f)).fuzzyEquals(Vec2(140.f, 40.f), 1e-4f));
    // An arbitrary point goes to node space and back, which shows that the two conversions undo
    // each other through both levels of rotation and scale.
    Vec2 local = child->convertToNodeSpace(Vec2(123.f, 45.f));
    EXPECT_TRUE(child->convertToWorldSpace(local).fuzzyEquals(Vec2(123.f, 45.f), 1e-3f));
}

TEST_F(NodeTest, VisitHandsEachNodeItsWorldTransform) {
    auto* root = RecordingNode::create("root");
    auto* child = RecordingNode::create("child");
    root->setPosition(10.f, 20.f);
    child->setPosition(5.f, 5.f);
    root->addChild(child);
    CountingRenderer renderer;
    // The transform passed in is applied outside the root's own, so the child's origin ends at 1 +
    // 10 + 5 = 16 and 1 + 20 + 5 = 26.
    root->visit(renderer, AffineTransform::translation(1.f, 1.f));
    EXPECT_TRUE(child->lastNodeToWorld.apply(Vec2()).fuzzyEquals(Vec2(16.f, 26.f), 1e-5f));
}

TEST_F(NodeTest, CascadingColourAndOpacityReachOnlyCascadedChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 255) << "no cascade by default";

    // Switching the cascade on takes effect at once, with the opacity set earlier: 128 * 255 / 255
    // = 128.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child itself does not cascade";

    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B{255, 0, 128});
    child->setColor(engine::Color3B{128, 255, 255});
    // The displayed colour is the product of both per channel, divided by 255: 255 * 128, 0 * 255
    // and 128 * 255 give 128, 0 and 128. The child's own colour stays as it was set.
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{128, 0, 128}));
    EXPECT_EQ(child->getColor(), (engine::Color3B{128, 255, 255}));

    child->removeFromParent();
    EXPECT_EQ(child->getDisplayedOpacity(), 255) << "a detached node shows its own values";
}

// Logs enter after the base call and exit before it. As the base class passes both events on to
// the children, children are logged first on entering and last on leaving.
class LifecycleNode : public Node {
  public:
    static LifecycleNode* create(std::vector<std::string>* log, std::string name) {
        auto* node = new LifecycleNode(log, std::move(name));
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        m_log->push_back(m_name + ":enter");
    }
    void onExit() override {
        m_log->push_back(m_name + ":exit");
        Node::onExit();
    }

  private:
    LifecycleNode(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // Borrowed from the test and not owned, so the log has to outlive any enter or exit of the
    // node.
    std::vector<std::string>* m_log;
    std::string m_name;
};

TEST_F(NodeTest, AddingToARunningTreeEntersAndRemovingExits) {
    std::vector<std::string> log;
    engine::Scene* scene = engine::Scene::create();
    auto* child = LifecycleNode::create(&log, "child");
    child->addChild(LifecycleNode::create(&log, "grandchild"));
    scene->addChild(child);
    EXPECT_TRUE(log.empty()) << "the scene is not running";

    // Entering the scene passes the event down to nodes that were added while it was not running.
    scene->onEnter();
    EXPECT_EQ(log, (std::vector<std::string>{"grandchild:enter", "child:enter"}));
    EXPECT_TRUE(child->isRunning());

    log.clear();
    // The child is taken out of a running tree, so it and its subtree exit right away, without
    // waiting for the scene to do so.
    child->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"child:exit", "grandchild:exit"}));
    EXPECT_FALSE(child->isRunning());
    scene->onExit();
}

TEST_F(NodeTest, RemoveAllChildrenSurvivesAnExitThatRemovesASibling) {
    class Remover : public Node {
      public:
        static Remover* create() {
            auto* node = new Remover();
            node->autorelease();
            return node;
        }
        Node* sibling = nullptr;
        void onExit() override {
            // This changes the parent's list of children while removeAllChildren() is still
            // working through it, so that method must not rely on an iterator or index staying
            // valid across an exit.
            if (sibling) sibling->removeFromParent();
            Node::onExit();
        }
    };
    Node* root = Node::create();
    Remover* remover = Remover::create();
    Node* sibling = Node::create();
    remover->sibling = sibling;
    root->addChild(remover);
    root->addChild(sibling);
    // The tree has to be running, or the removal would call no onExit() and the test would prove
    // nothing.
    root->onEnter();
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->onExit();
}

}  // namespace
