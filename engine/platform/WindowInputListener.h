#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// What a desktop window reports, already mapped to the phone's inputs. Touch points are drawable
// pixels with the origin at the top left and y down, as a touch screen reports them.
class WindowInputListener {
  public:
    virtual ~WindowInputListener() = default;

    virtual void onTouchBegan(const Vec2& point) { (void)point; }
    virtual void onTouchMoved(const Vec2& point) { (void)point; }
    virtual void onTouchEnded(const Vec2& point) { (void)point; }
    virtual void onKeyBack() {}
    virtual void onKeyMenu() {}
    // In g, device lying flat: x is the sideways tilt in [-1, 1].
    virtual void onAcceleration(float x, float y, float z) {
        (void)x;
        (void)y;
        (void)z;
    }
    // The window lost or regained the focus (or was minimised and restored): a phone's app going to
    // the background and coming back.
    virtual void onFocusLost() {}
    virtual void onFocusGained() {}
    virtual void onResized(int widthPixels, int heightPixels) {
        (void)widthPixels;
        (void)heightPixels;
    }
};

}  // namespace engine
