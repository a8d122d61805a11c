#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Maps a design area onto a frame of pixels without borders: the design area is scaled uniformly
// until it covers the frame, centred, and whatever overflows is cut off. Showing all instead scales it
// until it fits inside the frame, with bars where the aspects differ.
class DesignResolution {
  public:
    DesignResolution() = default;
    // A zero design size means the frame itself at one point per pixel.
    DesignResolution(const Size& framePixels, const Size& designSize, bool showAll = false);

    const Size& getFrameSize() const { return m_frame; }
    const Size& getDesignSize() const { return m_design; }
    float getScale() const { return m_scale; }
    // Where the whole design area lies in the frame, in pixels from the bottom left.
    Rect getViewport() const;
    // The part of the design area that the frame shows, in design points.
    Rect getVisibleRect() const;
    // Where that part is drawn, in pixels from the bottom left: the whole frame, or the viewport
    // between the bars when all of the design area is shown.
    Rect getShownPixels() const;
    // From frame pixels with y growing downwards, as windows report them, to design points.
    Vec2 frameToDesign(const Vec2& pixel) const;
    // The inverse: where a design point lies in the frame, y growing downwards.
    Vec2 designToFrame(const Vec2& point) const;

  private:
    Size m_frame;
    Size m_design;
    float m_scale = 1.f;
};

}  // namespace engine
