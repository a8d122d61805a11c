/*
 * Computes one uniform scale between design points and frame pixels and derives the visible area
 * and both coordinate conversions from it. The constructor settles the sizes and the scale;
 * everything else is worked out from those on each call.
 */
#include "engine/director/DesignResolution.h"

#include <algorithm>

namespace engine {

DesignResolution::DesignResolution(const Size& framePixels, const Size& designSize, bool showAll)
    : m_frame(framePixels), m_design(designSize) {
    bool hasDesign = designSize.width > 0.f && designSize.height > 0.f;
    bool hasFrame = framePixels.width > 0.f && framePixels.height > 0.f;
    // With either size missing, the other stands in for it and the scale stays 1, so later
    // divisions by the scale hold.
    if (!hasDesign) m_design = framePixels;
    if (!hasFrame) m_frame = m_design;
    if (hasDesign && hasFrame) {
        const float acrossScale = framePixels.width / designSize.width;
        const float upScale = framePixels.height / designSize.height;
        // A 1024x768 design on a 1920x1080 frame has ratios 1.875 and 1.40625. Covering takes
        // 1.875, showing all takes 1.40625.
        m_scale = showAll ? std::min(acrossScale, upScale) : std::max(acrossScale, upScale);
    }
}

Rect DesignResolution::getViewport() const {
    Size scaled = m_design * m_scale;
    // The origin is negative where the design overflows: at 1.875 the example is 1440 pixels high,
    // so y is (1080 - 1440) / 2 = -180.
    return {(m_frame.width - scaled.width) / 2.f, (m_frame.height - scaled.height) / 2.f, scaled.width,
            scaled.height};
}

Rect DesignResolution::getVisibleRect() const {
    // In that example 1080 / 1.875 = 576 of the 768 points are visible, starting at y = 96.
    Size visible(std::min(m_frame.width / m_scale, m_design.width),
                 std::min(m_frame.height / m_scale, m_design.height));
    return {(m_design.width - visible.width) / 2.f, (m_design.height - visible.height) / 2.f, visible.width,
            visible.height};
}

Rect DesignResolution::getShownPixels() const {
    const Rect viewport = getViewport();
    const float left = std::max(viewport.getMinX(), 0.f), bottom = std::max(viewport.getMinY(), 0.f);
    return {left, bottom, std::min(viewport.getMaxX(), m_frame.width) - left,
            std::min(viewport.getMaxY(), m_frame.height) - bottom};
}

Vec2 DesignResolution::frameToDesign(const Vec2& pixel) const {
    Rect viewport = getViewport();
    // Flips y before removing the viewport's offset: pixel (960, 540) becomes (512, (1080 - 540 +
    // 180) / 1.875 = 384), the design's centre.
    return {(pixel.x - viewport.getMinX()) / m_scale,
            (m_frame.height - pixel.y - viewport.getMinY()) / m_scale};
}

Vec2 DesignResolution::designToFrame(const Vec2& point) const {
    Rect viewport = getViewport();
    return {point.x * m_scale + viewport.getMinX(),
            m_frame.height - (point.y * m_scale + viewport.getMinY())};
}

}  // namespace engine
