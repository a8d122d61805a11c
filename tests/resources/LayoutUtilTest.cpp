/*
 * Checks how LayoutUtil places a node against its parent or a sibling, and how it scales nodes to
 * the screen. The tests work on bare nodes with round sizes, so the expected positions can be
 * worked out by hand. The screen tests also set the Director's frame size and the layout values in
 * Screen; both are shared state, so each case sets them before it calls fitScreen.
 */
#include <gtest/gtest.h>

#include "app/Screen.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "resources/LayoutUtil.h"

namespace {

using engine::Node;

// A parent of 100 x 50 holding a child of 40 x 20 anchored at its centre.
class LayoutUtilTest : public ::testing::Test {
  protected:
    // The sibling has the same size and anchor as the child. Only the parent is retained, because
    // it holds on to both children once they are added.
    LayoutUtilTest() : parent(Node::create()), child(Node::create()), sibling(Node::create()) {
        parent->retain();
        parent->setContentSize({100, 50});
        for (Node* node : {child, sibling}) {
            node->setContentSize({40, 20});
            node->setAnchorPoint({0.5f, 0.5f});
            parent->addChild(node);
        }
    }
    ~LayoutUtilTest() override {
        // The release gives up the fixture's own reference, and draining the pool then drops those
        // left from create.
        parent->release();
        engine::AutoreleasePool::getInstance().drain();
    }

    Node* parent;
    Node* child;
    Node* sibling;
};

TEST_F(LayoutUtilTest, ParentPlacementsPutTheNodeAgainstTheEdgesWithOffsetsInTheParentsAxes) {
    struct Case {
        void (*place)(Node*, float, float);
        float offsetX, offsetY;
        float x, y;
    };
    // With the child's half size of 20 x 10, the left top corner gives x = 20 and y = 50 - 10 =
    // 40. Offsets are added as they are and y points up, so (20, -25) moves that to (40, 15). A
    // placement against a single edge centres the node on the other axis: right with offset 22
    // gives x = 100 - 20 + 22 = 102 and y = 25.
    const Case cases[] = {
        {LayoutUtil::layoutParentLeftTop, 0, 0, 20, 40}, {LayoutUtil::layoutParentLeftTop, 20, -25, 40, 15},
        {LayoutUtil::layoutParentRight, 22, 0, 102, 25}, {LayoutUtil::layoutParentBottom, 0, -102, 50, -92},
        {LayoutUtil::layoutParentCenter, 0, 0, 50, 25},  {LayoutUtil::layoutParentRightBottom, 0, 0, 80, 10},
    };
    for (const Case& c : cases) {
        c.place(child, c.offsetX, c.offsetY);
        EXPECT_FLOAT_EQ(child->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(child->getPositionY(), c.y);
    }
}

TEST_F(LayoutUtilTest, TheNodeIsPlacedByItsScaledSizeAndTheParentByItsContentSize) {
    // The child is 100 * 0.5 = 50 wide, so its centre lies 25 inside the right edge at 100 - 25 =
    // 75. The parent's scale of 3 has no part in this, since positions are in the parent's own
    // coordinates.
    child->setContentSize({100, 20});
    child->setScale(0.5f);
    parent->setScale(3.f);
    LayoutUtil::layoutParentRight(child, 0, 0);
    EXPECT_FLOAT_EQ(child->getPositionX(), 75.f);
}

TEST_F(LayoutUtilTest, SiblingPlacementsUseTheSiblingsScaledBoxAndAnchor) {
    sibling->setPosition(50, 25);
    sibling->setScale(2.f);
    LayoutUtil::layoutRight(child, sibling, 5, 0);
    // The terms are the sibling's centre, half of its doubled width of 80, half of the child's
    // width and the offset, 115 in total.
    EXPECT_FLOAT_EQ(child->getPositionX(), 50.f + 40.f + 20.f + 5.f);
    EXPECT_FLOAT_EQ(child->getPositionY(), 25.f);
    LayoutUtil::layoutTop(child, sibling, 0, 0);
    EXPECT_FLOAT_EQ(child->getPositionY(), 25.f + 20.f + 10.f);
}

TEST_F(LayoutUtilTest, FitScreenStretchesOnlyOnFramesOfThreeToTwoAndWider) {
    struct Case {
        float width, height;
        float scaleX, scaleY;
    };
    // The factors match the ratio between the frame's aspect and that of 1024 x 614. For 1280 x
    // 720 it is (1280 / 720) / (1024 / 614) = 1.0659722 in x, and for 960 x 640 it is (1024 / 614)
    // / (960 / 640) = 1.1118350 in y. The 4:3 frame stays unstretched.
    const Case cases[] = {{1024, 768, 1.f, 1.f}, {960, 640, 1.f, 1.1118350f}, {1280, 720, 1.0659722f, 1.f}};
    for (const Case& c : cases) {
        engine::Director::getInstance().setFrameSize(c.width, c.height);
        Screen::init(c.width, c.height);
        // The same child serves all cases, so the stretch of the previous one has to be taken off
        // first.
        child->setScale(1.f);
        LayoutUtil::fitScreen(child);
        EXPECT_NEAR(child->getScaleX(), c.scaleX, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(child->getScaleY(), c.scaleY, 1e-5f) << c.width << "x" << c.height;
    }
}

// After a resize the window shows the old layout whole; a screen built then fits the frame that
// layout was made for, not the window's new aspect.
TEST_F(LayoutUtilTest, FitScreenAfterAResizeFitsTheFrameTheScreensWereLaidOutFor) {
    struct Case {
        float startWidth, startHeight, resizedWidth, resizedHeight;
        float scaleX, scaleY;
    };
    const Case cases[] = {{1280, 720, 700, 700, 1.0659722f, 1.f}, {1024, 768, 1200, 500, 1.f, 1.f}};
    for (const Case& c : cases) {
        Screen::init(c.startWidth, c.startHeight);
        // Screen::init is not repeated after the new frame size, which is what a resize looks like
        // to fitScreen. The second case would stretch if the new aspect of 1200 x 500 counted.
        engine::Director::getInstance().setFrameSize(c.resizedWidth, c.resizedHeight);
        child->setScale(1.f);
        LayoutUtil::fitScreen(child);
        EXPECT_NEAR(child->getScaleX(), c.scaleX, 1e-5f) << c.resizedWidth << "x" << c.resizedHeight;
        EXPECT_NEAR(child->getScaleY(), c.scaleY, 1e-5f) << c.resizedWidth << "x" << c.resizedHeight;
    }
}

// A child of a widened parent keeps its own proportions: a round coin in a fitted row stays round,
// and a parent placement still spreads with the widened parent.
TEST_F(LayoutUtilTest, KeepingProportionsUndoesTheParentsStretchOnly) {
    parent->setScaleX(1.3320312f);
    parent->setScaleY(1.1f);
    child->setScale(0.8f);
    LayoutUtil::keepProportions(child);
    EXPECT_FLOAT_EQ(child->getScaleX() * parent->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(child->getScaleY() * parent->getScaleY(), 0.8f);
    LayoutUtil::layoutParentRight(child, 0, 0);
    // The child's half width is 40 * 0.8 / 2 = 16 in world units, so its centre ends 16 inside the
    // parent's stretched right edge: 133.20312 - 16 = 117.20312. Subtracting the parent's origin
    // takes its own position out of the result.
    EXPECT_FLOAT_EQ(
        parent->convertToWorldSpace(child->getPosition()).x - parent->convertToWorldSpace({0, 0}).x,
        (100.f - 40.f * 0.8f / parent->getScaleX() / 2) * parent->getScaleX());
}

}  // namespace
