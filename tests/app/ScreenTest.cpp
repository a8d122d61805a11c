/*
 * Runs one table of frame sizes through Screen::init and checks the design area and the fit
 * factors that the shared current screen then reports.
 */
#include <gtest/gtest.h>

#include "app/Screen.h"

namespace {

struct DesignCase {
    float frameWidth, frameHeight;
    float designWidth, designHeight;
    float fitX, fitY;
};

TEST(ScreenTest, TheDesignAreaFitsInsideTheFrameAndGrowsToItsAspect) {
    // The smaller frame-to-design ratio sets the scale. For 1280x720 against 1024x614 that is
    // 720/614, about 1.1726, so the width grows to 1280/1.1726 = 1091.56 and fitX is 1091.56/1024
    // = 1.06597, while the height stays at 614.
    const DesignCase cases[] = {
        {1024, 614, 1024, 614, 1.f, 1.f},
        {1280, 720, 1091.5555f, 614, 1.0659722f, 1.f},
        {1024, 768, 1024, 768, 1.f, 1.2508143f},
        {800, 480, 1024, 614.4f, 1.f, 1.0006515f},
    };
    for (const DesignCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight);
        const Screen* screen = Screen::init(c.frameWidth, c.frameHeight);
        ASSERT_EQ(screen, Screen::getCurrentScreen());
        EXPECT_FLOAT_EQ(screen->getScreenWidth(), c.frameWidth);
        EXPECT_FLOAT_EQ(screen->getScreenHeight(), c.frameHeight);
        EXPECT_NEAR(screen->getScaledDesignedWidth(), c.designWidth, 1e-3f);
        EXPECT_NEAR(screen->getScaledDesignedHeight(), c.designHeight, 1e-3f);
        EXPECT_NEAR(screen->getFitScreenScaleX(), c.fitX, 1e-5f);
        EXPECT_NEAR(screen->getFitScreenScaleY(), c.fitY, 1e-5f);
        EXPECT_GE(screen->getFitScreenScaleX(), 1.f);
        EXPECT_GE(screen->getFitScreenScaleY(), 1.f);
    }
}

}  // namespace
