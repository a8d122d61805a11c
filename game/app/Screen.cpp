/*
 * Keeps one current screen and derives its design-space size from the pixel frame.
 */
#include "app/Screen.h"

#include <memory>

namespace {

std::unique_ptr<Screen>& current() {
    static std::unique_ptr<Screen> screen;
    return screen;
}

}  // namespace

Screen::Screen(float width, float height) : m_screenWidth(width), m_screenHeight(height) {
    const float scaleX = width / DESIGN_WIDTH;
    const float scaleY = height / DESIGN_HEIGHT;
    // The smaller ratio lets the whole design area fit: 2048 x 1536 gives 2 against about 2.5, so
    // the scaled size is 1024 x 768.
    const float scale = scaleX < scaleY ? scaleX : scaleY;
    m_scaledDesignedWidth = width / scale;
    m_scaledDesignedHeight = height / scale;
    m_fitScreenScaleX = m_scaledDesignedWidth / DESIGN_WIDTH;
    m_fitScreenScaleY = m_scaledDesignedHeight / DESIGN_HEIGHT;
}

Screen* Screen::init(float width, float height) {
    current().reset(new Screen(width, height));
    return current().get();
}

Screen* Screen::getCurrentScreen() { return current().get(); }
