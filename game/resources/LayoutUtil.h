#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Places a node by a reference point on itself and one on its parent or a sibling, plus an offset in
// the parent's axes. Reference points are fractions of a box: (0, 0) bottom left, (1, 1) top right.
// The node's size is its bounding box (scale included); a parent's size is its content size.
class LayoutUtil {
  public:
    static void layout(engine::Node* node, float nodeFx, float nodeFy, engine::Node* target, float targetFx,
                       float targetFy, bool targetIsParent, float offsetX, float offsetY);

    // Against a sibling.
    static void layoutLeft(engine::Node* node, engine::Node* target, float offsetX, float offsetY);
    static void layoutRight(engine::Node* node, engine::Node* target, float offsetX, float offsetY);
    static void layoutTop(engine::Node* node, engine::Node* target, float offsetX, float offsetY);
    static void layoutBottom(engine::Node* node, engine::Node* target, float offsetX, float offsetY);
    static void layoutCenter(engine::Node* node, engine::Node* target, float offsetX, float offsetY);
    static void layoutLeftTop(engine::Node* node, engine::Node* target, float offsetX, float offsetY);
    static void layoutRightTop(engine::Node* node, engine::Node* target, float offsetX, float offsetY);
    static void layoutLeftBottom(engine::Node* node, engine::Node* target, float offsetX, float offsetY);
    static void layoutRightBottom(engine::Node* node, engine::Node* target, float offsetX, float offsetY);

    // Inside the node's own parent.
    static void layoutParentLeft(engine::Node* node, float offsetX, float offsetY);
    static void layoutParentRight(engine::Node* node, float offsetX, float offsetY);
    static void layoutParentTop(engine::Node* node, float offsetX, float offsetY);
    static void layoutParentBottom(engine::Node* node, float offsetX, float offsetY);
    static void layoutParentCenter(engine::Node* node, float offsetX, float offsetY);
    static void layoutParentLeftTop(engine::Node* node, float offsetX, float offsetY);
    static void layoutParentRightTop(engine::Node* node, float offsetX, float offsetY);
    static void layoutParentLeftBottom(engine::Node* node, float offsetX, float offsetY);
    static void layoutParentRightBottom(engine::Node* node, float offsetX, float offsetY);

    // The design area (Screen::DESIGN_WIDTH x DESIGN_HEIGHT) in the parent's content, set at fractions
    // of the room the frame leaves around it: (0.5, 0.5) centres it, (0.5, 0) stands it on the bottom.
    // A full-screen panel laid out on it keeps its parts together on frames taller or wider than the
    // design, instead of spreading them to the frame's edges.
    static engine::Rect designArea(const engine::Node* parent, float alignX, float alignY);
    // The general operation against a rectangle of the parent's space instead of a node.
    static void layoutInRect(engine::Node* node, float nodeFx, float nodeFy, const engine::Rect& rect,
                             float rectFx, float rectFy, float offsetX, float offsetY);

    // Stretches a full-screen background to the scaled design size on frames of 3:2 and wider.
    static void fitScreen(engine::Node* node);
    // Undoes the parent's scale on a node added to a fitted parent: the node keeps its proportions and
    // only its place follows the stretched parent.
    static void keepProportions(engine::Node* node);
};
