#pragma once

// The entries through which a player reaches the game, as a host passes them on: one finger in
// surface pixels (origin top left), the sideways tilt in g, and the back key.
class PlayerInput {
  public:
    virtual ~PlayerInput() = default;
    virtual void touchBegan(float x, float y) = 0;
    virtual void touchEnded(float x, float y) = 0;
    virtual void tilt(float x) = 0;
    virtual void back() = 0;
};
