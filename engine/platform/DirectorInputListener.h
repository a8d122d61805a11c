#pragma once

#include "engine/platform/WindowInputListener.h"

namespace engine {

class Director;

// Hands a desktop window's input to the director, as a phone's host would: the mouse is finger 0,
// keys become the keypad, the tilt becomes accelerometer readings, and a resize changes the frame.
class DirectorInputListener : public WindowInputListener {
  public:
    explicit DirectorInputListener(Director& director) : m_director(director) {}

    void onTouchBegan(const Vec2& point) override;
    void onTouchMoved(const Vec2& point) override;
    void onTouchEnded(const Vec2& point) override;
    void onKeyBack() override;
    void onKeyMenu() override;
    void onAcceleration(float x, float y, float z) override;
    void onResized(int widthPixels, int heightPixels) override;

  private:
    Director& m_director;
};

}  // namespace engine
