#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

// An offscreen GL ES 2 context on an EGL pbuffer. It asks EGL for a display-less platform first
// (surfaceless, then device), so it runs with no X or Wayland server at all.
class HeadlessContext {
  public:
    // Null (with a logged reason) if no GL ES 2 context can be had.
    static std::unique_ptr<HeadlessContext> create(int width, int height);
    // The last context of the process also terminates the EGL display, ending the driver's threads.
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    bool makeCurrent();
    // Ends the drawn frame as a swap would: returns once the GPU has finished it.
    void endFrame();
    // Ends the drawn frame as a phone's window surface does when it swaps: the frame is queued and
    // the one before it waited for, so that at most one frame is in flight. Where EGL has no fences
    // it waits for this frame instead.
    void endFrameAsPhone();
    // 1 while the last frame ended as a phone's is still being drawn, else 0.
    int framesInFlight() const;
    Size getFramePixels() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    // A new pbuffer of the new size; the context and its objects stay.
    bool resize(int width, int height);
    // The drawn frame, top row first.
    Image readPixels() const;
    bool writePng(const std::string& path) const;
    // Destroys the context and makes a fresh one current, as a device does when the app is sent to the
    // background. Afterwards the caller reloads GL state: default programs, its own programs, textures.
    bool simulateContextLoss();

  private:
    HeadlessContext() = default;
    bool openDisplay();
    bool createContext();
    bool createSurface();
    void destroyContext();
    void forgetFrameInFlight();

    void* m_display = nullptr;
    void* m_config = nullptr;
    void* m_context = nullptr;
    void* m_surface = nullptr;
    void* m_frameFence = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace engine
