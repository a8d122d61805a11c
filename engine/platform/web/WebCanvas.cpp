/*
 * Connects a page's canvas to the engine: it creates the WebGL context, registers browser
 * callbacks and turns their events into listener calls. Most callbacks only queue a closure with
 * its values already computed, and pollEvents runs the queue in order of arrival; visibility
 * changes bypass it. Touches are fed through the mouse handler, so both share one pressed state,
 * and tilt keys drive a ramp that pollEvents advances. A lost context is only flagged until the
 * browser restores it, when a new one is created and reported once through takeRestoredContext.
 * The callbacks hold a raw pointer to the canvas, so it must not move or die while they are
 * registered.
 */
#include "engine/platform/web/WebCanvas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/GLContextGeneration.h"

namespace engine {

namespace {

constexpr double STANDARD_GRAVITY = 9.80665;
constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;

bool isKey(const EmscriptenKeyboardEvent& event, const char* key) { return std::strcmp(event.key, key) == 0; }

bool isBackKey(const EmscriptenKeyboardEvent& event) {
    return isKey(event, "Escape") || isKey(event, "Backspace") || isKey(event, "GoBack");
}

bool isMenuKey(const EmscriptenKeyboardEvent& event) {
    return isKey(event, "F1") || isKey(event, "ContextMenu");
}

// Letters are listed in both cases because the browser reports the character typed, which changes
// with Shift and Caps Lock.
std::optional<TiltRamp::Side> tiltSide(const EmscriptenKeyboardEvent& event) {
    if (isKey(event, "ArrowLeft") || isKey(event, "a") || isKey(event, "A")) return TiltRamp::Side::LEFT;
    if (isKey(event, "ArrowRight") || isKey(event, "d") || isKey(event, "D")) return TiltRamp::Side::RIGHT;
    return std::nullopt;
}

// The angle the screen is turned by from the device's natural orientation, in degrees.
double screenAngle() {
    EmscriptenOrientationChangeEvent orientation;
    // Without an orientation report the screen counts as unturned, and motion passes through
    // without rotation.
    if (emscripten_get_orientation_status(&orientation) != EMSCRIPTEN_RESULT_SUCCESS) return 0.0;
    return orientation.orientationAngle;
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::create(const std::string& selector, std::optional<Size> fixedSize,
                                             WindowInputListener& listener) {
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, listener));
    // Set before any callback is registered, as onResize relies on it to leave a fixed size alone.
    canvas->m_followsWindow = !fixedSize;
    if (fixedSize) {
        emscripten_set_canvas_element_size(selector.c_str(), static_cast<int>(fixedSize->width),
                                           static_cast<int>(fixedSize->height));
    } else {
        canvas->fitToWindow();
    }
    // The canvas already has its size here, so the context's drawing buffer starts out right.
    // Listening comes last: a canvas dropped for want of a context has then never handed its
    // pointer to the browser.
    if (!canvas->createContext()) return nullptr;
    canvas->listen();
    return canvas;
}

WebCanvas::~WebCanvas() {
    // This removes every handler registered through Emscripten's HTML5 API, not just this canvas's
    // own. It comes first so that no callback can reach the object once it is gone.
    emscripten_html5_remove_all_event_listeners();
    if (m_context) emscripten_webgl_destroy_context(m_context);
}

// Opaque like a phone's surface, and the last frame stays readable after it was shown.
bool WebCanvas::createContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    m_context = emscripten_webgl_create_context(m_selector.c_str(), &attributes);
    // Emscripten returns a handle of zero or less on failure. It is reset to 0 below, the value
    // the destructor takes as nothing to destroy.
    if (m_context <= 0 || emscripten_webgl_make_context_current(m_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "the browser gives no WebGL 1 context for %s",
            m_selector.c_str());
        m_context = 0;
        return false;
    }
    return true;
}

void WebCanvas::listen() {
    const char* target = m_selector.c_str();
    emscripten_set_mousedown_callback(target, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(target, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, onTouch);
    // Keys are taken from the window, since a canvas receives key events only while it has the
    // focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_devicemotion_callback(this, EM_TRUE, onMotion);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
    emscripten_set_webglcontextlost_callback(target, this, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(target, this, EM_TRUE, onContextRestored);
}

// The canvas is laid out to fill the window; its drawing buffer takes that size in device pixels.
void WebCanvas::fitToWindow() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(m_selector.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded to whole pixels: 411 CSS pixels at a ratio of 2.625 give 1078.875, so 1079. The
    // lower bound of 1 keeps the buffer from being empty when the canvas has no layout size.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    emscripten_set_canvas_element_size(m_selector.c_str(), width, height);
}

Size WebCanvas::getFramePixels() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(m_selector.c_str(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// A pixel read back waits for every draw before it, in every browser.
void WebCanvas::finishFrame() const {
    // The value read is thrown away; only the wait matters, and one pixel keeps the copy small.
    std::uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// Converts from CSS pixels to pixels of the drawing buffer, which differ with the device's pixel
// ratio or a fixed size. With a buffer 800 wide shown 400 CSS pixels wide, x = 100 becomes 100 *
// 800 / 400 = 200. The divisor is held to at least 1, so a canvas without layout size causes no
// division by zero.
Vec2 WebCanvas::canvasPoint(long cssX, long cssY) const {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(m_selector.c_str(), &cssWidth, &cssHeight);
    const Size frame = getFramePixels();
    return {static_cast<float>(static_cast<double>(cssX) * frame.width / std::max(cssWidth, 1.0)),
            static_cast<float>(static_cast<double>(cssY) * frame.height / std::max(cssHeight, 1.0))};
}

void WebCanvas::pollEvents(float seconds) {
    std::vector<Event> events;
    // The queue is emptied before the listener is called, so an event queued during the loop
    // cannot disturb it and waits for the next poll.
    events.swap(m_events);
    for (const Event& event : events) event(m_listener);
    if (m_keyTilt.isActive()) m_keyTilt.advance(seconds);
    // Runs after the queue, so when the key tilt has changed it follows, and overrides, device
    // motion delivered in the same poll.
    reportTilt();
}

// Only changes are reported, so the device's own motion steers while no key is held.
void WebCanvas::reportTilt() {
    const float tilt = m_keyTilt.getTilt();
    if (tilt == m_reportedTilt) return;
    m_reportedTilt = tilt;
    // The keys set only the sideways axis. In the axes onMotion delivers, 0 and -1 for the other
    // two are those of a device lying flat, face up.
    m_listener.onAcceleration(tilt, 0.f, -1.f);
}

EM_BOOL WebCanvas::onMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    auto* canvas = static_cast<WebCanvas*>(userData);
    // Only the main button acts as a finger. Moves pass whatever button they carry, since
    // m_mouseDown already tells whether they belong to a drag.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Vec2 point = canvas->canvasPoint(event->targetX, event->targetY);
    // The flag keeps the listener's calls paired: one begin, then moves, then one end. A second
    // press while one is held is dropped.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !canvas->m_mouseDown) {
        canvas->m_mouseDown = true;
        canvas->queue([point](WindowInputListener& listener) { listener.onTouchBegan(point); });
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && canvas->m_mouseDown) {
        canvas->queue([point](WindowInputListener& listener) { listener.onTouchMoved(point); });
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && canvas->m_mouseDown) {
        canvas->m_mouseDown = false;
        canvas->queue([point](WindowInputListener& listener) { listener.onTouchEnded(point); });
    }
    return EM_TRUE;
}

// The first finger down plays as the mouse does; the others are ignored, as one finger steers the
// desktop game.
EM_BOOL WebCanvas::onTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    auto* canvas = static_cast<WebCanvas*>(userData);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The browser lists all current touches with each event; only those marked as changed
        // concern this one.
        if (!touch.isChanged) continue;
        // Zeroed, so its button is 0 and it passes onMouse's test for the main button.
        EmscriptenMouseEvent mouse{};
        mouse.targetX = touch.targetX;
        mouse.targetY = touch.targetY;
        const bool started = type == EMSCRIPTEN_EVENT_TOUCHSTART;
        const bool moved = type == EMSCRIPTEN_EVENT_TOUCHMOVE;
        // A press in progress, by finger or mouse, shuts out new fingers. Later events count only
        // if they carry the identifier remembered at the start, so lifting a second finger does
        // not end the first one's touch.
        if (started && canvas->m_mouseDown) continue;
        if (!started && canvas->m_touchId != touch.identifier) continue;
        if (started) canvas->m_touchId = touch.identifier;
        // Whatever is neither start nor move, a cancelled touch included, ends the press, so the
        // listener is not left with a touch held down.
        onMouse(started ? EMSCRIPTEN_EVENT_MOUSEDOWN
                : moved ? EMSCRIPTEN_EVENT_MOUSEMOVE
                        : EMSCRIPTEN_EVENT_MOUSEUP,
                &mouse, canvas);
    }
    // Taken, so that the browser makes no mouse events of its own from the touches.
    return EM_TRUE;
}

EM_BOOL WebCanvas::onKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    auto* canvas = static_cast<WebCanvas*>(userData);
    const std::optional<TiltRamp::Side> side = tiltSide(*event);
    // The result tells the browser whether to suppress its own action, such as scrolling on an
    // arrow key; keys the game does not use keep theirs.
    const bool handled = side || isBackKey(*event) || isMenuKey(*event);
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        if (side) canvas->m_keyTilt.release(*side);
        return handled;
    }
    // Holding a key makes the browser repeat its keydown. The repeats are still claimed, but send
    // no second back or menu and do not press the ramp again.
    if (event->repeat) return handled;
    if (side) canvas->m_keyTilt.press(*side);
    if (isBackKey(*event)) canvas->queue([](WindowInputListener& listener) { listener.onKeyBack(); });
    if (isMenuKey(*event)) canvas->queue([](WindowInputListener& listener) { listener.onKeyMenu(); });
    return handled;
}

// The motion comes in the device's axes and in m/s², the reaction to gravity pointing up; the
// engine takes the screen's axes in g with gravity itself, as a phone's host hands them on.
EM_BOOL WebCanvas::onMotion(int, const EmscriptenDeviceMotionEvent* event, void* userData) {
    if (!(event->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY))
        return EM_FALSE;
    auto* canvas = static_cast<WebCanvas*>(userData);
    const double angle = screenAngle() * DEGREES_TO_RADIANS;
    const double deviceX = event->accelerationIncludingGravityX;
    const double deviceY = event->accelerationIncludingGravityY;
    // Turns the reading by the screen's angle. Held upright at angle 0, a device reads (0,
    // 9.80665), which gives y = -1. Turned so that it reads (9.80665, 0) at 90 degrees, screenX is
    // about 0 and screenY 9.80665, so y is -1 again: down on the screen stays down.
    const double screenX = deviceX * std::cos(angle) - deviceY * std::sin(angle);
    const double screenY = deviceX * std::sin(angle) + deviceY * std::cos(angle);
    const auto x = static_cast<float>(-screenX / STANDARD_GRAVITY);
    const auto y = static_cast<float>(-screenY / STANDARD_GRAVITY);
    const auto z = static_cast<float>(-event->accelerationIncludingGravityZ / STANDARD_GRAVITY);
    canvas->queue([x, y, z](WindowInputListener& listener) { listener.onAcceleration(x, y, z); });
    return EM_FALSE;
}

EM_BOOL WebCanvas::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    // The listener is called inside the browser's callback, ahead of events still queued, so those
    // reach it only at the next poll, after the change of focus.
    WindowInputListener& listener = static_cast<WebCanvas*>(userData)->m_listener;
    if (event->hidden) {
        listener.onFocusLost();
    } else {
        listener.onFocusGained();
    }
    return EM_FALSE;
}

EM_BOOL WebCanvas::onResize(int, const EmscriptenUiEvent*, void* userData) {
    auto* canvas = static_cast<WebCanvas*>(userData);
    if (!canvas->m_followsWindow) return EM_FALSE;
    // The buffer is resized at once and the listener told at the next poll. The size is captured
    // by value, so several resizes between polls arrive in order, each with its own numbers.
    canvas->fitToWindow();
    const Size frame = canvas->getFramePixels();
    canvas->queue([frame](WindowInputListener& listener) {
        listener.onResized(static_cast<int>(frame.width), static_cast<int>(frame.height));
    });
    return EM_FALSE;
}

// Taken, so that the browser may give the context back.
EM_BOOL WebCanvas::onContextLost(int, const void*, void* userData) {
    static_cast<WebCanvas*>(userData)->m_contextLost = true;
    return EM_TRUE;
}

// The old context's objects are gone with it: a new context takes its place.
EM_BOOL WebCanvas::onContextRestored(int, const void*, void* userData) {
    auto* canvas = static_cast<WebCanvas*>(userData);
    // The old handle is released before createContext overwrites it, and the generation moves on
    // before the new context exists. If creation fails, m_contextLost stays true and no restored
    // context is announced.
    emscripten_webgl_destroy_context(canvas->m_context);
    advanceGLContextGeneration();
    canvas->m_contextLost = !canvas->createContext();
    canvas->m_contextRestored = !canvas->m_contextLost;
    return EM_TRUE;
}

// Reading the flag also clears it, so a caller that ignores a true result is not told again about
// that restoration.
bool WebCanvas::takeRestoredContext() { return std::exchange(m_contextRestored, false); }

}  // namespace engine
