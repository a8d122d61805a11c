/*
 * Creates autoreleased touches and moves them, keeping the location before the last move for
 * getDelta().
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location) {
    m_previous = m_location;
    m_location = location;
}

}  // namespace engine
