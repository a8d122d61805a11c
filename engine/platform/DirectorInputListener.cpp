/*
 * Translates window events into director calls, each one passed on at once with nothing kept
 * between events.
 */
#include "engine/platform/DirectorInputListener.h"

#include "engine/director/Clock.h"
#include "engine/director/Director.h"

namespace engine {

namespace {

// Press, move and release have to carry the same id, since the director keeps its touches by
// finger id.
constexpr int MOUSE_FINGER = 0;

std::vector<TouchPoint> finger(const Vec2& point) { return {{MOUSE_FINGER, point.x, point.y}}; }

}  // namespace

void DirectorInputListener::onTouchBegan(const Vec2& point) { m_director.handleTouchesBegin(finger(point)); }

void DirectorInputListener::onTouchMoved(const Vec2& point) { m_director.handleTouchesMove(finger(point)); }

void DirectorInputListener::onTouchEnded(const Vec2& point) { m_director.handleTouchesEnd(finger(point)); }

void DirectorInputListener::onKeyBack() { m_director.handleKey(KeypadKey::BACK); }

void DirectorInputListener::onKeyMenu() { m_director.handleKey(KeypadKey::MENU); }

void DirectorInputListener::onAcceleration(float x, float y, float z) {
    // A reading comes without a time, so it is stamped on arrival from the engine's clock.
    m_director.getAccelerometer().deliver({x, y, z, Clock::getTimeSource().monotonicSeconds()});
}

void DirectorInputListener::onResized(int widthPixels, int heightPixels) {
    // An empty or negative size is dropped, and the director keeps its last frame size.
    if (widthPixels > 0 && heightPixels > 0) {
        m_director.setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    }
}

}  // namespace engine
