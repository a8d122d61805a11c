#pragma once

// The device's frame in pixels and the design resolution that fills it: the 1024 x 614 design area
// scaled uniformly until it fits, then widened or heightened to the frame's own aspect ratio.
class Screen {
  public:
    static constexpr float DESIGN_WIDTH = 1024.f;
    static constexpr float DESIGN_HEIGHT = 614.f;
    static constexpr float MIN_ASPECT_RATIO = 1.5f;

    // Replaces the current screen.
    static Screen* init(float width, float height);
    // Null before the first init.
    static Screen* getCurrentScreen();

    float getScreenWidth() const { return m_screenWidth; }
    float getScreenHeight() const { return m_screenHeight; }
    float getScaledDesignedWidth() const { return m_scaledDesignedWidth; }
    float getScaledDesignedHeight() const { return m_scaledDesignedHeight; }
    float getFitScreenScaleX() const { return m_fitScreenScaleX; }
    float getFitScreenScaleY() const { return m_fitScreenScaleY; }

  private:
    Screen(float width, float height);

    float m_screenWidth;
    float m_screenHeight;
    float m_scaledDesignedWidth;
    float m_scaledDesignedHeight;
    float m_fitScreenScaleX;
    float m_fitScreenScaleY;
};
