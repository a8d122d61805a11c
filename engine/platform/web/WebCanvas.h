#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/TiltRamp.h"
#include "engine/platform/WindowInputListener.h"

namespace engine {

// The page's canvas with a WebGL 1 context, and what the browser reports mapped to the phone's
// inputs as a desktop window maps its own: the mouse and touches as touches, the arrow keys (and A,
// D) as tilt, Escape and Backspace as the back key, F1 as the menu key, the device's motion as the
// accelerometer, a hidden tab as the app going to the background, and a new size of the window.
// The browser's events arrive between frames; they are kept until the next poll, but for a change
// of the tab's visibility, which goes to the listener at once: a hidden page may get no frame to
// pass it in until it is shown again.
class WebCanvas {
  public:
    // With a fixed size the canvas keeps it; otherwise it follows the window's size in device pixels.
    // The listener outlives the canvas.
    static std::unique_ptr<WebCanvas> create(const std::string& selector, std::optional<Size> fixedSize,
                                             WindowInputListener& listener);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Hands the events that came since the last poll to the listener, then the tilt the held keys
    // ask for after `seconds` more of holding them.
    void pollEvents(float seconds);
    Size getFramePixels() const;
    // Returns once the GPU has finished the frame drawn. A browser's glFinish need not wait, and a
    // page that draws on a timer is never held back by the display: without this its GPU would
    // fall ever further behind, and a frame's time would end before its drawing did.
    void finishFrame() const;
    // While the browser has taken the GL context away, nothing can be drawn.
    bool isContextLost() const { return m_contextLost; }
    // True once after the browser gave a lost context back, made anew and current: the caller
    // reloads the GL state, as after a phone's new surface.
    bool takeRestoredContext();

  private:
    using Event = std::function<void(WindowInputListener&)>;

    WebCanvas(std::string selector, WindowInputListener& listener)
        : m_selector(std::move(selector)), m_listener(listener) {}
    bool createContext();
    void listen();
    void fitToWindow();
    Vec2 canvasPoint(long cssX, long cssY) const;
    void queue(Event event) { m_events.push_back(std::move(event)); }
    void reportTilt();

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* canvas);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* canvas);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* canvas);
    static EM_BOOL onMotion(int type, const EmscriptenDeviceMotionEvent* event, void* canvas);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* canvas);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* canvas);
    static EM_BOOL onContextLost(int type, const void* reserved, void* canvas);
    static EM_BOOL onContextRestored(int type, const void* reserved, void* canvas);

    std::string m_selector;
    WindowInputListener& m_listener;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_context = 0;
    bool m_followsWindow = false;
    bool m_contextLost = false;
    bool m_contextRestored = false;
    bool m_mouseDown = false;
    long m_touchId = -1;
    TiltRamp m_keyTilt;
    float m_reportedTilt = 0.f;
    std::vector<Event> m_events;
};

}  // namespace engine
