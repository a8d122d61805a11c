#pragma once

namespace engine {

class Touch;

// Receives touches one at a time. Claiming a touch in onTouchBegan (returning true) brings the rest
// of that touch: its moves and its end or cancellation.
class TouchDelegate {
  public:
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }

  protected:
    ~TouchDelegate() = default;
};

}  // namespace engine
