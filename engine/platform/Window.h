#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/WindowInputListener.h"
#include "engine/render/Image.h"

namespace engine {

// A desktop window with a GL ES 2 context, as the program that opened it sees it. The window
// itself comes from the SDL module (SdlModule.h), which the program loads only when it needs one.
class Window {
  public:
    virtual ~Window() = default;

    // Hands pending events to the listener; false once the window was asked to close.
    virtual bool pollEvents(WindowInputListener& listener) = 0;
    virtual void swapBuffers() = 0;
    virtual bool makeCurrent() = 0;
    virtual Size getFramePixels() const = 0;
    // The frame drawn since the last swap; read it before swapBuffers.
    virtual Image readPixels() const = 0;
    virtual bool writePng(const std::string& path) const = 0;
    // Deletes the GL context and makes a new one; the caller then reloads GL state.
    virtual bool simulateContextLoss() = 0;
    // The window's icon, from decoded pixels; false (logged) if it is refused.
    virtual bool setIcon(const Image& image) = 0;
    virtual void toggleFullscreen() = 0;
    // Asks for a new size; the window reports it once it has it.
    virtual void setSize(int width, int height) = 0;
};

}  // namespace engine
