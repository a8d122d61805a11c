/*
 * Turns a pair of reference points and an offset into a node position. The named variants go
 * through sibling or inParent, which only choose the fractions and call layout; layout and
 * layoutInRect work out the target point, and placeAt moves the node there. Positions are computed
 * once from the current sizes, scales and anchors, so a node has to be added to its parent and
 * scaled before it is laid out, and laid out again if those change. The two scale helpers stand
 * apart: one fits a background to the screen, the other cancels a parent's scale.
 */
#include "resources/LayoutUtil.h"

#include "app/Screen.h"
#include "engine/scene/Node.h"

using engine::Node;

namespace {

// Puts the node's reference point on the target point, plus the offset.
void placeAt(Node* node, float nodeFx, float nodeFy, float targetX, float targetY, float offsetX,
             float offsetY) {
    // setPosition places the anchor, so the distance from the anchor to the reference point is
    // taken off. With anchor 0.5, nodeFx 1, width 100 and targetX 300, dx is 0.5 and the node goes
    // to 250, its right edge at 300.
    const float dx = nodeFx - node->getAnchorPoint().x;
    const float dy = nodeFy - node->getAnchorPoint().y;
    const engine::Size size = node->getBoundingBox().size;
    node->setPosition(targetX - dx * size.width + offsetX, targetY - dy * size.height + offsetY);
}

}  // namespace

void LayoutUtil::layout(Node* node, float nodeFx, float nodeFy, Node* target, float targetFx, float targetFy,
                        bool targetIsParent, float offsetX, float offsetY) {
    if (!node || !target) return;
    float targetX = 0.f;
    float targetY = 0.f;
    // A child's coordinates start at its parent's bottom left corner, so the parent's own
    // position, anchor and scale stay out of the sum.
    if (targetIsParent) {
        targetX = target->getContentSize().width * targetFx;
        targetY = target->getContentSize().height * targetFy;
    } else {
        // A sibling's position is that of its anchor, so the fraction counts from there: at x 200,
        // 80 wide, anchor 0.5, the right edge (1) is 200 + 80 * 0.5 = 240.
        const engine::Size box = target->getBoundingBox().size;
        targetX = target->getPositionX() + box.width * (targetFx - target->getAnchorPoint().x);
        targetY = target->getPositionY() + box.height * (targetFy - target->getAnchorPoint().y);
    }
    placeAt(node, nodeFx, nodeFy, targetX, targetY, offsetX, offsetY);
}

void LayoutUtil::layoutInRect(Node* node, float nodeFx, float nodeFy, const engine::Rect& rect, float rectFx,
                              float rectFy, float offsetX, float offsetY) {
    if (!node) return;
    placeAt(node, nodeFx, nodeFy, rect.origin.x + rect.size.width * rectFx,
            rect.origin.y + rect.size.height * rectFy, offsetX, offsetY);
}

engine::Rect LayoutUtil::designArea(const Node* parent, float alignX, float alignY) {
    // A parent smaller than the design gives a negative room, and the rectangle then overhangs it
    // by that amount.
    const engine::Size room = parent ? parent->getContentSize() : engine::Size();
    return {(room.width - Screen::DESIGN_WIDTH) * alignX, (room.height - Screen::DESIGN_HEIGHT) * alignY,
            Screen::DESIGN_WIDTH, Screen::DESIGN_HEIGHT};
}

namespace {

void sibling(Node* node, Node* target, float nfx, float nfy, float tfx, float tfy, float ox, float oy) {
    LayoutUtil::layout(node, nfx, nfy, target, tfx, tfy, false, ox, oy);
}

void inParent(Node* node, float nfx, float nfy, float tfx, float tfy, float ox, float oy) {
    // Checked here because getParent is called on the node before layout can test it. A node with
    // no parent passes a null target, and layout leaves it where it is.
    if (!node) return;
    LayoutUtil::layout(node, nfx, nfy, node->getParent(), tfx, tfy, true, ox, oy);
}

}  // namespace

// Opposite edges meet, so the node stands outside the target: its right edge on the target's left.
// A gap on this side takes a negative x.
void LayoutUtil::layoutLeft(Node* n, Node* t, float x, float y) { sibling(n, t, 1.f, .5f, 0.f, .5f, x, y); }
void LayoutUtil::layoutRight(Node* n, Node* t, float x, float y) { sibling(n, t, 0.f, .5f, 1.f, .5f, x, y); }
void LayoutUtil::layoutTop(Node* n, Node* t, float x, float y) { sibling(n, t, .5f, 0.f, .5f, 1.f, x, y); }
void LayoutUtil::layoutBottom(Node* n, Node* t, float x, float y) { sibling(n, t, .5f, 1.f, .5f, 0.f, x, y); }
void LayoutUtil::layoutCenter(Node* n, Node* t, float x, float y) { sibling(n, t, .5f, .5f, .5f, .5f, x, y); }
// The corner variants put the node beside the target with their tops or bottoms level, not
// diagonally off the corner.
void LayoutUtil::layoutLeftTop(Node* n, Node* t, float x, float y) {
    sibling(n, t, 1.f, 1.f, 0.f, 1.f, x, y);
}
void LayoutUtil::layoutRightTop(Node* n, Node* t, float x, float y) {
    sibling(n, t, 0.f, 1.f, 1.f, 1.f, x, y);
}
void LayoutUtil::layoutLeftBottom(Node* n, Node* t, float x, float y) {
    sibling(n, t, 1.f, 0.f, 0.f, 0.f, x, y);
}
void LayoutUtil::layoutRightBottom(Node* n, Node* t, float x, float y) {
    sibling(n, t, 0.f, 0.f, 1.f, 0.f, x, y);
}

// The same fraction on both sides keeps the node inside its parent; from the right or top edge, a
// negative offset moves it inwards.
void LayoutUtil::layoutParentLeft(Node* n, float x, float y) { inParent(n, 0.f, .5f, 0.f, .5f, x, y); }
void LayoutUtil::layoutParentRight(Node* n, float x, float y) { inParent(n, 1.f, .5f, 1.f, .5f, x, y); }
void LayoutUtil::layoutParentTop(Node* n, float x, float y) { inParent(n, .5f, 1.f, .5f, 1.f, x, y); }
void LayoutUtil::layoutParentBottom(Node* n, float x, float y) { inParent(n, .5f, 0.f, .5f, 0.f, x, y); }
void LayoutUtil::layoutParentCenter(Node* n, float x, float y) { inParent(n, .5f, .5f, .5f, .5f, x, y); }
void LayoutUtil::layoutParentLeftTop(Node* n, float x, float y) { inParent(n, 0.f, 1.f, 0.f, 1.f, x, y); }
void LayoutUtil::layoutParentRightTop(Node* n, float x, float y) { inParent(n, 1.f, 1.f, 1.f, 1.f, x, y); }
void LayoutUtil::layoutParentLeftBottom(Node* n, float x, float y) { inParent(n, 0.f, 0.f, 0.f, 0.f, x, y); }
void LayoutUtil::layoutParentRightBottom(Node* n, float x, float y) { inParent(n, 1.f, 0.f, 1.f, 0.f, x, y); }

// The frame the screens are laid out for, which the desktop keeps when its window is resized (the
// new frame shows that layout whole, with bars): a screen built after a resize fits the same design.
void LayoutUtil::keepProportions(Node* node) {
    const Node* parent = node ? node->getParent() : nullptr;
    if (!parent || parent->getScaleX() == 0.f || parent->getScaleY() == 0.f) return;
    // A parent at 1.25 takes a node from 1 to 0.8, which shows as 1 again. A second call would
    // divide once more, to 0.64, so this is done once, after the parent has been scaled.
    node->setScaleX(node->getScaleX() / parent->getScaleX());
    node->setScaleY(node->getScaleY() / parent->getScaleY());
}

void LayoutUtil::fitScreen(Node* node) {
    const Screen* screen = Screen::getCurrentScreen();
    if (!node || !screen || screen->getScreenHeight() <= 0.f) return;
    if (screen->getScreenWidth() / screen->getScreenHeight() < Screen::MIN_ASPECT_RATIO) return;
    node->setScaleX(screen->getFitScreenScaleX());
    node->setScaleY(screen->getFitScreenScaleY());
}
