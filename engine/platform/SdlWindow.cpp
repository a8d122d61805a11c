/*
 * Opens an SDL window with a GL ES 2 context and turns desktop input into the touch, key, focus
 * and tilt calls of a WindowInputListener. The program calls pollEvents once a frame: it drains
 * SDL's queue through handle, which passes each event to a helper by type, and then advances the
 * tilt by the time since the last poll. Key and stick handlers only record state; reportTilt
 * merges both into one value afterwards. Positions and sizes reach the listener in drawable
 * pixels, which can differ from SDL's window units on high-density displays.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/base/Log.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLContextGeneration.h"

namespace engine {

namespace {

// A fraction of the stick's full travel.
constexpr float STICK_DEAD_ZONE = 0.15f;

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }
bool isMenuKey(SDL_Keycode key) { return key == SDLK_F1 || key == SDLK_MENU; }

// Empty for a key that does not steer; handleKey uses the same mapping for press and release, so
// the two match.
std::optional<TiltRamp::Side> tiltSide(SDL_Keycode key) {
    if (key == SDLK_LEFT || key == SDLK_a) return TiltRamp::Side::LEFT;
    if (key == SDLK_RIGHT || key == SDLK_d) return TiltRamp::Side::RIGHT;
    return std::nullopt;
}

}  // namespace

// The order matters: hints before video starts, the driver before the window, and the GL
// attributes before the window whose pixel format they decide. On a failure after the object
// exists, returning null destroys it, and the destructor frees just what was made.
std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height) {
    // GL ES through EGL, so the same libGLESv2 entry points serve the window and the headless context.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Video left running by an earlier window is reused. Game controllers start with it, which is
    // what brings their device events into the queue.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // Loaded once and kept: Mesa does not clean up fully when its driver is unloaded.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    // The static keeps a failure too: once loading has failed, later calls fail here without
    // trying again.
    if (!driverLoaded) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "cannot load the GL ES driver: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window->m_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_window) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "cannot open a %dx%d window: %s", width, height,
            SDL_GetError());
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "cannot create a GL ES 2 context: %s", SDL_GetError());
        return nullptr;
    }
    // Swaps wait for the display's refresh. The result is not checked, so a driver that refuses
    // still gives a usable window.
    SDL_GL_SetSwapInterval(1);
    return window;
}

// The context is deleted before the window it was made for. Each member may be null, as create can
// give up halfway.
SdlWindow::~SdlWindow() {
    if (m_controller) SDL_GameControllerClose(m_controller);
    if (m_context) {
        SDL_GL_DeleteContext(m_context);
        advanceGLContextGeneration();
    }
    // SDL video stays up for the process: quitting it terminates the EGL display, which Mesa does
    // not fully clean up, and a later window would start it again anyway.
    if (m_window) SDL_DestroyWindow(m_window);
}

bool SdlWindow::pollEvents(WindowInputListener& listener) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, listener);
    // Runs after the queue is empty, so several key and stick events in one poll give at most one
    // tilt report.
    advanceTilt(listener);
    return !m_quit;
}

// Scales window units to drawable pixels: in a window 800 wide with a drawable 1600 wide, x = 100
// becomes 200. The max keeps a window of zero size from dividing by zero.
Vec2 SdlWindow::drawablePoint(int x, int y) const {
    int windowWidth = 1, windowHeight = 1, drawableWidth = 1, drawableHeight = 1;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    return {static_cast<float>(x) * static_cast<float>(drawableWidth) /
                static_cast<float>(std::max(windowWidth, 1)),
            static_cast<float>(y) * static_cast<float>(drawableHeight) /
                static_cast<float>(std::max(windowHeight, 1))};
}

void SdlWindow::advanceTilt(WindowInputListener& listener) {
    const unsigned long long now = SDL_GetTicks64();
    // Zero ticks mean no poll has happened yet, so the first one moves nothing; later, 16 ms
    // between polls gives 0.016.
    const float seconds = m_lastPollTicks ? static_cast<float>(now - m_lastPollTicks) / 1000.f : 0.f;
    // Updated even while no key steers, so idle time is not added to the first step of a new
    // press.
    m_lastPollTicks = now;
    if (m_keyTilt.isActive()) m_keyTilt.advance(seconds);
    reportTilt(listener);
}

// Keys steer while held or levelling out; the stick steers otherwise. Only changes are reported.
void SdlWindow::reportTilt(WindowInputListener& listener) {
    // The keys win until their ramp is back at exactly 0; then a stick still held over takes
    // effect at once.
    const float tilt = m_keyTilt.isActive() ? m_keyTilt.getTilt() : m_stickTilt;
    if (tilt == m_reportedTilt) return;
    m_reportedTilt = tilt;
    listener.onAcceleration(tilt, 0.f, -1.f);
}

// Minimising can bring both a minimised and a focus-lost event; comparing with m_focused tells the
// listener once. It starts true, so the first focus gained after opening is not reported.
void SdlWindow::setFocused(bool focused, WindowInputListener& listener) {
    if (focused == m_focused) return;
    m_focused = focused;
    if (focused) {
        listener.onFocusGained();
    } else {
        listener.onFocusLost();
    }
}

void SdlWindow::toggleFullscreen() {
    const bool fullscreen = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Zero returns to a plain window; the desktop mode covers the screen without changing its
    // resolution.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log(LogPriority::ERROR, LogTag::PLATFORM, "cannot change fullscreen: %s", SDL_GetError());
}

void SdlWindow::setSize(int width, int height) { SDL_SetWindowSize(m_window, width, height); }

// Takes colours premultiplied by alpha and divides it out, since SDL expects straight alpha. A
// copy is changed, not the caller's image.
bool SdlWindow::setIcon(const Image& image) {
    Image straight = image;
    for (std::size_t i = 0; i + 3 < straight.pixels.size(); i += 4) {
        const unsigned alpha = straight.pixels[i + 3];
        // Alpha 0 would divide by zero, and at 255 both forms are equal.
        if (alpha == 0 || alpha == 255) continue;
        // A colour of 64 at alpha 128 becomes 64 * 255 / 128 = 127. The min caps a colour larger
        // than its alpha, which would not fit a byte.
        for (std::size_t c = 0; c < 3; ++c)
            straight.pixels[i + c] =
                static_cast<std::uint8_t>(std::min(255u, straight.pixels[i + c] * 255u / alpha));
    }
    // The surface borrows the pixels of the local copy, which must outlive it. SDL copies the icon
    // when it is set, so both can go afterwards.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(straight.pixels.data(), straight.width, straight.height, 32,
                                           straight.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "cannot make the window icon: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void SdlWindow::handleWindowEvent(const SDL_Event& event, WindowInputListener& listener) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Asks for the drawable size, as the size in the event is in window units.
            const Size frame = getFramePixels();
            listener.onResized(static_cast<int>(frame.width), static_cast<int>(frame.height));
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setFocused(false, listener);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setFocused(true, listener);
            break;
        default:
            break;
    }
}

void SdlWindow::handleKey(const SDL_Event& event, WindowInputListener& listener) {
    const SDL_Keycode key = event.key.keysym.sym;
    const std::optional<TiltRamp::Side> side = tiltSide(key);
    // Releases only matter for steering; the other keys act on the press.
    if (event.type == SDL_KEYUP) {
        if (side) m_keyTilt.release(*side);
        return;
    }
    // The system's key repeat is dropped, so holding Escape sends one back key and holding F11
    // toggles once.
    if (event.key.repeat) return;
    if (side) m_keyTilt.press(*side);
    if (isBackKey(key)) listener.onKeyBack();
    if (isMenuKey(key)) listener.onKeyMenu();
    if (key == SDLK_F11) toggleFullscreen();
}

// The pad's left and right feed the same ramp as the keyboard. A is a finger held at the middle of
// the frame for as long as the button is down; the remaining buttons act on the press alone.
void SdlWindow::handleControllerButton(const SDL_Event& event, WindowInputListener& listener) {
    const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT || button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
        const TiltRamp::Side side =
            button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? TiltRamp::Side::LEFT : TiltRamp::Side::RIGHT;
        if (down) {
            m_keyTilt.press(side);
        } else {
            m_keyTilt.release(side);
        }
        return;
    }
    if (button == SDL_CONTROLLER_BUTTON_A) {
        const Size frame = getFramePixels();
        const Vec2 middle{frame.width / 2, frame.height / 2};
        if (down) {
            listener.onTouchBegan(middle);
        } else {
            listener.onTouchEnded(middle);
        }
        return;
    }
    if (!down) return;
    if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK) listener.onKeyBack();
    if (button == SDL_CONTROLLER_BUTTON_START) listener.onKeyMenu();
}

void SdlWindow::handle(const SDL_Event& event, WindowInputListener& listener) {
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event, listener);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // m_mouseDown pairs each touch begun with one ended, and motion counts as a drag only
            // in between.
            if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                m_mouseDown = true;
                listener.onTouchBegan(drawablePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown) listener.onTouchMoved(drawablePoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                listener.onTouchEnded(drawablePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event, listener);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // The first controller is kept and others are ignored while it is open. Here which is
            // a device index, but on removal it is an instance id, hence the different comparison
            // below.
            if (!m_controller) m_controller = SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (m_controller &&
                event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_controller))) {
                SDL_GameControllerClose(m_controller);
                m_controller = nullptr;
                // A removed stick sends no more axis events, so its last tilt would otherwise stay
                // on.
                m_stickTilt = 0.f;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            handleControllerButton(event, listener);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                const float value = static_cast<float>(event.caxis.value) / 32767.f;
                // The axis reaches -32768, slightly beyond -1 after the division, hence the clamp.
                // Values past the dead zone are not rescaled: 4915 gives 0, while 4916 gives about
                // 0.15.
                m_stickTilt = std::fabs(value) < STICK_DEAD_ZONE ? 0.f : std::clamp(value, -1.f, 1.f);
            }
            break;
        default:
            break;
    }
}

void SdlWindow::swapBuffers() { SDL_GL_SwapWindow(m_window); }

bool SdlWindow::makeCurrent() { return SDL_GL_MakeCurrent(m_window, m_context) == 0; }

Size SdlWindow::getFramePixels() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Image SdlWindow::readPixels() const {
    const Size frame = getFramePixels();
    return readFramebuffer(static_cast<int>(frame.width), static_cast<int>(frame.height));
}

bool SdlWindow::writePng(const std::string& path) const { return writePngFile(readPixels(), path); }

// The window, controller and tilt state stay; only the context is replaced. If the new one cannot
// be made, m_context is left null and the destructor skips it.
bool SdlWindow::simulateContextLoss() {
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
    advanceGLContextGeneration();
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "cannot recreate the GL ES 2 context: %s", SDL_GetError());
        return false;
    }
    return makeCurrent();
}

}  // namespace engine
