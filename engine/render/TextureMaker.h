#pragma once

namespace engine {

// Makes a transparent RGBA texture away from the frames (another thread, a context of its own) and
// hands it to the current context when asked. Where a driver clears a texture's memory as it makes
// it, a large one costs tens of milliseconds that no frame should wait for.
class TextureMaker {
  public:
    virtual ~TextureMaker() = default;
    // One at a time: a second start() before take() is refused.
    virtual bool start(int width, int height) = 0;
    // Waits for the texture started last; its name in the current context, or 0 when it could not be
    // made.
    virtual unsigned int take() = 0;
};

}  // namespace engine
