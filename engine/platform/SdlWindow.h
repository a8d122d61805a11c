#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/TiltRamp.h"
#include "engine/platform/Window.h"

struct SDL_Window;
typedef void* SDL_GLContext;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace engine {

// A resizable desktop window with a GL ES 2 context. The mouse is one finger; Escape or Backspace
// is the back key, F1 or Menu the menu key, F11 toggles fullscreen; the left and right arrows or A
// and D tilt the device with a smooth ramp, and so do a game controller's left stick and pad
// (controller A taps the middle of the window, B is back, Start is menu). Losing the focus is the
// phone's going to the background.
class SdlWindow : public Window {
  public:
    // Null (with a logged reason) if SDL cannot open a window with a GL ES 2 context.
    static std::unique_ptr<SdlWindow> create(const std::string& title, int width, int height);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool pollEvents(WindowInputListener& listener) override;
    void swapBuffers() override;
    bool makeCurrent() override;
    Size getFramePixels() const override;
    Image readPixels() const override;
    bool writePng(const std::string& path) const override;
    bool simulateContextLoss() override;
    bool setIcon(const Image& image) override;
    void toggleFullscreen() override;
    void setSize(int width, int height) override;

  private:
    SdlWindow() = default;
    void handle(const SDL_Event& event, WindowInputListener& listener);
    Vec2 drawablePoint(int x, int y) const;
    void handleWindowEvent(const SDL_Event& event, WindowInputListener& listener);
    void handleKey(const SDL_Event& event, WindowInputListener& listener);
    void handleControllerButton(const SDL_Event& event, WindowInputListener& listener);
    void advanceTilt(WindowInputListener& listener);
    void reportTilt(WindowInputListener& listener);
    void setFocused(bool focused, WindowInputListener& listener);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    SDL_GameController* m_controller = nullptr;
    bool m_mouseDown = false;
    bool m_quit = false;
    bool m_focused = true;
    TiltRamp m_keyTilt;
    float m_stickTilt = 0.f;
    float m_reportedTilt = 0.f;
    unsigned long long m_lastPollTicks = 0;
};

}  // namespace engine
