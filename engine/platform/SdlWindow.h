#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/WindowInputListener.h"
#include "engine/render/Image.h"

struct SDL_Window;
typedef void* SDL_GLContext;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace engine {

// A resizable desktop window with a GL ES 2 context. The mouse is one finger; Escape or Backspace
// is the back key, F1 or Menu the menu key, the arrow keys and a game controller's stick or pad
// tilt the device (controller B is back, Start is menu).
class SdlWindow {
  public:
    // Null (with a logged reason) if SDL cannot open a window with a GL ES 2 context.
    static std::unique_ptr<SdlWindow> create(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Hands pending events to the listener; false once the window was asked to close.
    bool pollEvents(WindowInputListener& listener);
    void swapBuffers();
    bool makeCurrent();
    Size getFramePixels() const;
    // The frame drawn since the last swap; read it before swapBuffers.
    Image readPixels() const;
    bool writePng(const std::string& path) const;
    // Deletes the GL context and makes a new one; the caller then reloads GL state.
    bool simulateContextLoss();

  private:
    SdlWindow() = default;
    void handle(const SDL_Event& event, WindowInputListener& listener);
    Vec2 drawablePoint(int x, int y) const;
    void reportTilt(WindowInputListener& listener);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    SDL_GameController* m_controller = nullptr;
    bool m_mouseDown = false;
    bool m_quit = false;
    float m_keyTilt = 0.f;
    float m_stickTilt = 0.f;
    int m_keysHeld = 0;
};

}  // namespace engine
