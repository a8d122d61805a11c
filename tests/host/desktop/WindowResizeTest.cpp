#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/Image.h"
#include "host/desktop/KorvaloProcess.h"
#include "support/TemporaryDirectory.h"

namespace {

bool isBar(const engine::Image& frame, int x, int y) {
    const std::uint8_t* pixel = frame.pixelAt(x, y);
    return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
}

// A window resized to another aspect keeps the layout it was built for, whole and unstretched, with
// bars on the sides the new aspect leaves over.
TEST(WindowResizeTest, TheLayoutKeepsItsShapeBetweenBars) {
    struct Case {
        int width, height;
        // Two points in the bars and one well inside the picture, on the side the bars are.
        int barX, barY, insideX, insideY;
    };
    // 1024 x 614 shown in 700 x 700 is 700 x 420 between bars of 140; in 1200 x 500 it is 834 x 500
    // between bars of 183.
    const Case cases[] = {{700, 700, 350, 60, 350, 200}, {1200, 500, 90, 250, 300, 250}};
    TemporaryDirectory dir;
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.width) + " " + std::to_string(c.height);
        SCOPED_TRACE(size);
        std::ofstream(dir.path() / "resize.script") << "5 resize " << size << "\n";
        const auto shot = dir.path() / "resized.png";
        const std::string window =
            std::string("xvfb-run -a env SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=") +
            KORVALO_WINDOW_LEAKS + " ";
        const Outcome run =
            runKorvalo("--frames 120 --script " + (dir.path() / "resize.script").string() + " --screenshot " +
                           shot.string() + " --data-dir " + (dir.path() / "data").string(),
                       dir.path() / "errors", window);
        ASSERT_EQ(run.exitCode, 0) << readAll(dir.path() / "errors");
        const auto frame = engine::loadImageFile(shot.string());
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->width, c.width);
        ASSERT_EQ(frame->height, c.height);
        EXPECT_TRUE(isBar(*frame, c.barX, c.barY));
        EXPECT_TRUE(isBar(*frame, c.width - 1 - c.barX, c.height - 1 - c.barY));
        EXPECT_FALSE(isBar(*frame, c.insideX, c.insideY));
        EXPECT_FALSE(isBar(*frame, c.width - 1 - c.insideX, c.height - 1 - c.insideY));
    }
}

// However many sizes one frame's input asks for, among other input, the offscreen surface is made
// anew once, in the last of them.
TEST(WindowResizeTest, AFloodOfResizesInOneFrameMakesTheSurfaceOnce) {
    TemporaryDirectory dir;
    const auto script = dir.path() / "flood.script";
    std::ofstream flood(script);
    for (int i = 0; i < 2000; ++i) flood << "3 resize " << 300 + i % 2 * 10 << " 200\n3 tap 10 10\n";
    flood << "3 resize 500 300\n";
    flood.close();
    const auto surfaces = dir.path() / "surfaces";
    const auto shot = dir.path() / "flood.png";
    const char* sanitizers = std::getenv("ASAN_OPTIONS");
    const std::string counting =
        "env LD_PRELOAD=" + std::string(KORVALO_SURFACE_COUNT_SHIM) +
        " ASAN_OPTIONS=" + (sanitizers ? std::string(sanitizers) + ":" : std::string()) +
        "verify_asan_link_order=0 KORVALO_SURFACE_COUNT=" + surfaces.string() + " ";
    const Outcome run =
        runKorvalo("--headless --size 320x200 --frames 6 --script " + script.string() + " --screenshot " +
                       shot.string() + " --data-dir " + (dir.path() / "data").string(),
                   dir.path() / "errors", counting);
    ASSERT_EQ(run.exitCode, 0) << readAll(dir.path() / "errors");
    EXPECT_EQ(readAll(surfaces), "2\n") << "one surface at the start, one for the frame of the flood";
    EXPECT_EQ(pngSize(shot), (std::pair<unsigned, unsigned>{500, 300}));
}

}  // namespace
