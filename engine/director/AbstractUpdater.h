#pragma once

namespace engine {

// The frame loop's post-draw hook: called once per drawn frame, after the frame's autoreleased
// objects have been released, with the frame's delta time in seconds.
class AbstractUpdater {
  public:
    virtual void onEveryFrame(float dt) = 0;

  protected:
    // Never deleted through this interface: the loop only borrows it.
    ~AbstractUpdater() = default;
};

}  // namespace engine
