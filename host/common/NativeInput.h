#pragma once

#include "common/PlayerInput.h"
#include "engine/platform/WindowInputListener.h"

// A window's input and the bot's, handed straight to the game's native entries as a phone's host
// hands its own: one finger, the back and menu keys, the sideways tilt, the app going to the
// background and coming back, and a new size of the frame.
class NativeInput : public engine::WindowInputListener, public PlayerInput {
  public:
    void onTouchBegan(const engine::Vec2& point) override { touchBegan(point.x, point.y); }
    void onTouchMoved(const engine::Vec2& point) override;
    void onTouchEnded(const engine::Vec2& point) override { touchEnded(point.x, point.y); }
    void onKeyBack() override { back(); }
    void onKeyMenu() override;
    void onAcceleration(float x, float y, float z) override;
    void onFocusLost() override;
    void onFocusGained() override;
    void onResized(int widthPixels, int heightPixels) override;

    void touchBegan(float x, float y) override;
    void touchEnded(float x, float y) override;
    void tilt(float x) override { onAcceleration(x, 0.f, -1.f); }
    void back() override;
};

// The screens were laid out for the size the game started with: a new size shows all of that design
// area, with bars where the frame's aspect differs, rather than cutting it.
void showAllOfTheLayout(float widthPixels, float heightPixels);
